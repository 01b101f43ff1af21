// The user-mode build reads the capability file of the user-mode driver's folder (version 3)
// below the system folder, whole, with the file calls.
#include "cap_file_path.h"
#include "render_tables.h"

#include "common/doc_settings_defaults.h"
#include "common/driver_folder.h"

#include <windows.h>

#include <new>
#include <vector>

namespace {

// The file's size comes from outside: a size the process cannot hold leaves the tables at
// their built-in values instead of letting the allocation's exception leave the plug-in.
bool Reserve(std::vector<uint8_t>& bytes, DWORD size) {
    try {
        bytes.resize(size);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool ReadWholeFile(const WCHAR* path, std::vector<uint8_t>& bytes) {
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD high = 0;
    DWORD size = GetFileSize(file, &high);
    bool read = size != INVALID_FILE_SIZE && high == 0 && Reserve(bytes, size);
    if (read) {
        DWORD done = 0;
        read = ReadFile(file, bytes.data(), size, &done, nullptr) && done == size;
    }
    CloseHandle(file);
    return read;
}

} // namespace

void LoadPaperAndTrayTables() {
    WCHAR system[MAX_PATH];
    UINT length = GetSystemDirectoryW(system, MAX_PATH);
    WCHAR path[MAX_PATH];
    std::vector<uint8_t> bytes;
    if (length == 0 || length >= MAX_PATH || !CapFilePath(system, kUserModeDriverVersion, path) ||
        !ReadWholeFile(path, bytes))
        return;
    ReadCapabilityTables({bytes.data(), static_cast<uint32_t>(bytes.size())}, ModuleTables,
                         DocSettingsTemplate);
}
