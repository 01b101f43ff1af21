#include "printer_name.h"

BOOL GetPrinterName(HANDLE printer, LPWSTR name, DWORD chars) {
    if (!name || chars == 0)
        return FALSE;
    name[chars - 1] = 0;
    DWORD needed = 0;
    GetPrinterW(printer, 2, nullptr, 0, &needed);
    if (needed == 0)
        return FALSE;
    auto* info = static_cast<PRINTER_INFO_2W*>(LocalAlloc(LPTR, needed));
    if (!info)
        return FALSE;
    BOOL read = GetPrinterW(printer, 2, reinterpret_cast<LPBYTE>(info), needed, &needed);
    if (read && info->pPrinterName)
        lstrcpynW(name, info->pPrinterName, static_cast<int>(chars));
    LocalFree(info);
    return read;
}
