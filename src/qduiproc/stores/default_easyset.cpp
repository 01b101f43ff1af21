// The built-in favourite of a new printer.
#include "default_exports.h"
#include "easyset_save.h"

#include "settings/text_tables.h"

#include <common/bounded_text.h>
#include <common/doc_settings_defaults.h>

namespace {

EasySetRecord BuiltInFavourite(DWORD flag) {
    EasySetRecord record = {};
    SetEasySetHeader(&record);
    CopyBoundedText(record.Name, sizeof record.Name, DefaultEasySetName, sizeof DefaultEasySetName);
    record.ApplyFlags = kApplyEverything;
    record.BuiltIn = 1;
    record.Settings = DocSettingsTemplate;
    uint8_t corner = record.Settings.BindingCorner;
    // With a non-zero flag, the template's binding corner is replaced by kBindingCornerFree,
    // unless it already is that value or the one after it.
    if (flag && corner != kBindingCornerFree && corner != kBindingCornerFree + 1)
        record.Settings.BindingCorner = kBindingCornerFree;
    return record;
}

BOOL EnsureSharedFavourite(HANDLE printer, LPCWSTR printerName, DWORD flag) {
    EasySetList* list = CreateEasySetList();
    if (!list) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    ReadSharedEasySets(printer, list);
    // An existing shared favourite, whatever it holds, leaves the printer untouched and counts as
    // success. The built-in favourite is saved only after it is appended, so a failed append skips
    // the save.
    BOOL result = CountEasySets(list) > 0;
    if (!result) {
        EasySetRecord record = BuiltInFavourite(flag);
        result =
            AppendEasySet(list, &record, kEasySetShared) && SaveSharedEasySets(list, printerName);
    }
    FreeEasySetList(list);
    return result;
}

} // namespace

QD_EXPORT BOOL WINAPI Prc_RegDefEasySet(LPCWSTR printerName, DWORD flag) {
    PRINTER_DEFAULTSW defaults = {nullptr, nullptr, PRINTER_ACCESS_ADMINISTER};
    HANDLE printer = nullptr;
    if (!printerName || !OpenPrinterW(const_cast<LPWSTR>(printerName), &printer, &defaults))
        return FALSE;
    BOOL result = EnsureSharedFavourite(printer, printerName, flag);
    // The write's error is kept before ClosePrinter, which can change the last error, so a caller
    // of a failed write sees the write's own error.
    DWORD error = GetLastError();
    BOOL closed = ClosePrinter(printer); // a flush that fails is the call's failure
    if (!result) {
        SetLastError(error);
        return FALSE;
    }
    return closed;
}
