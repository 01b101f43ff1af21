/*
 * Registers a printer driver after writing its three files into the spooler's driver directory,
 * then adds a printer that uses it. Each document a user starts gets its own handle from opening
 * that printer again. Two handles are kept: the one from adding the printer, and the per-document
 * one, which StartDocument closes and replaces each time. The destructor closes whichever of the
 * two is set.
 */
#include "spooled_printer.h"

#include <temp_root.h>

#include <qd/kernel_control.h>
#include <qd/spooler_control.h>
#include <winspool.h>

namespace qdtest {
namespace {

constexpr char16_t kDriverName[] = u"T610 PostScript";

bool AddDriver() {
    // The files are written before AddPrinterDriverW, which is given only their bare names.
    for (const char* file : {"PSCRIPT5.DLL", "T610.PPD", "PS5UI.DLL"})
        WriteHostFile(qd::PrinterDriverDirectory() + "/" + file, file);
    DRIVER_INFO_3W driver = {};
    driver.cVersion = 3;
    driver.pName = const_cast<LPWSTR>(kDriverName);
    driver.pDriverPath = const_cast<LPWSTR>(u"PSCRIPT5.DLL");
    driver.pDataFile = const_cast<LPWSTR>(u"T610.PPD");
    driver.pConfigFile = const_cast<LPWSTR>(u"PS5UI.DLL");
    driver.pDefaultDataType = const_cast<LPWSTR>(u"RAW");
    return AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&driver));
}

} // namespace

SpooledPrinter::SpooledPrinter() {
    // If the driver cannot be added, no printer is added and handle_ stays null, which is what
    // handle() reports.
    if (!AddDriver())
        return;
    PRINTER_INFO_2W info = {};
    info.pPrinterName = const_cast<LPWSTR>(kSpooledPrinterName);
    info.pPortName = const_cast<LPWSTR>(u"IP_10.0.0.5");
    info.pDriverName = const_cast<LPWSTR>(kDriverName);
    info.pPrintProcessor = const_cast<LPWSTR>(u"winprint");
    info.pDatatype = const_cast<LPWSTR>(u"RAW");
    handle_ = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
}

SpooledPrinter::~SpooledPrinter() {
    if (userHandle_)
        ClosePrinter(userHandle_);
    if (handle_)
        ClosePrinter(handle_);
}

DWORD SpooledPrinter::StartDocument(const std::u16string& document, const std::u16string& user) {
    // The user is switched before the printer is opened, so the new handle and the document are
    // that user's. The switch stays in effect even when the open fails.
    qd::SetCurrentUser(user);
    if (userHandle_)
        ClosePrinter(userHandle_);
    PRINTER_DEFAULTSW defaults = {nullptr, nullptr, PRINTER_ACCESS_USE};
    // Returns 0 when the printer cannot be opened for use; by then the previous document handle
    // has already been closed.
    if (!OpenPrinterW(const_cast<LPWSTR>(kSpooledPrinterName), &userHandle_, &defaults))
        return 0;
    DOC_INFO_1W doc = {const_cast<LPWSTR>(document.c_str()), nullptr, nullptr};
    // StartDocPrinterW returns the spooler's job id, or 0 on failure. doc points into document's
    // characters only for the length of this call.
    return StartDocPrinterW(userHandle_, 1, reinterpret_cast<LPBYTE>(&doc));
}

} // namespace qdtest
