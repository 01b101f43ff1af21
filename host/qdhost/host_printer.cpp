/*
 * Wraps the spooler calls qdhost needs around one open printer handle, owned by HostPrinter and
 * released by Close or the destructor. Facts and Driver read level 2 and level 3 records through
 * SpoolerBuffer. Every failure becomes a Failure carrying the system's error text. Free functions
 * test for and list printers and split Windows paths.
 */
#include "host_printer.h"

#include "host_error.h"
#include "nearest_words.h"
#include "state_report.h"

#include <qd/platform.h>

namespace qdhost {
namespace {

// Spooler records may carry null strings, and these become empty instead of being dereferenced.
std::u16string Text(LPCWSTR text) {
    return text ? std::u16string(text) : std::u16string();
}

HostError UnknownPrinter(const std::string& name) {
    // The printer list is read only on this failure path, to suggest the nearest name or to say
    // the machine has none.
    std::vector<std::string> names = PrinterNames();
    if (names.empty())
        return Failure("no printer named \"" + name +
                       "\": this machine has none (add one with qdhost install NAME)");
    return Failure("no printer named \"" + name + "\" (" + NearestHint(name, names) + ")");
}

} // namespace

HostPrinter::HostPrinter(const std::string& name, ACCESS_MASK access) : name_(qd::ToUtf16(name)) {
    PRINTER_DEFAULTSW defaults = {nullptr, nullptr, access};
    if (OpenPrinterW(name_.data(), &handle_, &defaults))
        return;
    DWORD error = GetLastError();
    if (error == ERROR_INVALID_PRINTER_NAME)
        throw UnknownPrinter(name);
    throw Failure("cannot open the printer \"" + name + "\": " + ErrorText(error));
}

HostPrinter::~HostPrinter() {
    if (handle_)
        ClosePrinter(handle_);
}

void HostPrinter::Close() {
    // The handle is cleared before ClosePrinter, so the destructor never closes it a second time,
    // even when closing fails and this throws.
    HANDLE handle = handle_;
    handle_ = nullptr;
    if (handle && !ClosePrinter(handle))
        throw Failure("cannot write the printer \"" + qd::ToUtf8(name_) +
                      "\" to the disk: " + ErrorText(GetLastError()));
}

PrinterFacts HostPrinter::Facts() const {
    // Level 2 fills a PRINTER_INFO_2W, and an empty buffer is taken as the call's failure.
    std::vector<BYTE> buffer = SpoolerBuffer([&](LPBYTE b, DWORD size, LPDWORD needed) {
        return GetPrinterW(handle_, 2, b, size, needed);
    });
    if (buffer.empty())
        throw Failure("cannot read the settings of the printer \"" + qd::ToUtf8(name_) +
                      "\": " + ErrorText(GetLastError()));
    auto& info = *reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
    return {Text(info.pPrinterName), Text(info.pDriverName), Text(info.pPortName),
            Text(info.pPrintProcessor), Text(info.pDatatype)};
}

DriverFiles HostPrinter::Driver() const {
    std::vector<BYTE> buffer = SpoolerBuffer([&](LPBYTE b, DWORD size, LPDWORD needed) {
        return GetPrinterDriverW(handle_, nullptr, 3, b, size, needed);
    });
    if (buffer.empty())
        throw Failure("cannot find the driver of the printer \"" + qd::ToUtf8(name_) +
                      "\": " + ErrorText(GetLastError()));
    auto& info = *reinterpret_cast<const DRIVER_INFO_3W*>(buffer.data());
    DriverFiles files = {Text(info.pDriverPath), Text(info.pDataFile), Text(info.pConfigFile), {}};
    // pDependentFiles holds null-ended names followed by an empty one, and each step skips a name
    // and its terminator. For example, "a.ps\0b.ini\0\0" yields a.ps and b.ini.
    for (LPCWSTR file = info.pDependentFiles; file && *file;
         file += std::char_traits<char16_t>::length(file) + 1)
        files.dependentFiles.push_back(file);
    return files;
}

std::optional<std::vector<BYTE>> HostPrinter::Data(const std::u16string& value, DWORD* type) const {
    LPWSTR name = const_cast<LPWSTR>(value.c_str());
    DWORD error = ERROR_SUCCESS;
    std::vector<BYTE> data = SpoolerData(
        [&](LPBYTE b, DWORD size, LPDWORD needed) {
            return GetPrinterDataW(handle_, name, type, b, size, needed);
        },
        error);
    // Every error, whether the value is absent or unreadable, gives none, and callers cannot tell
    // these apart.
    if (error != ERROR_SUCCESS)
        return std::nullopt;
    return data;
}

void HostPrinter::SetData(const std::u16string& value, DWORD type,
                          const std::vector<BYTE>& data) const {
    // SetPrinterDataW returns its error code instead of setting the last error, so result goes to
    // ErrorText directly.
    DWORD result = SetPrinterDataW(handle_, const_cast<LPWSTR>(value.c_str()), type,
                                   const_cast<BYTE*>(data.data()), static_cast<DWORD>(data.size()));
    if (result != ERROR_SUCCESS)
        throw Failure("cannot write the printer data \"" + qd::ToUtf8(value) + "\" of \"" +
                      qd::ToUtf8(name_) + "\": " + ErrorText(result));
}

bool PrinterExists(const std::string& name) {
    std::u16string wide = qd::ToUtf16(name);
    HANDLE handle = nullptr;
    // The mark is taken before opening so that RefusedFilesSince lists only files refused by this
    // open, joined as "a and b".
    size_t mark = StateProblemsMark();
    if (OpenPrinterW(wide.data(), &handle, nullptr)) {
        ClosePrinter(handle);
        return true;
    }
    DWORD error = GetLastError();
    if (error == ERROR_INVALID_PRINTER_NAME)
        return false;
    std::string files;
    for (const std::string& file : RefusedFilesSince(mark))
        files += (files.empty() ? "" : " and ") + file;
    throw Failure("the printer \"" + name + "\" cannot be read: " + ErrorText(error) +
                  (files.empty() ? std::string() : "; remove " + files + " to install it anew"));
}

std::vector<std::string> PrinterNames() {
    DWORD returned = 0;
    std::vector<BYTE> buffer = SpoolerBuffer([&](LPBYTE b, DWORD size, LPDWORD needed) {
        return EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 1, b, size, needed, &returned);
    });
    std::vector<std::string> names;
    // returned is set by EnumPrintersW, and the buffer holds that many PRINTER_INFO_1W records.
    for (DWORD i = 0; !buffer.empty() && i < returned; ++i)
        names.push_back(
            qd::ToUtf8(reinterpret_cast<const PRINTER_INFO_1W*>(buffer.data())[i].pName));
    return names;
}

std::u16string WindowsFolderOf(const std::u16string& path) {
    size_t cut = path.find_last_of(u'\\');
    return cut == std::u16string::npos ? u"" : path.substr(0, cut);
}

std::u16string WindowsFileOf(const std::u16string& path) {
    // With no backslash, npos + 1 wraps to 0 and the whole path is returned.
    return path.substr(path.find_last_of(u'\\') + 1);
}

} // namespace qdhost
