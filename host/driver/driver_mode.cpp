/*
 * Builds the Windows path of each driver mode's file folder and installs a host file into it. The
 * folder is first created on the host side, then the file is handed to ReplaceInstalledFile under
 * its own file name.
 */
#include "driver_mode.h"

#include "installed_file.h"

#include "common/driver_folder.h"

#include <qd/platform.h>

#include <filesystem>

namespace qdhost {

std::u16string DriverFolder(DriverMode mode) {
    return std::u16string(u"C:\\WINDOWS\\System32\\spool\\drivers\\") + kDriverProcessorFolder +
           u"\\" + (mode == DriverMode::User ? kUserModeDriverVersion : kKernelModeDriverVersion);
}

bool InstallDriverFile(const std::string& hostFile, DriverMode mode, std::string& error) {
    namespace fs = std::filesystem;
    // The folder is created through its host path because std::filesystem works on the host, while
    // the target given to ReplaceInstalledFile stays a Windows path.
    fs::path folder = qd::HostPathFromWindows(DriverFolder(mode));
    std::error_code failure;
    fs::create_directories(folder, failure);
    // A folder that already exists sets no error, so only a real failure stops the install.
    if (failure) {
        error = "cannot install " + hostFile + ": " + failure.message();
        return false;
    }
    std::u16string target =
        DriverFolder(mode) + u"\\" + qd::ToUtf16(fs::path(hostFile).filename().string());
    return ReplaceInstalledFile(hostFile, target, error);
}

} // namespace qdhost
