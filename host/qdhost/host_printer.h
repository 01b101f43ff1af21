// A printer of the machine opened through the spooler, as the driver opens it: its settings,
// its driver's files and its printer data, with every failure turned into one clear line.
#pragma once

#include <error_text.h>
#include <spooler_buffer.h>

#include <windows.h>
#include <winspool.h>

#include <optional>
#include <string>
#include <vector>

namespace qdhost {

struct PrinterFacts {
    std::u16string name;
    std::u16string driver;
    std::u16string port;
    std::u16string printProcessor;
    std::u16string datatype;
};

// The driver's files with their full Windows paths.
struct DriverFiles {
    std::u16string renderingModule; // the driver path
    std::u16string dataFile;
    std::u16string interfaceModule; // the configuration file
    std::vector<std::u16string> dependentFiles;
};

class HostPrinter {
public:
    // Opens the printer named in UTF-8 with the access; throws a failure naming the printers
    // there are when there is none of that name.
    HostPrinter(const std::string& name, ACCESS_MASK access);
    ~HostPrinter();
    HostPrinter(const HostPrinter&) = delete;
    HostPrinter& operator=(const HostPrinter&) = delete;

    HANDLE handle() const { return handle_; }
    const std::u16string& name() const { return name_; }
    PrinterFacts Facts() const;
    DriverFiles Driver() const;

    // A printer data value; none when it is not there.
    std::optional<std::vector<BYTE>> Data(const std::u16string& value, DWORD* type = nullptr) const;
    // Throws when the value cannot be written.
    void SetData(const std::u16string& value, DWORD type, const std::vector<BYTE>& data) const;
    // Closes the printer, which puts what was written through it on the disk; throws when
    // that fails. The handle is gone afterwards.
    void Close();

private:
    std::u16string name_;
    HANDLE handle_ = nullptr;
};

// Whether a printer of that name exists; a printer whose files cannot be read is a failure
// that names them.
bool PrinterExists(const std::string& name);
// The names of the machine's printers, in UTF-8.
std::vector<std::string> PrinterNames();

// The folder and the file name of a Windows path.
std::u16string WindowsFolderOf(const std::u16string& path);
std::u16string WindowsFileOf(const std::u16string& path);

} // namespace qdhost
