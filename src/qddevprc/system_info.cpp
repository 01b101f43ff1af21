#include "system_info.h"

#include <string>

SystemVersion ReadSystemVersion() {
    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof info;
    // A version that cannot be read counts as no NT system: the own client answers.
    if (!GetVersionExA(&info))
        return {FALSE, 0};
    return {info.dwPlatformId == VER_PLATFORM_WIN32_NT, info.dwMajorVersion};
}

HMODULE LoadSystemLibrary(const WCHAR* fileName) {
    WCHAR folder[MAX_PATH];
    UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return nullptr;
    std::u16string path(folder, length);
    if (path.back() != u'\\')
        path += u'\\';
    path += fileName;
    return LoadLibraryW(path.c_str());
}
