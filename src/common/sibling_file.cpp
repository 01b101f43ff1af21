/*
 * Builds the path of a file beside a module and uses it either to load a library or to read the
 * file whole into one LocalAlloc block. SiblingPath serves both LoadSiblingLibrary and
 * ReadSiblingFile, and a block from ReadSiblingFile is released with FreeFileBlock.
 */
#include "sibling_file.h"

namespace {

bool IsSeparator(WCHAR c) {
    return c == u'\\' || c == u'/' || c == u':';
}

BOOL ReadWhole(HANDLE handle, FileBlock* file) {
    DWORD size = GetFileSize(handle, nullptr);
    if (size == INVALID_FILE_SIZE)
        return FALSE;
    // At least one byte is allocated, so an empty file still gives a non-null block.
    BYTE* bytes = static_cast<BYTE*>(LocalAlloc(LPTR, size ? size : 1));
    if (!bytes)
        return FALSE;
    DWORD read = 0;
    // A short read also fails, and the block is freed so nothing is kept.
    if (!ReadFile(handle, bytes, size, &read, nullptr) || read != size) {
        LocalFree(bytes);
        SetLastError(ERROR_READ_FAULT);
        return FALSE;
    }
    *file = FileBlock{bytes, size};
    return TRUE;
}

} // namespace

BOOL SiblingPath(HMODULE module, LPCWSTR fileName, WCHAR (&path)[MAX_PATH]) {
    DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    if (length == 0)
        return FALSE;
    // A result of MAX_PATH means the module's name was cut short.
    if (length >= MAX_PATH) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return FALSE;
    }
    // Steps back to just after the last separator: for C:\d\a.dll, folder is 5, and the new name
    // is written from index 5.
    DWORD folder = length;
    while (folder > 0 && !IsSeparator(path[folder - 1]))
        --folder;
    DWORD nameChars = static_cast<DWORD>(lstrlenW(fileName)) + 1;
    // There is no separator at all, or the name with its terminator would overflow the buffer.
    if (folder == 0 || folder + nameChars > MAX_PATH) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return FALSE;
    }
    memcpy(path + folder, fileName, nameChars * sizeof(WCHAR));
    return TRUE;
}

HMODULE LoadSiblingLibrary(HMODULE module, LPCWSTR fileName) {
    WCHAR path[MAX_PATH];
    if (!SiblingPath(module, fileName, path))
        return nullptr;
    return LoadLibraryExW(path, nullptr, 0);
}

BOOL ReadSiblingFile(HMODULE module, LPCWSTR fileName, FileBlock* file) {
    *file = FileBlock{nullptr, 0};
    WCHAR path[MAX_PATH];
    if (!SiblingPath(module, fileName, path))
        return FALSE;
    HANDLE handle = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return FALSE;
    BOOL ok = ReadWhole(handle, file);
    // The error is kept across CloseHandle so the caller sees the one from opening or reading.
    DWORD error = GetLastError();
    CloseHandle(handle);
    SetLastError(error);
    return ok;
}

void FreeFileBlock(FileBlock* file) {
    LocalFree(file->bytes);
    *file = FileBlock{nullptr, 0};
}

qd::CapImage CapImageOf(const FileBlock& file) {
    return qd::CapImage{file.bytes, file.size};
}
