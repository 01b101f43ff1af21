/*
 * Opens a target with the shell's open verb, using the current directory as the working directory.
 */
#include "shell_open.h"

#include <shellapi.h>

namespace {

constexpr DWORD kPathChars = 260;
constexpr INT_PTR kLargestFailure = 32;

} // namespace

BOOL OpenWithShell(HWND window, LPCWSTR target) {
    WCHAR directory[kPathChars] = {};
    DWORD length = GetCurrentDirectoryW(kPathChars, directory);
    // A result of 260 or more means the path did not fit, so it is dropped.
    if (length >= kPathChars)
        directory[0] = 0;
    HINSTANCE result = ShellExecuteW(window, u"open", target, nullptr, directory, SW_SHOW);
    return reinterpret_cast<INT_PTR>(result) > kLargestFailure;
}
