/*
 * Implements the bridge's item lookups and setters. ReachDriverItems gathers the item array, the
 * driver interface and the UI object from the context's block. Each setter finds its item by
 * DMPubID or by name and hands a change to UpdateDriverItem in document mode. Names and option
 * data are compared by SameItemData, which treats values below 0x10000 as resource ids.
 */
#include "driver_items.h"

#include "driver_item_access.h"

namespace {

bool IsResourceId(LPCWSTR data) {
    return reinterpret_cast<ULONG_PTR>(data) < 0x10000;
}

template <typename Change>
void UpdateItemWithPubId(const PageContext* context, BYTE dmPubId, Change change) {
    DriverItemAccess access;
    if (!ReachDriverItems(context, &access))
        return;
    if (OPTITEM* item = FindItemByPubId(access, dmPubId))
        UpdateDriverItem(access, *item, OEMCUIP_DOCPROP, change);
}

} // namespace

bool ReachDriverItems(const PageContext* context, DriverItemAccess* access) {
    PageDataBlock* block = GetPageDataBlock(context);
    POEMCUIPPARAM common = block ? block->CommonUiParam : nullptr;
    if (!common || !common->pDrvOptItems)
        return false;
    access->items = std::span<OPTITEM>(common->pDrvOptItems, common->cDrvOptItems);
    access->driver = block->DriverUi;
    // The sheet parameter's UI object is used when there is one; otherwise the common-UI
    // parameter's object is used.
    access->object = block->SheetParam ? block->SheetParam->poemuiobj : common->poemuiobj;
    return true;
}

OPTITEM* FindItemByPubId(const DriverItemAccess& access, BYTE dmPubId) {
    // Returns the first match, so any later item with the same DMPubID is never updated through
    // the setters.
    for (OPTITEM& item : access.items)
        if (item.DMPubID == dmPubId)
            return &item;
    return nullptr;
}

bool SameItemData(LPCWSTR a, LPCWSTR b) {
    // An id never matches a text, so a text pointer is never read as an id and an id is never
    // dereferenced as text.
    if (IsResourceId(a) != IsResourceId(b))
        return false;
    if (IsResourceId(a))
        return LOWORD(reinterpret_cast<ULONG_PTR>(a)) == LOWORD(reinterpret_cast<ULONG_PTR>(b));
    while (*a && *a == *b)
        ++a, ++b;
    return *a == *b;
}

int FindOptParamIndex(const OPTITEM& item, LPCWSTR data) {
    // An item without an option list has no index to find.
    if (!item.pOptType || !item.pOptType->pOptParam)
        return -1;
    for (WORD i = 0; i < item.pOptType->Count; ++i)
        if (SameItemData(item.pOptType->pOptParam[i].pData, data))
            return i;
    return -1;
}

void SetDriverItemSel(const PageContext* context, BYTE dmPubId, LONG selection) {
    UpdateItemWithPubId(context, dmPubId, [&](OPTITEM& item) { item.Sel = selection; });
}

void SelectDriverItemOption(const PageContext* context, BYTE dmPubId, LPCWSTR data) {
    UpdateItemWithPubId(context, dmPubId, [&](OPTITEM& item) {
        int index = FindOptParamIndex(item, data);
        // Data that is not among the options falls back to the first option.
        item.Sel = index < 0 ? 0 : index;
    });
}

void SetDriverItemSelByName(const PageContext* context, LPCWSTR name, LONG selection) {
    DriverItemAccess access;
    if (!ReachDriverItems(context, &access))
        return;
    for (OPTITEM& item : access.items)
        if (SameItemData(item.pName, name)) {
            UpdateDriverItem(access, item, OEMCUIP_DOCPROP,
                             [&](OPTITEM& found) { found.Sel = selection; });
            return;
        }
}

void SelectDriverItemLast(const PageContext* context, BYTE dmPubId) {
    UpdateItemWithPubId(context, dmPubId, [](OPTITEM& item) {
        // With no options the selection is kept, but the item still goes through the update
        // sequence.
        if (item.pOptType && item.pOptType->Count > 0)
            item.Sel = item.pOptType->Count - 1;
    });
}

void SetDriverItemChecked(const PageContext* context, BYTE dmPubId, BOOL checked) {
    UpdateItemWithPubId(context, dmPubId, [&](OPTITEM& item) {
        item.Flags = checked ? item.Flags | OPTIF_ECB_CHECKED : item.Flags & ~OPTIF_ECB_CHECKED;
    });
}
