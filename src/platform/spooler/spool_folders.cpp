// The spooler's folders.
#include "spool_folders.h"

#include "info_packer.h"

#include <qd/platform.h>
#include <qd/win32_result.h>

#include <dirent.h>

#include <charconv>
#include <cstdio>
#include <filesystem>

namespace qd::spooler {
namespace {

// Pairs the environment name a caller passes, matched without case, with the name of its subfolder
// under the spool root's driver and print processor folders.
struct KnownEnvironment {
    const char16_t* name;
    const char16_t* folder;
};

// The only environments the spooler knows; a name outside this table makes Environment and
// EnvironmentFolder give an empty string.
constexpr KnownEnvironment kEnvironments[] = {
    {u"Windows x64", u"x64"},
    {u"Windows NT x86", u"W32X86"},
    {u"Windows IA64", u"IA64"},
    {u"Windows 4.0", u"WIN40"},
};

// A Windows path; HostSpoolFolder and PackEnvironmentFolder turn paths built on it into host paths
// with HostPathFromWindows.
constexpr char16_t kSpoolRoot[] = u"C:\\WINDOWS\\System32\\spool";

// The spool folder's subfolder for the environment: <spool>\<kind>\x64 and the like.
std::u16string EnvironmentFolder(std::u16string_view kind, std::u16string_view environment) {
    // Example: kind "drivers" and environment "windows x64" give
    // C:\WINDOWS\System32\spool\drivers\x64, since case is ignored.
    for (auto& known : kEnvironments)
        if (EqualNoCase(environment, known.name))
            return std::u16string(kSpoolRoot) + u"\\" + std::u16string(kind) + u"\\" + known.folder;
    // An unknown environment gives an empty path, which DriverVersionFolder passes on unchanged.
    return u"";
}

} // namespace

std::u16string Environment(LPCWSTR environment) {
    // A null or empty name stands for this machine's environment.
    if (!environment || !*environment)
        return kHostEnvironment;
    for (auto& known : kEnvironments)
        if (EqualNoCase(environment, known.name))
            return known.name;
    return u"";
}

std::u16string DriverFolder(std::u16string_view environment) {
    return EnvironmentFolder(u"drivers", environment);
}

std::u16string PrintProcessorFolder(std::u16string_view environment) {
    return EnvironmentFolder(u"prtprocs", environment);
}

std::u16string DriverVersionFolder(std::u16string_view environment) {
    std::u16string folder = DriverFolder(environment);
    // "Windows x64" gives ...\drivers\x64\3; an unknown environment stays empty instead of
    // becoming "\3".
    return folder.empty() ? folder : folder + u"\\" + ToUtf16(std::to_string(kDriverVersion));
}

std::u16string SpoolFolder() {
    return std::u16string(kSpoolRoot) + u"\\PRINTERS";
}

std::u16string SpoolFileOf(DWORD jobId) {
    char name[24];
    // %05u pads to five digits: job 12 gives "\00012.SPL", while ids above 99999 take more digits;
    // 24 bytes hold the longest DWORD.
    std::snprintf(name, sizeof name, "\\%05u.SPL", jobId);
    return SpoolFolder() + ToUtf16(name);
}

bool JobIdOfSpoolFile(std::string_view name, DWORD& jobId) {
    constexpr std::string_view kEnd = ".SPL";
    // A bare ".SPL" has no digits and is refused; the match is case-sensitive, so "12.spl" is
    // refused too.
    if (!name.ends_with(kEnd) || name.size() == kEnd.size())
        return false;
    std::string_view digits = name.substr(0, name.size() - kEnd.size());
    // from_chars refuses a sign or a value beyond DWORD's range, and the stop check refuses
    // trailing text as in "12a.SPL".
    auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), jobId);
    return error == std::errc() && stop == digits.data() + digits.size();
}

std::string HostSpoolFolder() {
    return HostPathFromWindows(SpoolFolder());
}

std::vector<std::string> SpoolFileNames() {
    std::vector<std::string> names;
    // A missing spool folder gives no names rather than an error.
    DIR* dir = opendir(HostSpoolFolder().c_str());
    if (!dir)
        return names;
    while (dirent* entry = readdir(dir)) {
        DWORD id = 0;
        // Only names that parse as job ids are kept, so "." and ".." and any other files are
        // skipped.
        if (JobIdOfSpoolFile(entry->d_name, id))
            names.push_back(entry->d_name);
    }
    closedir(dir);
    return names;
}

BOOL PackEnvironmentFolder(LPWSTR serverName, LPWSTR environment, DWORD level, LPBYTE buffer,
                           DWORD size, LPDWORD needed,
                           std::u16string (*folderOf)(std::u16string_view environment)) {
    // Only local calls are answered: any non-empty server name is refused.
    if (serverName && *serverName)
        return Fail(ERROR_INVALID_NAME);
    if (level != 1)
        return Fail(ERROR_INVALID_LEVEL);
    std::u16string wanted = Environment(environment);
    if (wanted.empty())
        return Fail(ERROR_INVALID_ENVIRONMENT);
    std::u16string folder = folderOf(wanted);
    std::error_code ignored;
    // The folder is made on the host before it is answered; a failure to make it is ignored and
    // the path is still returned.
    std::filesystem::create_directories(HostPathFromWindows(folder), ignored);
    return PackInfo(buffer, size, needed, 0, [&](InfoPacker& packer) { packer.Text(folder); });
}

} // namespace qd::spooler
