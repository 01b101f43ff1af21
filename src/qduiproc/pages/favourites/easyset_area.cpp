/*
 * Runs the favourites row of a page. WM_INITDIALOG stores the page context and loads the favourite
 * list once per work area, and WM_DESTROY frees it. Choosing an entry merges that favourite into
 * copies of the public DEVMODE and settings, writes them back, pushes them to the driver and tells
 * the sheet of a change. The Save and Edit buttons run their dialogs, then align the settings'
 * favourite name and kind with the list and refresh the combo box. Applying the sheet saves the
 * list order under the printer's name.
 */
#include "easyset_area.h"

#include "easyset_dialogs.h"
#include "easyset_row.h"
#include "favourite_sheet.h"

#include "pages/driver_items.h"

#include "stores/easyset_save.h"
#include "stores/easyset_settings.h"
#include "stores/value_store.h"

#include <common/bounded_text.h>
#include <page_control_ids.h>
#include <prsht.h>

#include <cstring>

namespace {

void TellSheetChanged(HWND page) {
    SendMessageW(GetParent(page), PSM_CHANGED, reinterpret_cast<WPARAM>(page), 0);
}

void RefreshRow(HWND page) {
    FillEasySetCombo(page);
    SelectCurrentEasySetEntry(page);
    UpdateEasySetSaveButton(page);
}

void CreateSheetList(HWND page, LPARAM lParam) {
    StorePageContext(page, lParam);
    const PageContext* context = StoredPageContext(page);
    UiWorkArea* work = GetUiWorkArea(context);
    // A list already in the work area is kept, so a second initialisation does not load another
    // one.
    if (!work || work->EasySets)
        return;
    work->EasySets = LoadEasySets(GetPrinterHandle(context), GetPublicDevMode(context),
                                  GetDocSettings(context), kMakerName, GetDeviceOptions(context));
}

void FreeSheetList(HWND page) {
    UiWorkArea* work = GetUiWorkArea(StoredPageContext(page));
    if (!work)
        return;
    FreeEasySetList(work->EasySets);
    // Cleared after freeing, so CreateSheetList's check loads anew and no freed list is reached
    // through the work area.
    work->EasySets = nullptr;
}

void SaveOrder(const PageContext* context) {
    WCHAR name[kPrinterNameChars];
    SheetPrinterName(context, name);
    // Without a printer name, the order is not saved.
    if (name[0])
        SaveEasySetOrder(SheetEasySets(context), kMakerName, name);
}

// The favourite name and kind of the settings become those of the list's current favourite,
// or none without one; the sheet hears of a change.
void FollowCurrentFavourite(HWND page, const PageContext* context) {
    DocSettings* settings = GetDocSettings(context);
    if (!settings)
        return;
    const EasySetNode* current = GetCurrentEasySet(SheetEasySets(context));
    // Zero-filled so that the whole buffer, padding included, compares equal only when the names
    // match.
    char name[kEasySetNameBytes] = {};
    uint8_t kind = 0;
    if (current) {
        CopyBoundedText(name, sizeof name, current->Record.Name, kEasySetNameBytes);
        kind = static_cast<uint8_t>(current->Kind);
    }
    // When the name and kind already agree, nothing changes and the sheet is not told.
    if (std::memcmp(settings->EasySetName, name, sizeof name) == 0 && settings->EasySetKind == kind)
        return;
    std::memcpy(settings->EasySetName, name, sizeof name);
    settings->EasySetKind = kind;
    TellSheetChanged(page);
}

void AfterFavouritesDialog(HWND page, const PageContext* context) {
    FollowCurrentFavourite(page, context);
    RefreshRow(page);
}

void SaveClicked(HWND page, const PageContext* context) {
    // The settings and the row follow the list only after an accepted dialog.
    if (RunEasySetSaveDialog(page, context) == IDOK)
        AfterFavouritesDialog(page, context);
    // When the dialog leaves the Save button disabled, focus moves to the list so that it does not
    // rest on a disabled control.
    if (!IsWindowEnabled(GetDlgItem(page, IDC_EASYSET_SAVE)))
        SendMessageW(page, WM_NEXTDLGCTL,
                     reinterpret_cast<WPARAM>(GetDlgItem(page, IDC_EASYSET_LIST)), TRUE);
}

void EditClicked(HWND page, const PageContext* context) {
    if (RunEasySetEditDialog(page, context) != IDOK)
        return;
    // The current favourite is refreshed from the sheet's present DEVMODE, settings, options and
    // printer before the row follows it.
    RefreshCurrentEasySet(SheetEasySets(context), GetPublicDevMode(context),
                          GetDocSettings(context), GetDeviceOptions(context),
                          GetPrinterHandle(context));
    AfterFavouritesDialog(page, context);
}

// The public DEVMODE and the settings become what the current favourite makes of them. The
// copies have room for a whole DEVMODE, which the merge writes, even when the sheet's own is
// an older, shorter one.
void ApplyCurrentFavourite(HWND page, const PageContext* context, const EasySetNode* node) {
    DEVMODEW* devmode = GetPublicDevMode(context);
    DocSettings* settings = GetDocSettings(context);
    if (!devmode || !settings)
        return;
    // A dmSize below sizeof(DEVMODEW) is raised to that size; a larger one, with private data
    // after the public part, is kept.
    SIZE_T room = devmode->dmSize > sizeof(DEVMODEW) ? devmode->dmSize : sizeof(DEVMODEW);
    auto* devmodeCopy = static_cast<DEVMODEW*>(LocalAlloc(LPTR, room));
    auto* settingsCopy = static_cast<DocSettings*>(LocalAlloc(LPTR, sizeof(DocSettings)));
    if (devmodeCopy && settingsCopy) {
        ApplyEasySetToSettings(node, GetPrinterHandle(context), devmode, settings, devmodeCopy,
                               settingsCopy, GetDeviceOptions(context));
        // Only dmSize bytes are copied back, so the sheet's own buffer is never written past its
        // own size.
        std::memcpy(devmode, devmodeCopy, devmode->dmSize);
        std::memcpy(settings, settingsCopy, sizeof *settings);
        // Pushing after the copy-back makes the driver's hidden items carry the favourite's
        // values.
        PushSettingsToDriver(page, context);
        TellSheetChanged(page);
    }
    LocalFree(devmodeCopy);
    LocalFree(settingsCopy);
}

BOOL Notified(HWND page, const NMHDR* notice) {
    const PageContext* context = StoredPageContext(page);
    if (!context)
        return FALSE;
    if (notice->code == static_cast<UINT>(PSN_SETACTIVE))
        RefreshRow(page);
    else if (notice->code == static_cast<UINT>(PSN_APPLY))
        SaveOrder(context);
    return FALSE;
}

BOOL Command(HWND page, WORD control, WORD code) {
    const PageContext* context = StoredPageContext(page);
    if (!context)
        return FALSE;
    switch (control) {
    case IDC_EASYSET_LIST:
        // Only a selection change applies a favourite; other list notifications return FALSE.
        if (code != CBN_SELCHANGE)
            return FALSE;
        ApplyEasySet(page, context);
        return TRUE;
    case IDC_EASYSET_SAVE:
        SaveClicked(page, context);
        return TRUE;
    case IDC_EASYSET_EDIT:
        EditClicked(page, context);
        return TRUE;
    }
    return FALSE;
}

} // namespace

void ApplyEasySet(HWND page, const PageContext* context) {
    auto index = SendDlgItemMessageW(page, IDC_EASYSET_LIST, CB_GETCURSEL, 0, 0);
    if (const EasySetNode* node =
            SelectEasySetByIndex(SheetEasySets(context), static_cast<DWORD>(index)))
        ApplyCurrentFavourite(page, context, node);
    // A PSN_SETACTIVE sent to the page itself reuses Notified's refresh of the combo box, its
    // selection and the Save button.
    PSHNOTIFY notice = {{nullptr, 0, static_cast<UINT>(PSN_SETACTIVE)}, 0};
    SendMessageW(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notice));
    InvalidateRect(page, nullptr, TRUE);
}

INT_PTR EasySetAreaProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        CreateSheetList(page, lParam);
        return FALSE;
    case WM_DESTROY:
        FreeSheetList(page);
        return FALSE;
    case WM_DRAWITEM:
        // Only the favourites list is drawn by this handler.
        if (wParam != IDC_EASYSET_LIST)
            return FALSE;
        DrawEasySetComboItem(page, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_NOTIFY:
        return Notified(page, reinterpret_cast<const NMHDR*>(lParam));
    case WM_COMMAND:
        return Command(page, LOWORD(wParam), HIWORD(wParam));
    }
    return FALSE;
}
