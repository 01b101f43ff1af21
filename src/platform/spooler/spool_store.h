// The spooler's persisted state under <root>/spool: printers (each a snapshot with a journal
// of its changes shared with the other processes, see qd/journaled_store.h), installed
// drivers and user forms. A printer's files are read when it is looked up (every printer's
// when they are listed), brought up to date with what other processes wrote at every look,
// and written through at every change: a change is written first and only then kept, so a
// failed write changes nothing. Callers hold SpoolerLock().
#pragma once

#include <qd/persistence.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace qd::spooler {

// A printer's settings: all of it but its data.
struct PrinterFields {
    std::u16string name;
    std::u16string shareName;
    std::u16string port;
    std::u16string driver;
    std::u16string comment;
    std::u16string location;
    std::u16string separatorFile;
    std::u16string printProcessor;
    std::u16string datatype;
    std::u16string parameters;
    DWORD attributes = 0;
    DWORD priority = 1;
    DWORD defaultPriority = 1;
    DWORD startTime = 0;
    DWORD untilTime = 0;
    DWORD status = 0;
    std::vector<BYTE> devmode; // the printer's default DEVMODE, with its driver part
};

struct PrinterRecord : PrinterFields {
    ValueList data; // printer data
};

struct DriverRecord {
    std::u16string name;
    std::u16string environment;
    DWORD version = 3;
    std::u16string driverFile; // file names in the driver folder of the version
    std::u16string dataFile;
    std::u16string configFile;
    std::u16string helpFile;
    std::vector<std::u16string> dependentFiles;
    std::u16string monitor;
    std::u16string defaultDatatype;
};

struct FormRecord {
    std::u16string name;
    SIZEL size;
    RECTL imageableArea;
};

std::recursive_mutex& SpoolerLock();

// The printer of a name, brought up to date: ERROR_SUCCESS; ERROR_INVALID_PRINTER_NAME when
// there is none; the error of a printer whose files cannot be read (reported, see
// qd/state_problems.h).
DWORD LookUpPrinter(std::u16string_view name, PrinterRecord*& printer);
// The same, null for no printer or one that cannot be read.
PrinterRecord* FindPrinter(std::u16string_view name);
// Every printer that can be read (the others are reported).
std::vector<const PrinterRecord*> AllPrinters();
// Changes a printer's settings through a copy; the change's own error, or the write's.
DWORD UpdatePrinter(std::u16string_view name, const std::function<DWORD(PrinterFields&)>& change);
// Sets one value of a printer's data; the write's error.
DWORD SetPrinterValue(std::u16string_view name, NamedValue value);
// Deletes one value of a printer's data: ERROR_FILE_NOT_FOUND when it has none of the name,
// or the write's error.
DWORD DeletePrinterValue(std::u16string_view name, std::u16string_view valueName);
// Flushes the changes written to a printer to the disk: ERROR_SUCCESS or the flush's error.
DWORD FlushPrinter(std::u16string_view name);
DWORD AddPrinterRecord(const PrinterRecord& printer);
DWORD RemovePrinterRecord(std::u16string_view name);

// The driver of a name and environment, or null with `error` set: the error of a drivers'
// list that cannot be read, else ERROR_UNKNOWN_PRINTER_DRIVER.
const DriverRecord* FindDriver(std::u16string_view name, std::u16string_view environment,
                               DWORD& error);
// Adds a driver or replaces the one of its name and environment, under the lock of the
// drivers' list alone: `install` puts the driver's files into its folder first (so no
// two processes write the folder at once), and the driver is recorded when it succeeds.
// The error of `install` or the write's.
DWORD PutDriver(const DriverRecord& driver, const std::function<DWORD()>& install);

const std::vector<FormRecord>& UserForms();
// Adds a user form: ERROR_FILE_EXISTS when one of the name is there, or the write's error.
DWORD AddUserForm(const FormRecord& form);

} // namespace qd::spooler
