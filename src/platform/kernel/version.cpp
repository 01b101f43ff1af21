// GetVersionExW/A and GetVersion, answering the version of the machine settings.
#include "machine.h"

#include <qd/platform.h>

#include <cstring>

using namespace qd::kernel;

namespace {

// Fills the fields shared by the wide and ANSI records (all but the service pack text);
// false with the last error set when the call is to fail.
template <typename Info, typename InfoEx> bool FillVersion(Info* info, qd::OsVersion& version) {
    // Only the plain or the extended record size is accepted; anything else, or a null record,
    // fails with ERROR_INSUFFICIENT_BUFFER.
    if (!info || (info->dwOSVersionInfoSize != sizeof(Info) &&
                  info->dwOSVersionInfoSize != sizeof(InfoEx))) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return false;
    }
    // A nonzero code from VersionQueryFailure fails the call with that code as the last error.
    if (DWORD failure = VersionQueryFailure()) {
        SetLastError(failure);
        return false;
    }
    version = CurrentOsVersion();
    info->dwMajorVersion = version.major;
    info->dwMinorVersion = version.minor;
    // Off NT the build number carries major and minor in its top bytes, e.g. 4.10 build 1998 gives
    // 0x040A07CE.
    info->dwBuildNumber = version.platformId == VER_PLATFORM_WIN32_NT
                              ? version.build
                              : ((version.major << 24) | (version.minor << 16) | version.build);
    info->dwPlatformId = version.platformId;
    // The text is zeroed first, so the callers' copies need no terminator of their own.
    std::memset(info->szCSDVersion, 0, sizeof info->szCSDVersion);
    // The extended fields are written only when the caller declared the extended size.
    if (info->dwOSVersionInfoSize == sizeof(InfoEx)) {
        auto* ex = reinterpret_cast<InfoEx*>(info);
        ex->wServicePackMajor = version.servicePackMajor;
        ex->wServicePackMinor = version.servicePackMinor;
        ex->wSuiteMask = 0;
        ex->wProductType = version.productType;
        ex->wReserved = 0;
    }
    return true;
}

} // namespace

extern "C" {

BOOL WINAPI GetVersionExW(LPOSVERSIONINFOW info) {
    qd::OsVersion version;
    if (!FillVersion<OSVERSIONINFOW, OSVERSIONINFOEXW>(info, version))
        return FALSE;
    // At most 127 units are copied, so the last unit of the 128-unit array stays zero.
    std::u16string text = version.servicePack.substr(0, 127);
    std::memcpy(info->szCSDVersion, text.data(), text.size() * sizeof(WCHAR));
    return TRUE;
}

BOOL WINAPI GetVersionExA(LPOSVERSIONINFOA info) {
    qd::OsVersion version;
    if (!FillVersion<OSVERSIONINFOA, OSVERSIONINFOEXA>(info, version))
        return FALSE;
    // The same limit applies to the ANSI bytes after conversion.
    std::string text = qd::ToAnsi(version.servicePack).substr(0, 127);
    std::memcpy(info->szCSDVersion, text.data(), text.size());
    return TRUE;
}

DWORD WINAPI GetVersion(void) {
    qd::OsVersion version = CurrentOsVersion();
    // Major sits in the low byte and minor in the next; NT adds the build in bits 16 to 30, others
    // set the top bit, e.g. 6.1 build 7601 on NT gives 0x1DB10106.
    DWORD value = (version.major & 0xFF) | ((version.minor & 0xFF) << 8);
    if (version.platformId == VER_PLATFORM_WIN32_NT)
        return value | ((version.build & 0x7FFF) << 16);
    return value | 0x80000000u;
}

} // extern "C"
