/*
 * Reads a printer's PRINTER_INFO_2W and copies one of its strings, chosen by a pointer to member,
 * into a caller's buffer. It also tests administer rights by opening the printer.
 */
#include "printer_name.h"

namespace {

using InfoText = LPWSTR PRINTER_INFO_2W::*;

BOOL CopyPrinterText(HANDLE printer, InfoText field, LPWSTR text, DWORD chars) {
    if (!text || chars == 0)
        return FALSE;
    // With a null field the buffer is left as it was, apart from this terminator.
    text[chars - 1] = 0;
    DWORD needed = 0;
    // The call without a buffer only learns the size needed; a size of 0 means the information
    // cannot be had.
    GetPrinterW(printer, 2, nullptr, 0, &needed);
    if (needed == 0)
        return FALSE;
    auto* info = static_cast<PRINTER_INFO_2W*>(LocalAlloc(LPTR, needed));
    if (!info)
        return FALSE;
    BOOL read = GetPrinterW(printer, 2, reinterpret_cast<LPBYTE>(info), needed, &needed);
    // A successful read with a null field still answers TRUE.
    if (read && info->*field)
        lstrcpynW(text, info->*field, static_cast<int>(chars));
    LocalFree(info);
    return read;
}

} // namespace

BOOL GetPrinterName(HANDLE printer, LPWSTR name, DWORD chars) {
    return CopyPrinterText(printer, &PRINTER_INFO_2W::pPrinterName, name, chars);
}

BOOL GetPrinterDriverName(HANDLE printer, LPWSTR name, DWORD chars) {
    return CopyPrinterText(printer, &PRINTER_INFO_2W::pDriverName, name, chars);
}

BOOL HasPrinterAdminAccess(LPCWSTR printerName) {
    PRINTER_DEFAULTSW defaults = {nullptr, nullptr, PRINTER_ACCESS_ADMINISTER};
    HANDLE printer = nullptr;
    if (!printerName || !OpenPrinterW(const_cast<LPWSTR>(printerName), &printer, &defaults))
        return FALSE;
    // The handle is needed only to show that the open succeeded.
    ClosePrinter(printer);
    return TRUE;
}
