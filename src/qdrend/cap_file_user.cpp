// The user-mode build reads the capability file of the user-mode driver's folder (version 3)
// below the system folder, whole, with the file calls.
#include "cap_file_path.h"
#include "render_tables.h"

#include "common/doc_settings_defaults.h"
#include "common/driver_folder.h"

#include <windows.h>

namespace {

// The whole file in a LocalAlloc block the caller frees, its size in *size; null when the
// file cannot be read or the process cannot hold it, which leaves the tables at their
// built-in values.
BYTE* ReadWholeFile(const WCHAR* path, DWORD* size) {
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return nullptr;
    DWORD high = 0;
    *size = GetFileSize(file, &high);
    BYTE* bytes = nullptr;
    if (*size != INVALID_FILE_SIZE && high == 0)
        bytes = static_cast<BYTE*>(LocalAlloc(LMEM_FIXED, *size ? *size : 1));
    DWORD done = 0;
    if (bytes && (!ReadFile(file, bytes, *size, &done, nullptr) || done != *size)) {
        LocalFree(bytes);
        bytes = nullptr;
    }
    CloseHandle(file);
    return bytes;
}

} // namespace

void LoadPaperAndTrayTables() {
    WCHAR system[MAX_PATH];
    UINT length = GetSystemDirectoryW(system, MAX_PATH);
    WCHAR path[MAX_PATH];
    DWORD size = 0;
    if (length == 0 || length >= MAX_PATH || !CapFilePath(system, kUserModeDriverVersion, path))
        return;
    BYTE* bytes = ReadWholeFile(path, &size);
    if (!bytes)
        return;
    ReadCapabilityTables({bytes, size}, ModuleTables, DocSettingsTemplate);
    LocalFree(bytes);
}
