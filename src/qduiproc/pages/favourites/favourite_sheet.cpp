/*
 * Connects the favourites dialogs to the sheet. It finds the work area's favourites list and reads
 * the printer's name, which comes back empty on failure. That name gates both the admin check and
 * the save. The fixed-size 8-bit name and comment fields are converted to and from wide control
 * text through the system code page (CP_ACP).
 */
#include "favourite_sheet.h"

#include "stores/easyset_record.h"
#include "stores/easyset_save.h"
#include "stores/printer_name.h"
#include "stores/value_store.h"

#include <common/bounded_text.h>

EasySetList* SheetEasySets(const PageContext* context) {
    UiWorkArea* work = GetUiWorkArea(context);
    // Without a work area the result is null, so callers must check it before use.
    return work ? work->EasySets : nullptr;
}

void SheetPrinterName(const PageContext* context, WCHAR (&name)[kPrinterNameChars]) {
    // The name is cleared before the call and again after a failed one. A failed or partial read
    // therefore always leaves an empty name, never stray characters.
    name[0] = 0;
    if (!GetPrinterName(GetPrinterHandle(context), name, kPrinterNameChars))
        name[0] = 0;
}

BOOL MayWriteSharedFavourites(const PageContext* context) {
    WCHAR name[kPrinterNameChars];
    SheetPrinterName(context, name);
    // An empty name short-circuits, so no access check runs for a printer whose name could not be
    // read.
    return name[0] && HasPrinterAdminAccess(name);
}

BOOL SaveSheetFavourites(const PageContext* context, const EasySetList* list, bool shared,
                         bool personal) {
    WCHAR name[kPrinterNameChars];
    SheetPrinterName(context, name);
    if (!name[0]) {
        // Without a printer name there is nothing to save to. The last error is set so the caller
        // can report this like any failed save.
        SetLastError(ERROR_INVALID_PRINTER_NAME);
        return FALSE;
    }
    return SaveEasySets(list, kMakerName, name, shared, personal);
}

void FavouriteTextToWide(const char* field, size_t bytes, WCHAR* text, size_t chars) {
    if (chars == 0)
        return;
    // A zero length skips the conversion. The chars - 1 limit passed below keeps one slot for the
    // terminator.
    int length = static_cast<int>(BoundedLength(field, bytes));
    int n = length
                ? MultiByteToWideChar(CP_ACP, 0, field, length, text, static_cast<int>(chars - 1))
                : 0;
    // A failed conversion returns 0 and an empty field yields 0, so both end as an empty string.
    // With chars 256 a full conversion gives n = 255, and text[255] takes the terminator.
    text[n > 0 ? n : 0] = 0;
}

void ReadFavouriteText(HWND dialog, int control, char* field, size_t bytes) {
    // The same size serves the name and the comment. GetDlgItemTextW cuts a longer control text to
    // kEasySetCommentBytes characters.
    WCHAR text[kEasySetCommentBytes + 1] = {};
    GetDlgItemTextW(dialog, control, text, static_cast<int>(kEasySetCommentBytes + 1));
    // Room for two bytes a character, as a double-byte code page needs.
    char converted[2 * kEasySetCommentBytes + 2] = {};
    if (!WideCharToMultiByte(CP_ACP, 0, text, -1, converted, sizeof converted, nullptr, nullptr))
        converted[0] = 0;
    // A failed conversion leaves an empty string. The copy then cuts the result to the field's
    // bytes.
    CopyBoundedText(field, bytes, converted, sizeof converted);
}

void ShowFavouriteText(HWND dialog, int control, const char* field, size_t bytes) {
    WCHAR text[kEasySetCommentBytes + 1];
    FavouriteTextToWide(field, bytes, text, kEasySetCommentBytes + 1);
    SetDlgItemTextW(dialog, control, text);
}
