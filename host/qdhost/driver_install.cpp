/*
 * Registers the build's printer driver with the spooler. InstallDriver first checks that each
 * required file is in the build folder. It then adds a version-3 driver naming the rendering
 * module, the capability file and the interface plug-in, with the folder's other .DLL and .VPD
 * files as dependents. After that it installs the kernel-mode files and the print processor. Any
 * failing step throws a Failure, and the steps already done stay in place.
 */
#include "driver_install.h"

#include "host_error.h"
#include "host_printer.h"

#include <driver_mode.h>
#include <driver_ui.h>

#include <qd/platform.h>
#include <winspool.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace qdhost {
namespace {

constexpr const char* kRenderingModule = "QDRENDU.DLL";
constexpr const char* kDataFile = "QDDEVCAP.VPD";
constexpr const char* kInterfaceModule = "QDUIPLUG.DLL";
// The print processor the interface plug-in gives the printer; installed as the spooler's.
constexpr const char* kPrintProcessor = "QDPRPROC.DLL";
// Files without which the plug-ins cannot work; the build's other libraries (the stand-ins
// of the product's outside libraries) go with them when they are there.
constexpr const char* kRequired[] = {
    kRenderingModule, kDataFile,      kInterfaceModule, "QDRENDK.DLL",  "QDUIPROC.DLL",
    "QDDLGRES.DLL",   "QDDEVPRC.DLL", "QDSPLUM.DLL",    "QDCSDATA.VPD", "QDIMAGES.DLL"};
// The kernel-mode driver's folder holds its renderer and the capability file it reads.
constexpr const char* kKernelModeFiles[] = {"QDRENDK.DLL", kDataFile};

bool IsDriverFile(const fs::path& file) {
    std::string extension = file.extension().string();
    // The match is case-sensitive, so "x.dll" does not count as a driver file.
    return extension == ".DLL" || extension == ".VPD";
}

std::vector<std::string> DependentFiles(const std::string& buildFolder) {
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(buildFolder)) {
        std::string name = entry.path().filename().string();
        // The three files named in their own driver fields are left out of the dependents. So is
        // the print processor, which is installed on its own.
        if (entry.is_regular_file() && IsDriverFile(entry.path()) && name != kRenderingModule &&
            name != kDataFile && name != kInterfaceModule && name != kPrintProcessor)
            files.push_back(name);
    }
    // Sorting keeps the list independent of directory order.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

void InstallDriver(const std::string& buildFolder) {
    for (const char* file : kRequired)
        if (!fs::is_regular_file(buildFolder + "/" + file))
            throw Failure("the build lacks " + buildFolder + "/" + file +
                          ": build the project first (scripts/demo.sh)");
    auto path = [&](const std::string& file) {
        return qd::WindowsPathFromHost(buildFolder + "/" + file);
    };
    std::u16string renderingModule = path(kRenderingModule), dataFile = path(kDataFile),
                   interfaceModule = path(kInterfaceModule), dependents;
    for (const std::string& file : DependentFiles(buildFolder))
        dependents += path(file) + u'\0';
    dependents += u'\0';
    DRIVER_INFO_3W driver = {};
    driver.cVersion = 3;
    driver.pName = const_cast<LPWSTR>(kDriverName);
    driver.pDriverPath = renderingModule.data();
    driver.pDataFile = dataFile.data();
    driver.pConfigFile = interfaceModule.data();
    driver.pDependentFiles = dependents.data();
    driver.pDefaultDataType = const_cast<LPWSTR>(u"RAW");
    // Level 3 matches the DRIVER_INFO_3W filled above; the null server name means the local
    // machine.
    if (!AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&driver)))
        throw Failure("cannot install the printer driver: " + ErrorText(GetLastError()));
    std::string error;
    // The capability file is installed a second time here, into the kernel-mode driver's folder,
    // with the kernel renderer.
    for (const char* file : kKernelModeFiles)
        if (!InstallDriverFile(buildFolder + "/" + file, DriverMode::Kernel, error))
            throw Failure(error);
    if (!InstallPrintProcessor(buildFolder + "/" + kPrintProcessor, error))
        throw Failure(error);
}

} // namespace qdhost
