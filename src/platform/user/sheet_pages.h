// Property sheet pages: the copy of the PROPSHEETPAGEW that CreatePropertySheetPageW keeps
// behind a page handle, and the page's dialog.
#pragma once

#include "dialog_template.h"

#include <prsht.h>

#include <optional>
#include <string>
#include <vector>

namespace qd::user {

struct SheetPage {
    // The caller's PROPSHEETPAGEW (with whatever the caller appended), its strings replaced by
    // copies of their own; the page's dialog receives its address in WM_INITDIALOG.
    std::vector<BYTE> copy;
    std::u16string templateName;
    std::u16string title;

    PROPSHEETPAGEW* Header() { return reinterpret_cast<PROPSHEETPAGEW*>(copy.data()); }
};

// The page behind a handle, or null for a handle that names none.
SheetPage* PageOf(HPROPSHEETPAGE handle);
// The page's dialog template.
std::optional<DialogTemplate> PageTemplate(SheetPage& page);
// The text of the page's tab: its title (PSP_USETITLE) or its template's caption.
std::u16string PageCaption(SheetPage& page, const DialogTemplate& dialogTemplate);
// Gives the page the tab title (PSP_USETITLE) of the text.
void SetPageTitle(HPROPSHEETPAGE handle, LPCWSTR title);
// Makes the page's dialog as a child of the sheet; null when its callback refuses
// (PSPCB_CREATE) or the dialog cannot be made.
HWND CreatePageWindow(SheetPage& page, HWND sheet);

} // namespace qd::user
