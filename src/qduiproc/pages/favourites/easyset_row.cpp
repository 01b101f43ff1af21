/*
 * Fills and reads the page's favourites combo from the sheet's list: each entry's item data is its
 * node pointer, and 0 marks the single untitled entry. FillEasySetCombo empties the combo and
 * lists the nodes; SelectCurrentEasySetEntry must come after it to select the current favourite or
 * add the untitled entry, and UpdateEasySetSaveButton reads that selection. Drawing checks each
 * entry's data against the live list before using it as a node.
 */
#include "easyset_row.h"

#include "favourite_item.h"
#include "favourite_sheet.h"

#include "pages/owner_draw_items.h"

#include "settings/text_tables.h"

#include <page_control_ids.h>

namespace {

// Bounds the text read back for drawing; an entry whose text does not fit is drawn with empty
// text.
constexpr int kEntryChars = 128;

HWND Combo(HWND page) {
    return GetDlgItem(page, IDC_EASYSET_LIST);
}

LRESULT EntryData(HWND combo, int index) {
    return SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(index), 0);
}

int AddEntry(HWND combo, const WCHAR* text, LPARAM data) {
    auto at =
        static_cast<int>(SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
    if (at >= 0)
        SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(at), data);
    return at;
}

// The node behind an entry's data when it is one of the list's; the combo of a page that
// another page's dialog left behind may still hold nodes that are gone.
const EasySetNode* NodeOfList(const EasySetList* list, ULONG_PTR data) {
    for (const EasySetNode* node = GetFirstEasySet(list); node; node = GetNextEasySet(node))
        if (reinterpret_cast<ULONG_PTR>(node) == data)
            return node;
    return nullptr;
}

bool UntitledSelected(HWND combo) {
    auto selected = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
    // Data 0 marks the untitled entry; no selection counts as not untitled.
    return selected >= 0 && EntryData(combo, selected) == 0;
}

bool RoomForAnother(const PageContext* context) {
    const EasySetList* list = SheetEasySets(context);
    // An administrator is limited by the total of all favourites, anyone else only by the count of
    // personal ones.
    if (MayWriteSharedFavourites(context))
        return CountEasySets(list) < kMaxFavourites;
    return CountPersonalEasySets(list) < kMaxPersonalFavourites;
}

} // namespace

void FillEasySetCombo(HWND page) {
    HWND combo = Combo(page);
    // Emptying also removes the untitled entry, so SelectCurrentEasySetEntry adds it again when
    // needed.
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    const EasySetList* list = SheetEasySets(StoredPageContext(page));
    for (const EasySetNode* node = GetFirstEasySet(list); node; node = GetNextEasySet(node)) {
        WCHAR name[kEasySetNameBytes + 1];
        FavouriteTextToWide(node->Record.Name, kEasySetNameBytes, name, kEasySetNameBytes + 1);
        AddEntry(combo, name, reinterpret_cast<LPARAM>(node));
    }
}

void SelectCurrentEasySetEntry(HWND page) {
    HWND combo = Combo(page);
    auto current =
        reinterpret_cast<LRESULT>(GetCurrentEasySet(SheetEasySets(StoredPageContext(page))));
    auto count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    int untitled = -1;
    for (int i = 0; i < count; ++i) {
        LRESULT data = EntryData(combo, i);
        // With no current favourite, current is 0; the check keeps it from matching the untitled
        // entry's data 0.
        if (current && data == current) {
            SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
            return;
        }
        if (data == 0)
            untitled = i;
    }
    // The untitled entry is added only once; later calls find and reuse it.
    if (untitled < 0)
        untitled = AddEntry(combo, NoMatchEasySetText, 0);
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(untitled), 0);
}

void UpdateEasySetSaveButton(HWND page) {
    bool enable = UntitledSelected(Combo(page)) && RoomForAnother(StoredPageContext(page));
    EnableWindow(GetDlgItem(page, IDC_EASYSET_SAVE), enable);
}

void DrawEasySetComboItem(HWND page, const DRAWITEMSTRUCT* item) {
    // A focus change only draws the focus rectangle.
    if (item->itemAction & ODA_FOCUS) {
        DrawItemFocus(item, 0);
        return;
    }
    if (item->itemID == static_cast<UINT>(-1) ||
        !(item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)))
        return;
    WCHAR text[kEntryChars] = {};
    HWND combo = item->hwndItem;
    auto length = SendMessageW(combo, CB_GETLBTEXTLEN, item->itemID, 0);
    // CB_ERR or a text too long leaves the buffer empty, so it is never overrun.
    if (length >= 0 && length < kEntryChars)
        SendMessageW(combo, CB_GETLBTEXT, item->itemID, reinterpret_cast<LPARAM>(text));
    const EasySetNode* node =
        NodeOfList(SheetEasySets(PageContextFromWindow(page)), item->itemData);
    DrawFavouriteItem(item, node && node->Kind == kEasySetShared, text, true);
}
