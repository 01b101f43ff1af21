/*
 * Maps GetVersionExW's major and minor version to the header's classes: major 4 splits on the NT
 * platform id, major 5 on the minor (5.1 gives kOsWindowsXp), and above 5 is kOsLater.
 */
#include "os_version_class.h"

#include <windows.h>

OsVersionClass GetOsVersionClass() {
    OSVERSIONINFOW info = {};
    info.dwOSVersionInfoSize = sizeof info;
    if (!GetVersionExW(&info))
        return kOsWindows9x;
    if (info.dwMajorVersion == 4)
        return info.dwPlatformId == VER_PLATFORM_WIN32_NT ? kOsNt4 : kOsWindows9x;
    if (info.dwMajorVersion > 5)
        return kOsLater;
    if (info.dwMajorVersion < 4)
        return kOsWindows9x;
    switch (info.dwMinorVersion) {
    case 0:
        return kOsWindows2000;
    case 1:
        return kOsWindowsXp;
    case 2:
        return kOsServer2003;
    default:
        return kOsLater;
    }
}
