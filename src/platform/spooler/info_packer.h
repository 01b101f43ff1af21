// Packs the information records of the spooler's Get and Enum calls the way Windows hands
// them out: the fixed records first, then the texts and DEVMODEs they point to, all in the
// caller's buffer; the size needed is answered in bytes, and a buffer too small gets
// ERROR_INSUFFICIENT_BUFFER and stays untouched.
#pragma once

#include <windows.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace qd::spooler {

class InfoPacker {
public:
    // Measures when buffer is null, else writes.
    InfoPacker(BYTE* buffer, size_t fixedSize) : base_(buffer), end_(fixedSize) {}

    // A text and its zero behind the fixed records; null when measuring.
    template <typename Char> Char* Text(std::basic_string_view<Char> text) {
        auto* at = static_cast<Char*>(Place(text.data(), text.size() * sizeof(Char), sizeof(Char)));
        if (at)
            at[text.size()] = 0;
        end_ += sizeof(Char);
        return at;
    }
    LPWSTR Text(const std::u16string& text) { return Text(std::u16string_view(text)); }
    LPSTR Text(const std::string& text) { return Text(std::string_view(text)); }
    // A block of bytes (a DEVMODE) behind the fixed records, or null for an empty one.
    void* Block(const std::vector<BYTE>& bytes) {
        return bytes.empty() ? nullptr : Place(bytes.data(), bytes.size(), 8);
    }
    // Copies a fixed record into its place.
    template <typename Record> void Fixed(size_t index, const Record& record) {
        if (base_)
            std::memcpy(base_ + index * sizeof(Record), &record, sizeof(Record));
    }
    size_t size() const { return end_; }

private:
    void* Place(const void* data, size_t size, size_t alignment) {
        end_ = (end_ + alignment - 1) / alignment * alignment;
        void* at = base_ ? base_ + end_ : nullptr;
        if (at && size)
            std::memcpy(at, data, size);
        end_ += size;
        return at;
    }

    BYTE* base_;
    size_t end_;
};

// Runs fill once to measure and, when the buffer holds it, again to write; answers needed
// and fails as Windows does (ERROR_INVALID_USER_BUFFER for a null buffer with a size,
// ERROR_INSUFFICIENT_BUFFER for one too small).
template <typename Fill>
BOOL PackInfo(LPBYTE buffer, DWORD capacity, LPDWORD needed, size_t fixedSize, Fill fill) {
    InfoPacker measure(nullptr, fixedSize);
    fill(measure);
    DWORD size = static_cast<DWORD>(measure.size());
    if (needed)
        *needed = size;
    if (!buffer && capacity) {
        SetLastError(ERROR_INVALID_USER_BUFFER);
        return FALSE;
    }
    if (capacity < size) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    InfoPacker write(buffer, fixedSize);
    fill(write);
    return TRUE;
}

} // namespace qd::spooler
