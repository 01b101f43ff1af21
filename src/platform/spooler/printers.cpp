// Printers: AddPrinterW (level 2), DeletePrinter, EnumPrintersW and GetPrinterW/A (levels 1
// and 2) and SetPrinterW (level 2), with the checks the spooler makes of names, drivers,
// print processors, datatypes and DEVMODEs.
#include "devmodes.h"
#include "info_packer.h"
#include "jobs.h"
#include "print_processors.h"
#include "printer_handles.h"
#include "spool_folders.h"

#include <qd/platform.h>
#include <qd/spooler_control.h>
#include <qd/win32_result.h>

using qd::Fail;
using namespace qd::spooler;

namespace {

constexpr size_t kLongestPrinterName = 220;

std::u16string Text(LPCWSTR text) {
    return text ? std::u16string(text) : std::u16string();
}

bool IsValidPrinterName(const std::u16string& name) {
    return !name.empty() && name.size() <= kLongestPrinterName &&
           name.find_first_of(u"\\,!") == std::u16string::npos;
}

// Takes the settings of a PRINTER_INFO_2W into a record, checking them; the error of the
// first that is refused.
DWORD TakeSettings(const PRINTER_INFO_2W& info, PrinterFields& printer) {
    // The DEVMODE is checked first and only copied into the record at the end. No field of the
    // record is written until every check below has passed, so a refused call leaves the record as
    // it was.
    std::vector<BYTE> devmode;
    if (info.pDevMode && !DevmodeBlock(info.pDevMode, devmode))
        return ERROR_INVALID_PARAMETER;
    std::u16string port = Text(info.pPortName), driver = Text(info.pDriverName);
    std::u16string processor = Text(info.pPrintProcessor), datatype = Text(info.pDatatype);
    // Port, driver and print processor are required. The other texts may be null and are then
    // stored empty.
    if (port.empty() || driver.empty() || processor.empty())
        return ERROR_INVALID_PARAMETER;
    DWORD unknown = ERROR_SUCCESS;
    // FindDriver reports why a driver is refused through unknown, and that error is returned as it
    // is. The driver must be installed for this machine's environment.
    if (!FindDriver(driver, kHostEnvironment, unknown))
        return unknown;
    if (!IsKnownPrintProcessor(processor))
        return ERROR_UNKNOWN_PRINTPROCESSOR;
    // An empty datatype becomes RAW before the check, so a print processor given without a
    // datatype must take RAW.
    if (datatype.empty())
        datatype = kDefaultDatatype;
    if (!TakesDatatype(processor, datatype))
        return ERROR_INVALID_DATATYPE;
    // All checks have passed here, so from this point the settings are written as a whole.
    printer.shareName = Text(info.pShareName);
    printer.port = port;
    printer.driver = driver;
    printer.comment = Text(info.pComment);
    printer.location = Text(info.pLocation);
    printer.separatorFile = Text(info.pSepFile);
    printer.printProcessor = processor;
    printer.datatype = datatype;
    printer.parameters = Text(info.pParameters);
    // A printer is always stored as local and never as network. For example, a caller that sets
    // only PRINTER_ATTRIBUTE_NETWORK gets PRINTER_ATTRIBUTE_LOCAL alone.
    printer.attributes = (info.Attributes | PRINTER_ATTRIBUTE_LOCAL) & ~PRINTER_ATTRIBUTE_NETWORK;
    // A Priority of 0 becomes DEF_PRIORITY. DefaultPriority, StartTime and UntilTime are kept as
    // given, zero included.
    printer.priority = info.Priority ? info.Priority : DEF_PRIORITY;
    printer.defaultPriority = info.DefaultPriority;
    printer.startTime = info.StartTime;
    printer.untilTime = info.UntilTime;
    // Without a DEVMODE in the info, the record's DEVMODE is left as it was.
    if (info.pDevMode)
        printer.devmode = std::move(devmode);
    return ERROR_SUCCESS;
}

// For two-byte characters the text is returned unchanged. Otherwise it is converted to the ANSI
// code page.
template <typename Char> std::basic_string<Char> Out(const std::u16string& text) {
    if constexpr (sizeof(Char) == 2)
        return text;
    else
        return qd::ToAnsi(text);
}

// Writes the fixed structure at slot index, and the packer places its texts after the fixed parts.
// The description joins name, driver and location with commas: "Office", "Drv" and "Hall" give
// "Office,Drv,Hall".
template <typename Info, typename Char>
void PackLevel1(InfoPacker& packer, const PrinterRecord& printer, size_t index = 0) {
    Info info = {};
    info.Flags = PRINTER_ENUM_ICON8;
    info.pDescription =
        packer.Text(Out<Char>(printer.name + u"," + printer.driver + u"," + printer.location));
    info.pName = packer.Text(Out<Char>(printer.name));
    info.pComment = packer.Text(Out<Char>(printer.comment));
    packer.Fixed(index, info);
}

template <typename Info, typename Char>
void PackLevel2(InfoPacker& packer, const PrinterRecord& printer, size_t index = 0) {
    Info info = {};
    info.pPrinterName = packer.Text(Out<Char>(printer.name));
    info.pShareName = packer.Text(Out<Char>(printer.shareName));
    info.pPortName = packer.Text(Out<Char>(printer.port));
    info.pDriverName = packer.Text(Out<Char>(printer.driver));
    info.pComment = packer.Text(Out<Char>(printer.comment));
    info.pLocation = packer.Text(Out<Char>(printer.location));
    // The A form gets the DEVMODE converted to ANSI. The W form gets the stored bytes as they are.
    info.pDevMode = static_cast<decltype(info.pDevMode)>(
        packer.Block(sizeof(Char) == 2 ? printer.devmode : DevmodeToAnsi(printer.devmode)));
    info.pSepFile = packer.Text(Out<Char>(printer.separatorFile));
    info.pPrintProcessor = packer.Text(Out<Char>(printer.printProcessor));
    info.pDatatype = packer.Text(Out<Char>(printer.datatype));
    info.pParameters = packer.Text(Out<Char>(printer.parameters));
    info.Attributes = printer.attributes;
    info.Priority = printer.priority;
    info.DefaultPriority = printer.defaultPriority;
    info.StartTime = printer.startTime;
    info.UntilTime = printer.untilTime;
    info.Status = printer.status;
    // The job count is counted at each call, not taken from the record.
    info.cJobs = JobCount(printer.name);
    packer.Fixed(index, info);
}

template <typename Info1, typename Info2, typename Char>
BOOL GetPrinter(HANDLE handle, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed) {
    std::lock_guard guard(SpoolerLock());
    // Asking for no rights lets every handle of the printer read. A server handle is refused here
    // with ERROR_INVALID_HANDLE.
    const PrinterRecord* printer = PrinterOf(handle, 0);
    if (!printer)
        return FALSE;
    // The level is checked only after the handle, so a bad handle reports its own error whatever
    // the level.
    if (level == 1)
        return PackInfo(buffer, size, needed, sizeof(Info1),
                        [&](InfoPacker& packer) { PackLevel1<Info1, Char>(packer, *printer); });
    if (level == 2)
        return PackInfo(buffer, size, needed, sizeof(Info2),
                        [&](InfoPacker& packer) { PackLevel2<Info2, Char>(packer, *printer); });
    return Fail(ERROR_INVALID_LEVEL);
}

} // namespace

extern "C" {

HANDLE WINAPI AddPrinterW(LPWSTR serverName, DWORD level, LPBYTE info) {
    // Each refusal returns a null handle with the last error set.
    auto fail = [](DWORD error) { return qd::FailWith<HANDLE>(error, nullptr); };
    // Only this machine can be named, by a null or empty server name.
    if (serverName && *serverName)
        return fail(ERROR_INVALID_NAME);
    if (level != 2)
        return fail(ERROR_INVALID_LEVEL);
    if (!info)
        return fail(ERROR_INVALID_PARAMETER);
    if (!qd::IsPrinterAdministrator())
        return fail(ERROR_ACCESS_DENIED);
    auto& given = *reinterpret_cast<const PRINTER_INFO_2W*>(info);
    PrinterRecord printer;
    printer.name = Text(given.pPrinterName);
    if (!IsValidPrinterName(printer.name))
        return fail(ERROR_INVALID_PRINTER_NAME);
    std::lock_guard guard(SpoolerLock());
    PrinterRecord* existing = nullptr;
    // Only ERROR_INVALID_PRINTER_NAME means the name is free. A found printer becomes
    // ERROR_PRINTER_ALREADY_EXISTS, and any other error is passed on.
    DWORD found = LookUpPrinter(printer.name, existing);
    if (found != ERROR_INVALID_PRINTER_NAME)
        return fail(found == ERROR_SUCCESS ? ERROR_PRINTER_ALREADY_EXISTS : found);
    if (DWORD refused = TakeSettings(given, printer))
        return fail(refused);
    if (DWORD added = AddPrinterRecord(printer))
        return fail(added);
    // The new handle is given all printer rights directly, without OpenPrinter's checks, since the
    // caller was found to be an administrator above.
    PrinterHandle handle;
    handle.printer = printer.name;
    handle.granted = PRINTER_ALL_ACCESS;
    return AddPrinterHandle(std::move(handle));
}

BOOL WINAPI EnumPrintersW(DWORD flags, LPWSTR name, DWORD level, LPBYTE buffer, DWORD size,
                          LPDWORD needed, LPDWORD returned) {
    // Only this machine's printers can be listed.
    if (name && *name)
        return Fail(ERROR_INVALID_NAME);
    if (!needed || !returned)
        return Fail(ERROR_INVALID_PARAMETER);
    if (level != 1 && level != 2)
        return Fail(ERROR_INVALID_LEVEL);
    *returned = 0;
    std::lock_guard guard(SpoolerLock());
    std::vector<const PrinterRecord*> printers;
    // Only PRINTER_ENUM_LOCAL yields printers. Other flags give an empty list, which succeeds with
    // returned at 0.
    if (flags & PRINTER_ENUM_LOCAL)
        printers = AllPrinters();
    // The fixed part is the count times the structure size: 3 printers at level 1 take 3 *
    // sizeof(PRINTER_INFO_1W). Printer i's structure goes to slot i and its texts after all the
    // slots.
    size_t fixed = level == 1 ? sizeof(PRINTER_INFO_1W) : sizeof(PRINTER_INFO_2W);
    BOOL packed = PackInfo(buffer, size, needed, printers.size() * fixed, [&](InfoPacker& packer) {
        for (size_t i = 0; i < printers.size(); ++i)
            if (level == 1)
                PackLevel1<PRINTER_INFO_1W, char16_t>(packer, *printers[i], i);
            else
                PackLevel2<PRINTER_INFO_2W, char16_t>(packer, *printers[i], i);
    });
    // returned is set only when the buffer was large enough. Otherwise it stays 0, and needed
    // tells the size.
    if (packed)
        *returned = static_cast<DWORD>(printers.size());
    return packed;
}

BOOL WINAPI DeletePrinter(HANDLE handle) {
    std::lock_guard guard(SpoolerLock());
    // The handle must have been granted DELETE, which OpenPrinter grants only to callers who may
    // administer.
    const PrinterRecord* printer = PrinterOf(handle, DELETE);
    if (!printer)
        return FALSE;
    DWORD removed = RemovePrinterRecord(printer->name);
    return removed == ERROR_SUCCESS ? TRUE : Fail(removed);
}

BOOL WINAPI GetPrinterW(HANDLE handle, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed) {
    return GetPrinter<PRINTER_INFO_1W, PRINTER_INFO_2W, char16_t>(handle, level, buffer, size,
                                                                  needed);
}

BOOL WINAPI GetPrinterA(HANDLE handle, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed) {
    return GetPrinter<PRINTER_INFO_1A, PRINTER_INFO_2A, char>(handle, level, buffer, size, needed);
}

BOOL WINAPI SetPrinterW(HANDLE handle, DWORD level, LPBYTE info, DWORD command) {
    std::lock_guard guard(SpoolerLock());
    // The administering right is checked before the level and command, so a handle without it gets
    // ERROR_ACCESS_DENIED whatever it asks.
    const PrinterRecord* printer = PrinterOf(handle, PRINTER_ACCESS_ADMINISTER);
    if (!printer)
        return FALSE;
    if (level != 2)
        return Fail(ERROR_INVALID_LEVEL);
    if (command != 0)
        return Fail(ERROR_INVALID_PRINTER_COMMAND);
    if (!info)
        return Fail(ERROR_INVALID_PARAMETER);
    // A null pPrinterName is accepted. The name is compared without case, so "OFFICE" matches a
    // printer named "Office".
    auto& given = *reinterpret_cast<const PRINTER_INFO_2W*>(info);
    // Renaming a printer is not offered: the name given must be the printer's own.
    if (given.pPrinterName && !qd::EqualNoCase(given.pPrinterName, printer->name))
        return Fail(ERROR_INVALID_PRINTER_NAME);
    // TakeSettings checks and writes the record inside UpdatePrinter, and its error, if any, is
    // what UpdatePrinter returns here.
    DWORD updated = UpdatePrinter(
        printer->name, [&](PrinterFields& record) { return TakeSettings(given, record); });
    return updated == ERROR_SUCCESS ? TRUE : Fail(updated);
}

} // extern "C"
