// The spooler's machine settings and the host's view of its folders.
#include "spool_folders.h"

#include <qd/kernel_control.h>
#include <qd/platform.h>
#include <qd/spooler_control.h>

#include <atomic>
#include <filesystem>

namespace qd {
namespace {

// The flag starts true and is put back to true whenever machine settings are reset, through the
// hook registered just below.
std::atomic<bool> administrator{true};

// The lambda runs once during static initialization to register the reset hook; the bool exists
// only so that it runs.
[[maybe_unused]] const bool registered = [] {
    OnMachineSettingsReset([] { administrator = true; });
    return true;
}();

} // namespace

void SetPrinterAdministrator(bool value) {
    administrator = value;
}

bool IsPrinterAdministrator() {
    return administrator;
}

// The driver folder of the host environment's version is created on the host before its path is
// returned; a failure to create it is ignored and the path is returned anyway.
std::string PrinterDriverDirectory() {
    std::string folder =
        HostPathFromWindows(spooler::DriverVersionFolder(spooler::kHostEnvironment));
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

std::string JobSpoolFile(DWORD jobId) {
    return HostPathFromWindows(spooler::SpoolFileOf(jobId));
}

} // namespace qd
