// Windows paths as the file calls take them, and the folders every Windows machine has.
#pragma once

#include <windows.h>

#include <string>

namespace qd::kernel {

inline constexpr char16_t kWindowsFolder[] = u"C:\\WINDOWS";
inline constexpr char16_t kSystemFolder[] = u"C:\\WINDOWS\\System32";
inline constexpr char16_t kTempFolder[] = u"C:\\WINDOWS\\Temp";

// Makes the Windows, system and temporary folders of the state root, once per root.
void EnsureMachineFolders();
// The host path of a Windows path for the file calls, with the machine's folders in place;
// "" with the last error set for a path that names no drive of the machine
// (ERROR_PATH_NOT_FOUND) or holds wildcards (ERROR_INVALID_NAME).
std::string FilePath(LPCWSTR windowsPath);
// The error for a host path that does not exist: ERROR_FILE_NOT_FOUND when its folder
// exists, else ERROR_PATH_NOT_FOUND.
DWORD MissingPathError(const std::string& hostPath);
std::string FolderOf(const std::string& hostPath);

} // namespace qd::kernel
