// The built-in watermarks of a new printer.
#include "default_exports.h"
#include "watermark_store.h"

#include "settings/watermark_tables.h"

#include <common/bounded_text.h>

#include <algorithm>

namespace {

bool IsBuiltInWatermark(const WatermarkRecord& record) {
    for (size_t i = 0; i < DefaultWatermarks.Count(); ++i)
        if (SameBoundedText(record.Name, DefaultWatermarks.rows[i].Name, kNameChars))
            return true;
    return false;
}

// The built-ins, then the stored records that are whole and not built-ins (told by their
// names), in their order, as many as the list has room for. A damaged record does not cost
// the others their place. The number of records in `merged`.
DWORD MergeBuiltIns(ValueStore& store, WatermarkRecord (&merged)[kSharedWatermarksMax]) {
    DWORD count = static_cast<DWORD>(DefaultWatermarks.Count());
    std::copy_n(DefaultWatermarks.rows, count, merged);
    WatermarkRecord* stored = nullptr;
    DWORD storedCount = ReadSharedWatermarks(store, &stored);
    for (DWORD i = 0; i < storedCount && count < kSharedWatermarksMax; ++i)
        if (!IsBuiltInWatermark(stored[i]))
            merged[count++] = stored[i];
    FreeWatermarkList(stored);
    return count;
}

// Writes through a printer opened with full access and closes it.
int WriteAndClose(HANDLE printer) {
    BOOL written = WriteDefaultWatermarks(printer);
    DWORD error = GetLastError();
    BOOL closed = ClosePrinter(printer);
    if (!written) {
        SetLastError(error);
        return 0;
    }
    return closed;
}

} // namespace

BOOL WriteDefaultWatermarks(HANDLE printer) {
    DWORD count = static_cast<DWORD>(DefaultWatermarks.Count());
    PrinterDataStore store(printer);
    DWORD stored = 0;
    if (ReadCountValue(store, kWatermarkCountName, &stored) && stored >= count)
        return TRUE;
    WatermarkRecord merged[kSharedWatermarksMax];
    return WriteWatermarkRecords(store, merged, MergeBuiltIns(store, merged), ListTrim::Keep, 0);
}

// The name in the system code page, widened; a name too long for a printer is refused.
QD_EXPORT int WINAPI Prc_RegDefWMarkA(LPCSTR printerName) {
    WCHAR wide[MAX_PATH];
    if (!printerName || !MultiByteToWideChar(CP_ACP, 0, printerName, -1, wide, MAX_PATH))
        return 0;
    return Prc_RegDefWMarkW(wide);
}

QD_EXPORT int WINAPI Prc_RegDefWMarkW(LPCWSTR printerName) {
    PRINTER_DEFAULTSW defaults = {nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE printer = nullptr;
    if (!printerName || !OpenPrinterW(const_cast<LPWSTR>(printerName), &printer, &defaults))
        return 0;
    return WriteAndClose(printer);
}
