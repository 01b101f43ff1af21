// The spooler's folders.
#include "spool_folders.h"

#include <qd/platform.h>

#include <cstdio>

namespace qd::spooler {
namespace {

struct KnownEnvironment {
    const char16_t* name;
    const char16_t* folder;
};

constexpr KnownEnvironment kEnvironments[] = {
    {u"Windows x64", u"x64"},
    {u"Windows NT x86", u"W32X86"},
    {u"Windows IA64", u"IA64"},
    {u"Windows 4.0", u"WIN40"},
};

constexpr char16_t kSpoolRoot[] = u"C:\\WINDOWS\\System32\\spool";

} // namespace

std::u16string Environment(LPCWSTR environment) {
    if (!environment || !*environment)
        return kHostEnvironment;
    for (auto& known : kEnvironments)
        if (EqualNoCase(environment, known.name))
            return known.name;
    return u"";
}

std::u16string DriverFolder(std::u16string_view environment) {
    for (auto& known : kEnvironments)
        if (EqualNoCase(environment, known.name))
            return std::u16string(kSpoolRoot) + u"\\drivers\\" + known.folder;
    return u"";
}

std::u16string DriverVersionFolder(std::u16string_view environment) {
    std::u16string folder = DriverFolder(environment);
    return folder.empty() ? folder : folder + u"\\" + ToUtf16(std::to_string(kDriverVersion));
}

std::u16string SpoolFolder() {
    return std::u16string(kSpoolRoot) + u"\\PRINTERS";
}

std::u16string SpoolFileOf(DWORD jobId) {
    char name[24];
    std::snprintf(name, sizeof name, "\\%05u.SPL", jobId);
    return SpoolFolder() + ToUtf16(name);
}

} // namespace qd::spooler
