#include "system_info.h"

SystemVersion ReadSystemVersion() {
    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof info;
    // A version that cannot be read counts as no NT system: the own client answers.
    if (!GetVersionExA(&info))
        return {FALSE, 0};
    return {info.dwPlatformId == VER_PLATFORM_WIN32_NT, info.dwMajorVersion};
}

HMODULE LoadSystemLibrary(const WCHAR* fileName) {
    WCHAR path[MAX_PATH];
    UINT length = GetSystemDirectoryW(path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return nullptr;
    if (path[length - 1] != u'\\')
        path[length++] = u'\\';
    int name = lstrlenW(fileName);
    if (length + name >= MAX_PATH)
        return nullptr;
    lstrcpynW(path + length, fileName, name + 1);
    return LoadLibraryW(path);
}
