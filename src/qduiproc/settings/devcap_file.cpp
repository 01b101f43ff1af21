/*
 * Finds QDDEVCAP.VPD in the folder of a given module, reads it whole into one LocalAlloc block and
 * exposes that block as a CapImage. LoadDevCapFile must succeed before DevCapImage is used.
 * FreeDevCapFile gives the block back and empties the record.
 */
#include "devcap_file.h"

namespace {

const WCHAR kDevCapFileName[] = u"QDDEVCAP.VPD";

// The module's own folder followed by the file name; FALSE when it does not fit.
BOOL DevCapPath(HMODULE module, WCHAR (&path)[MAX_PATH]) {
    DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    // A length equal to MAX_PATH means the module name was cut short.
    if (length == 0 || length >= MAX_PATH)
        return FALSE;
    DWORD folder = length;
    // Walks back to just after the last backslash or drive colon; with neither, folder is 0 and
    // the file name replaces the whole path.
    while (folder > 0 && path[folder - 1] != u'\\' && path[folder - 1] != u':')
        --folder;
    // nameChars counts the terminator, 13 here, so a folder part of 250 characters needs 263 > 260
    // and fails.
    const DWORD nameChars = sizeof kDevCapFileName / sizeof(WCHAR);
    if (folder + nameChars > MAX_PATH) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return FALSE;
    }
    memcpy(path + folder, kDevCapFileName, sizeof kDevCapFileName);
    return TRUE;
}

BOOL ReadWhole(HANDLE handle, DevCapFile* file) {
    DWORD size = GetFileSize(handle, nullptr);
    if (size == INVALID_FILE_SIZE)
        return FALSE;
    // At least one byte is allocated so that an empty file still gives a non-null block.
    BYTE* bytes = static_cast<BYTE*>(LocalAlloc(LPTR, size ? size : 1));
    if (!bytes)
        return FALSE;
    DWORD read = 0;
    // A short read counts as a failure, as does a failed one.
    if (!ReadFile(handle, bytes, size, &read, nullptr) || read != size) {
        LocalFree(bytes);
        SetLastError(ERROR_READ_FAULT);
        return FALSE;
    }
    *file = DevCapFile{bytes, size};
    return TRUE;
}

} // namespace

BOOL LoadDevCapFile(HMODULE module, DevCapFile* file) {
    *file = DevCapFile{nullptr, 0};
    WCHAR path[MAX_PATH];
    if (!DevCapPath(module, path))
        return FALSE;
    HANDLE handle = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return FALSE;
    BOOL ok = ReadWhole(handle, file);
    // The error is saved before CloseHandle so that the caller sees the read's error and not one
    // from the close.
    DWORD error = GetLastError();
    CloseHandle(handle);
    SetLastError(error);
    return ok;
}

void FreeDevCapFile(DevCapFile* file) {
    LocalFree(file->bytes);
    *file = DevCapFile{nullptr, 0};
}

qd::CapImage DevCapImage(const DevCapFile& file) {
    return qd::CapImage{file.bytes, file.size};
}
