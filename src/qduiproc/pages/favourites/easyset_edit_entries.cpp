/*
 * Keeps the Edit dialog's list box and the working copies behind its entries in step.
 * FillEasySetEntries copies each node of the sheet's list into a zeroed LocalAlloc block and
 * stores it as the entry's item data. The lookups read the copies back by list-box index, so an
 * entry's place in the box is its place in the favourites' order. RebuildEasySetList turns the
 * entries back into the sheet's list on OK. Each copy belongs to its entry, so MoveEasySetEntry
 * detaches it before deleting the entry it leaves.
 */
#include "easyset_edit_entries.h"

#include "favourite_sheet.h"

#include <common/bounded_text.h>

#include <cstring>

namespace {

// -1 as at appends; the copy is attached only when the string went in, and a negative result tells
// the caller to free the copy itself.
int InsertEntry(HWND listBox, int at, const EasySetWorkingCopy* copy) {
    WCHAR name[kEasySetNameBytes + 1];
    FavouriteTextToWide(copy->Record.Name, kEasySetNameBytes, name, kEasySetNameBytes + 1);
    auto index = static_cast<int>(SendMessageW(listBox, LB_INSERTSTRING, static_cast<WPARAM>(at),
                                               reinterpret_cast<LPARAM>(name)));
    if (index >= 0)
        SendMessageW(listBox, LB_SETITEMDATA, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(copy));
    return index;
}

} // namespace

BOOL FillEasySetEntries(HWND listBox, const EasySetList* list) {
    const EasySetNode* current = GetCurrentEasySet(list);
    for (const EasySetNode* node = GetFirstEasySet(list); node; node = GetNextEasySet(node)) {
        // LPTR zero-fills the block, so no field starts undefined.
        auto* copy = static_cast<EasySetWorkingCopy*>(LocalAlloc(LPTR, sizeof(EasySetWorkingCopy)));
        if (!copy)
            return FALSE;
        std::memcpy(&copy->Record, &node->Record, sizeof copy->Record);
        copy->Kind = node->Kind;
        // Current marks the node the settings came from, so RebuildEasySetList can make its new
        // node current again.
        copy->Current = node == current;
        // A copy whose entry failed is freed here; copies already listed stay with their entries.
        if (InsertEntry(listBox, -1, copy) < 0) {
            LocalFree(copy);
            return FALSE;
        }
    }
    return TRUE;
}

EasySetWorkingCopy* EasySetEntryAt(HWND listBox, int index) {
    // Also rejects the -1 that LB_GETCURSEL gives with nothing selected.
    if (index < 0 || index >= EasySetEntryCount(listBox))
        return nullptr;
    LRESULT data = SendMessageW(listBox, LB_GETITEMDATA, static_cast<WPARAM>(index), 0);
    return data == LB_ERR ? nullptr : reinterpret_cast<EasySetWorkingCopy*>(data);
}

int EasySetEntryCount(HWND listBox) {
    auto count = static_cast<int>(SendMessageW(listBox, LB_GETCOUNT, 0, 0));
    // LB_ERR is negative and becomes 0, so loops over the entries then run no times.
    return count > 0 ? count : 0;
}

int SelectedEasySetEntry(HWND listBox) {
    return static_cast<int>(SendMessageW(listBox, LB_GETCURSEL, 0, 0));
}

bool EasySetNameTaken(HWND listBox, int index, const char* name, int32_t kind) {
    int count = EasySetEntryCount(listBox);
    for (int i = 0; i < count; ++i) {
        const EasySetWorkingCopy* copy = EasySetEntryAt(listBox, i);
        // Entry index is skipped so a favourite never clashes with its own name.
        if (i != index && copy && copy->Kind == kind &&
            SameBoundedText(copy->Record.Name, name, kEasySetNameBytes))
            return true;
    }
    return false;
}

void CountOtherEasySetKinds(HWND listBox, int index, DWORD* shared, DWORD* personal) {
    *shared = *personal = 0;
    int count = EasySetEntryCount(listBox);
    for (int i = 0; i < count; ++i) {
        const EasySetWorkingCopy* copy = EasySetEntryAt(listBox, i);
        if (i == index || !copy)
            continue;
        // Any kind other than shared counts as personal.
        ++*(copy->Kind == kEasySetShared ? shared : personal);
    }
}

void MoveEasySetEntry(HWND listBox, int from, int to) {
    EasySetWorkingCopy* copy = EasySetEntryAt(listBox, from);
    if (!copy)
        return;
    // The entry goes without its copy, which the dialog would free with it.
    SendMessageW(listBox, LB_SETITEMDATA, static_cast<WPARAM>(from), 0);
    SendMessageW(listBox, LB_DELETESTRING, static_cast<WPARAM>(from), 0);
    // The copy is reinserted at to with the name it has now; e.g. moving from 2 to 1 removes entry
    // 2 and inserts it before the old entry 1. On failure no entry holds the copy, so it is freed
    // here.
    int at = InsertEntry(listBox, to, copy);
    if (at < 0) {
        LocalFree(copy);
        return;
    }
    SendMessageW(listBox, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
}

void RebuildEasySetList(HWND listBox, EasySetList* list) {
    // The list is emptied first, so the sheet's favourites become exactly the entries, in box
    // order.
    ClearEasySetList(list);
    int count = EasySetEntryCount(listBox);
    for (int i = 0; i < count; ++i) {
        const EasySetWorkingCopy* copy = EasySetEntryAt(listBox, i);
        EasySetNode* node = copy ? AppendEasySet(list, &copy->Record, copy->Kind) : nullptr;
        // Only an appended node whose copy was current is selected; when the current favourite was
        // deleted, none is selected here.
        if (node && copy->Current)
            SelectEasySet(list, node);
    }
}
