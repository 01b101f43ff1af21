// Printer drivers: AddPrinterDriverW (levels 2 and 3) installs a driver's files into the
// version folder of its environment and records it, both under the lock of the drivers'
// list, which so guards the driver folders too; GetPrinterDriverW answers a printer's
// driver with the full paths of its files; GetPrinterDriverDirectoryW the driver folder.
#include "info_packer.h"
#include "printer_handles.h"
#include "spool_folders.h"

#include <qd/persistence.h>
#include <qd/platform.h>
#include <qd/spooler_control.h>
#include <qd/win32_result.h>

using qd::Fail;
using namespace qd::spooler;

namespace {

std::u16string Text(LPCWSTR text) {
    return text ? std::u16string(text) : std::u16string();
}

std::u16string FileNameOf(const std::u16string& path) {
    size_t cut = path.find_last_of(u"\\/");
    return cut == std::u16string::npos ? path : path.substr(cut + 1);
}

bool IsFile(const std::u16string& windowsPath) {
    DWORD attributes = GetFileAttributesW(windowsPath.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool MadeOrThere(LPCWSTR folder) {
    return CreateDirectoryW(folder, nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

// Makes a folder and the folders it lies in; false with the last error of the one that could
// not be made.
bool MakeFolder(const std::u16string& folder) {
    if (MadeOrThere(folder.c_str()))
        return true;
    size_t cut = folder.find_last_of(u'\\');
    if (GetLastError() != ERROR_PATH_NOT_FOUND || cut == std::u16string::npos ||
        cut + 1 == folder.size())
        return false;
    // The drive's root folder keeps its backslash.
    std::u16string parent = folder.substr(0, cut == 2 ? cut + 1 : cut);
    return MakeFolder(parent) && MadeOrThere(folder.c_str());
}

// Puts one of a driver's files into the version folder, after removing the temporary files
// that copies of it left when their processes died: a path is copied from where it is, a
// bare name is taken from the version folder or the environment's folder. The file's name,
// or "" with the last error set.
std::u16string InstallFile(const std::u16string& given, std::u16string_view environment) {
    std::u16string name = FileNameOf(given);
    std::u16string target = DriverVersionFolder(environment) + u"\\" + name;
    std::u16string source = given;
    if (name == given)
        source = IsFile(target) ? target : DriverFolder(environment) + u"\\" + name;
    if (name.empty() || !IsFile(source)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return u"";
    }
    if (!MakeFolder(DriverVersionFolder(environment)))
        return u"";
    std::string host = qd::HostPathFromWindows(target);
    qd::RemoveLeftTemporaries(host);
    bool same = qd::HostPathFromWindows(source) == host;
    if (!same && !CopyFileW(source.c_str(), target.c_str(), FALSE))
        return u"";
    return name;
}

// One of a driver's files: as the caller gives it, and where the record keeps its name.
struct DriverFile {
    LPCWSTR given;
    std::u16string* installed;
};

// Reads a DRIVER_INFO_2W or _3W into a record, and the files it names; an error code.
DWORD TakeDriver(DWORD level, LPBYTE info, DriverRecord& driver, std::vector<DriverFile>& files) {
    auto& base = *reinterpret_cast<const DRIVER_INFO_2W*>(info);
    driver.name = Text(base.pName);
    driver.environment = Environment(base.pEnvironment);
    if (driver.environment.empty())
        return ERROR_INVALID_ENVIRONMENT;
    if (driver.name.empty() || !base.pDriverPath || !base.pDataFile || !base.pConfigFile)
        return ERROR_INVALID_PARAMETER;
    driver.version = base.cVersion;
    files = {{base.pDriverPath, &driver.driverFile},
             {base.pDataFile, &driver.dataFile},
             {base.pConfigFile, &driver.configFile}};
    if (level == 3) {
        auto& full = *reinterpret_cast<const DRIVER_INFO_3W*>(info);
        driver.monitor = Text(full.pMonitorName);
        driver.defaultDatatype = Text(full.pDefaultDataType);
        if (full.pHelpFile && *full.pHelpFile)
            files.push_back({full.pHelpFile, &driver.helpFile});
        std::vector<LPCWSTR> dependents;
        for (LPCWSTR p = full.pDependentFiles; p && *p;
             p += std::char_traits<char16_t>::length(p) + 1)
            dependents.push_back(p);
        driver.dependentFiles.resize(dependents.size());
        for (size_t i = 0; i < dependents.size(); ++i)
            files.push_back({dependents[i], &driver.dependentFiles[i]});
    }
    return ERROR_SUCCESS;
}

// Installs a driver's files and names them in its record; an error code.
DWORD InstallFiles(const std::vector<DriverFile>& files, std::u16string_view environment) {
    for (auto& file : files) {
        *file.installed = InstallFile(file.given, environment);
        if (file.installed->empty())
            return GetLastError();
    }
    return ERROR_SUCCESS;
}

void PackDriver(InfoPacker& packer, DWORD level, const DriverRecord& driver) {
    std::u16string folder = DriverVersionFolder(driver.environment) + u"\\";
    auto path = [&](const std::u16string& file) {
        return packer.Text(file.empty() ? file : folder + file);
    };
    if (level == 1) {
        packer.Fixed(0, DRIVER_INFO_1W{packer.Text(driver.name)});
        return;
    }
    DRIVER_INFO_3W info = {};
    info.cVersion = driver.version;
    info.pName = packer.Text(driver.name);
    info.pEnvironment = packer.Text(driver.environment);
    info.pDriverPath = path(driver.driverFile);
    info.pDataFile = path(driver.dataFile);
    info.pConfigFile = path(driver.configFile);
    if (level == 2) {
        DRIVER_INFO_2W two;
        std::memcpy(&two, &info, sizeof two);
        packer.Fixed(0, two);
        return;
    }
    info.pHelpFile = path(driver.helpFile);
    std::u16string dependents;
    for (auto& file : driver.dependentFiles)
        dependents += folder + file + u'\0';
    info.pDependentFiles = packer.Text(dependents);
    info.pMonitorName = packer.Text(driver.monitor);
    info.pDefaultDataType = packer.Text(driver.defaultDatatype);
    packer.Fixed(0, info);
}

size_t DriverInfoSize(DWORD level) {
    return level == 1   ? sizeof(DRIVER_INFO_1W)
           : level == 2 ? sizeof(DRIVER_INFO_2W)
                        : sizeof(DRIVER_INFO_3W);
}

} // namespace

extern "C" {

BOOL WINAPI AddPrinterDriverW(LPWSTR serverName, DWORD level, LPBYTE driverInfo) {
    if (serverName && *serverName)
        return Fail(ERROR_INVALID_NAME);
    if (level != 2 && level != 3)
        return Fail(ERROR_INVALID_LEVEL);
    if (!driverInfo)
        return Fail(ERROR_INVALID_PARAMETER);
    if (!qd::IsPrinterAdministrator())
        return Fail(ERROR_ACCESS_DENIED);
    std::lock_guard guard(SpoolerLock());
    DriverRecord driver;
    std::vector<DriverFile> files;
    if (DWORD refused = TakeDriver(level, driverInfo, driver, files))
        return Fail(refused);
    DWORD written = PutDriver(driver, [&] { return InstallFiles(files, driver.environment); });
    return written == ERROR_SUCCESS ? TRUE : Fail(written);
}

BOOL WINAPI GetPrinterDriverW(HANDLE printer, LPWSTR environment, DWORD level, LPBYTE buffer,
                              DWORD size, LPDWORD needed) {
    std::lock_guard guard(SpoolerLock());
    const PrinterRecord* record = PrinterOf(printer, 0);
    if (!record)
        return FALSE;
    if (level < 1 || level > 3)
        return Fail(ERROR_INVALID_LEVEL);
    std::u16string wanted = Environment(environment);
    if (wanted.empty())
        return Fail(ERROR_INVALID_ENVIRONMENT);
    DWORD unknown = ERROR_SUCCESS;
    const DriverRecord* driver = FindDriver(record->driver, wanted, unknown);
    if (!driver)
        return Fail(unknown);
    return PackInfo(buffer, size, needed, DriverInfoSize(level),
                    [&](InfoPacker& packer) { PackDriver(packer, level, *driver); });
}

BOOL WINAPI GetPrinterDriverDirectoryW(LPWSTR serverName, LPWSTR environment, DWORD level,
                                       LPBYTE buffer, DWORD size, LPDWORD needed) {
    return PackEnvironmentFolder(serverName, environment, level, buffer, size, needed,
                                 DriverFolder);
}

} // extern "C"
