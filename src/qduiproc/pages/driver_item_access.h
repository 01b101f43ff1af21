// How the bridge reaches the driver's items of a page context and passes one change on.
#pragma once

#include "page_context.h"

#include <compstui.h>

#include <span>

struct DriverItemAccess {
    std::span<OPTITEM> items;
    IPrintOemDriverUI* driver;
    POEMUIOBJ object;
};

// FALSE when the context reaches no block or the block has no item array.
bool ReachDriverItems(const PageContext* context, DriverItemAccess* access);
OPTITEM* FindItemByPubId(const DriverItemAccess& access, BYTE dmPubId);

// The update sequence: the item is shown and marked changed, `change` sets it, the driver
// takes it in `mode` (OEMCUIP_DOCPROP or OEMCUIP_PRNPROP), and the item is hidden again.
template <typename Change>
void UpdateDriverItem(const DriverItemAccess& access, OPTITEM& item, DWORD mode, Change change) {
    item.Flags = (item.Flags & ~OPTIF_HIDE) | OPTIF_CHANGED;
    change(item);
    if (access.driver)
        access.driver->DrvUpdateUISetting(access.object, &item, 0, mode);
    item.Flags |= OPTIF_HIDE;
}
