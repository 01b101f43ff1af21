// What the platform libraries keep on disk under the state root (the registry hives, the
// spooler's printers and forms): files replaced atomically, and the lists of named values
// that the registry and printer data share, with the size protocol of the calls that read
// them. For the platform libraries themselves.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qd {

// Replaces a state file: writes a temporary file beside it, flushes it to disk and renames
// it over the file (creating its folder when missing), so a crash leaves the old or the new
// file and never a mix. This is one persisted write: the one FailNthPersistedWrite chose
// fails with ERROR_WRITE_FAULT and leaves the file as it was. ERROR_SUCCESS or the error.
DWORD ReplaceStateFile(const std::string& path, std::string_view bytes);
// Replaces a state file atomically as ReplaceStateFile does, without flushing it to disk:
// every process reads the new file once the call returns and a process that dies loses
// nothing, but a machine that stops before the system has written the file out may come
// back with the old file, an empty one or none. For state that a machine's crash may set
// back. One persisted write like ReplaceStateFile.
DWORD ReplaceStateFileUnflushed(const std::string& path, std::string_view bytes);
// Removes a state file; one persisted write like ReplaceStateFile. ERROR_SUCCESS (also when
// there was none) or the error.
DWORD RemoveStateFile(const std::string& path);
// Reads a whole state file: ERROR_SUCCESS, ERROR_FILE_NOT_FOUND when there is none,
// ERROR_FILE_CORRUPT when the path holds no regular file (a folder, a FIFO or a device,
// refused at once, never waited on), ERROR_FILE_TOO_LARGE (and nothing read past the bound)
// when it holds more than `most` bytes, or ERROR_READ_FAULT with errno set.
DWORD ReadStateFile(const std::string& path, std::string& bytes, uint64_t most = UINT64_MAX);
// Removes the temporary files that writes of the file at `path` left beside it when their
// processes died ("path.XXXXXX", see ReplaceStateFile; also those of CopyFileW). Call it
// only under the lock that every writer of the file holds, so that none of them is writing.
void RemoveLeftTemporaries(const std::string& path);
// Whether a file name is that of a temporary file written beside `target` (a file name).
bool IsTemporaryOf(std::string_view file, std::string_view target);
// A file name standing for a name that Windows compares without regard to case: every
// spelling of the name gives the same file name, different names different ones.
std::string StateFileName(std::u16string_view name);
// A name folded as Windows compares names: every spelling of it gives the same text.
std::u16string FoldedName(std::u16string_view name);

struct NamedValue {
    std::u16string name;
    DWORD type = 0;
    std::vector<BYTE> data;
};

// Named values in the order they were first set; names compare without regard to case.
// Found by name through an index, so a list of many values is read and changed at a cost
// that does not grow with its length: an erased value leaves a hole, and the holes are
// closed when the list is next walked in order.
class ValueList {
public:
    const NamedValue* Find(std::u16string_view name) const;
    // Sets a value; a value set again keeps its place.
    void Set(std::u16string_view name, DWORD type, std::vector<BYTE> data);
    bool Erase(std::u16string_view name);
    const std::vector<NamedValue>& items() const;

private:
    void CloseHoles() const;

    mutable std::vector<NamedValue> items_;
    mutable std::vector<bool> erased_;                         // the holes in items_
    mutable std::unordered_map<std::u16string, size_t> index_; // folded name -> place in items_
    mutable size_t holes_ = 0;
};

// Value data as hexadecimal text, byte for byte, and back; false for malformed text.
std::string HexFromBytes(const std::vector<BYTE>& bytes);
std::string HexFromBytes(const BYTE* bytes, size_t size);
bool BytesFromHex(std::string_view hex, std::vector<BYTE>& bytes);

// Hands value data to a caller's buffer under the protocol of RegQueryValueExW and
// GetPrinterDataW: needed receives the size; a null buffer only asks for it
// (ERROR_SUCCESS); a smaller capacity gets ERROR_MORE_DATA and the buffer stays untouched.
DWORD CopyValueData(const std::vector<BYTE>& data, LPBYTE buffer, DWORD capacity, DWORD* needed);

// String values (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ) as the ANSI calls see them: the
// stored UTF-16 data in the ANSI code page, and ANSI data as it is stored. Other types pass
// unchanged.
bool IsStringValueType(DWORD type);
std::vector<BYTE> AnsiValueData(DWORD type, const std::vector<BYTE>& stored);
std::vector<BYTE> StoredValueData(DWORD type, const BYTE* ansi, DWORD size);

} // namespace qd
