// OpenPrinterW/A and ClosePrinter: names of printers and of this machine's print server,
// and the rights a caller may have (administering needs an administrator or the spooler
// working as itself, using a printer is for everybody).
#include "devmodes.h"
#include "jobs.h"
#include "print_processors.h"
#include "printer_handles.h"

#include "client_identity.h"
#include "xcv_ports.h"

#include <qd/platform.h>
#include <qd/spooler_control.h>

#include <map>
#include <memory>
#include <qd/win32_result.h>

using qd::Fail;
using namespace qd::spooler;

namespace {

std::map<uintptr_t, PrinterHandle>& Handles() {
    static auto* handles = [] {
        auto* table = new std::map<uintptr_t, PrinterHandle>;
        qd::OnProcessReset([table] {
            std::lock_guard guard(SpoolerLock());
            table->clear();
        });
        return table;
    }();
    return *handles;
}

// Whether the caller administers printing: an administrator, or the spooler working as itself.
bool MayAdminister() {
    return qd::IsPrinterAdministrator() || WorksAsItself();
}

// The rights a request asks for, generic rights mapped onto the printer's or server's.
ACCESS_MASK RequestedRights(ACCESS_MASK desired, bool server) {
    if (desired == 0)
        return server ? SERVER_ACCESS_ENUMERATE : PRINTER_ACCESS_USE;
    ACCESS_MASK all = server ? SERVER_ALL_ACCESS : PRINTER_ALL_ACCESS;
    if (desired & MAXIMUM_ALLOWED)
        desired = (desired & ~MAXIMUM_ALLOWED) |
                  (MayAdminister() ? all : (server ? SERVER_READ : PRINTER_READ));
    if (desired & GENERIC_ALL)
        desired |= all;
    if (desired & GENERIC_READ)
        desired |= server ? SERVER_READ : PRINTER_READ;
    if (desired & GENERIC_WRITE)
        desired |= server ? SERVER_WRITE : PRINTER_WRITE;
    if (desired & GENERIC_EXECUTE)
        desired |= server ? SERVER_EXECUTE : PRINTER_EXECUTE;
    return desired & ~(GENERIC_ALL | GENERIC_READ | GENERIC_WRITE | GENERIC_EXECUTE);
}

bool NeedsAdministrator(ACCESS_MASK rights, bool server) {
    ACCESS_MASK administering = (server ? SERVER_ACCESS_ADMINISTER : PRINTER_ACCESS_ADMINISTER) |
                                WRITE_DAC | WRITE_OWNER | DELETE;
    return rights & administering;
}

// A printer name with this machine's name in front ("\\HOST\Printer") names the printer;
// the machine's name alone names the print server.
std::u16string_view LocalName(std::u16string_view name, bool& server) {
    server = name.empty();
    if (name.substr(0, 2) != u"\\\\")
        return name;
    std::u16string_view rest = name.substr(2);
    size_t cut = rest.find(u'\\');
    WCHAR computer[MAX_COMPUTERNAME_LENGTH + 1];
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    if (!GetComputerNameW(computer, &size) || !qd::EqualNoCase(rest.substr(0, cut), computer))
        return name;
    server = cut == std::u16string_view::npos;
    return server ? std::u16string_view() : rest.substr(cut + 1);
}

// A printer name may end in ",LocalOnly", as the spooler names a local printer to its driver's
// events: the printer of the name before it.
std::u16string_view WithoutLocalOnly(std::u16string_view name) {
    constexpr std::u16string_view kSuffix = u",LocalOnly";
    if (name.size() > kSuffix.size() &&
        qd::EqualNoCase(name.substr(name.size() - kSuffix.size()), kSuffix))
        return name.substr(0, name.size() - kSuffix.size());
    return name;
}

BOOL Open(std::u16string_view name, LPHANDLE result, const std::u16string* datatype,
          const std::vector<BYTE>* devmode, ACCESS_MASK desired) {
    if (!result)
        return Fail(ERROR_INVALID_PARAMETER);
    *result = nullptr;
    std::lock_guard guard(SpoolerLock());
    PrinterHandle handle;
    std::u16string_view local = LocalName(name, handle.server);
    if (!handle.server && ParseXcvPortName(local, &handle.xcvPort)) {
        handle.xcvMonitor = PortMonitorOf(handle.xcvPort);
        if (handle.xcvMonitor.empty())
            return Fail(ERROR_INVALID_PRINTER_NAME); // no monitor serves the port
        handle.server = true; // the port's monitor, opened with the server's rights
    }
    PrinterRecord* printer = nullptr;
    if (!handle.server)
        if (DWORD found = LookUpPrinter(WithoutLocalOnly(local), printer))
            return Fail(found);
    handle.granted = RequestedRights(desired, handle.server);
    if (NeedsAdministrator(handle.granted, handle.server) && !MayAdminister())
        return Fail(ERROR_ACCESS_DENIED);
    if (printer) {
        handle.printer = printer->name;
        if (datatype && !TakesDatatype(printer->printProcessor, *datatype))
            return Fail(ERROR_INVALID_DATATYPE);
    }
    if (datatype)
        handle.datatype = *datatype;
    if (devmode)
        handle.devmode = *devmode;
    *result = AddPrinterHandle(std::move(handle));
    return TRUE;
}

} // namespace

namespace qd::spooler {

HANDLE AddPrinterHandle(PrinterHandle handle) {
    static uintptr_t next = 0x20000;
    next += 4;
    Handles()[next] = std::move(handle);
    return reinterpret_cast<HANDLE>(next);
}

PrinterHandle* HandleOf(HANDLE handle) {
    auto it = Handles().find(reinterpret_cast<uintptr_t>(handle));
    if (it == Handles().end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return &it->second;
}

PrinterRecord* PrinterOf(HANDLE handle, ACCESS_MASK rights, PrinterHandle** state) {
    PrinterHandle* open = HandleOf(handle);
    if (!open)
        return nullptr;
    if (open->server) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if ((open->granted & rights) != rights) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    PrinterRecord* printer = nullptr;
    if (DWORD found = LookUpPrinter(open->printer, printer))
        SetLastError(found == ERROR_INVALID_PRINTER_NAME ? ERROR_PRINTER_DELETED : found);
    if (state)
        *state = open;
    return printer;
}

} // namespace qd::spooler

extern "C" {

BOOL WINAPI OpenPrinterW(LPWSTR printerName, LPHANDLE printer, LPPRINTER_DEFAULTSW defaults) {
    std::u16string datatype;
    std::vector<BYTE> devmode;
    if (defaults && defaults->pDevMode && !DevmodeBlock(defaults->pDevMode, devmode))
        return Fail(ERROR_INVALID_PARAMETER);
    if (defaults && defaults->pDatatype)
        datatype = defaults->pDatatype;
    return Open(printerName ? printerName : u"", printer,
                defaults && defaults->pDatatype ? &datatype : nullptr,
                defaults && defaults->pDevMode ? &devmode : nullptr,
                defaults ? defaults->DesiredAccess : 0);
}

BOOL WINAPI OpenPrinterA(LPSTR printerName, LPHANDLE printer, LPPRINTER_DEFAULTSA defaults) {
    std::u16string datatype;
    std::vector<BYTE> devmode;
    if (defaults && defaults->pDevMode &&
        !DevmodeFromAnsi(reinterpret_cast<const BYTE*>(defaults->pDevMode), devmode))
        return Fail(ERROR_INVALID_PARAMETER);
    if (defaults && defaults->pDatatype)
        datatype = qd::FromAnsi(defaults->pDatatype);
    return Open(printerName ? qd::FromAnsi(printerName) : u"", printer,
                defaults && defaults->pDatatype ? &datatype : nullptr,
                defaults && defaults->pDevMode ? &devmode : nullptr,
                defaults ? defaults->DesiredAccess : 0);
}

BOOL WINAPI ClosePrinter(HANDLE printer) {
    std::lock_guard guard(SpoolerLock());
    PrinterHandle* handle = HandleOf(printer);
    if (!handle)
        return FALSE;
    if (handle->job)
        EndDocument(*handle); // what was written is kept, as at EndDocPrinter
    // What was written through the handle goes to the disk; a flush that fails is reported.
    DWORD flushed = handle->server ? ERROR_SUCCESS : FlushPrinter(handle->printer);
    Handles().erase(reinterpret_cast<uintptr_t>(printer));
    return flushed == ERROR_SUCCESS ? TRUE : Fail(flushed);
}

} // extern "C"
