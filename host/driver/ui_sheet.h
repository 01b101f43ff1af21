// One property sheet the host's driver runs: the driver object the plug-in is handed (its
// OEMUIOBJ, first, so that the object's address is the sheet's), the sheet's heap, the
// driver's item tree followed by the plug-in's items, the parameter blocks of the plug-in's
// common-UI and sheet calls, and what the sheet works on: a copy of the DEVMODE (document
// sheet) or of the printer's settings (printer sheet).
#pragma once

#include "devmode_buffer.h"
#include "driver_items.h"

#include <prcomoem.h>

#include <string>
#include <vector>

namespace qdhost {

class PsDriverUi;

struct UiSheet {
    OEMUIOBJ driverObject = {sizeof(OEMUIOBJ), nullptr};
    PsDriverUi* driver = nullptr;
    DWORD mode = OEMCUIP_DOCPROP; // or OEMCUIP_PRNPROP
    DWORD flags = 0;
    std::u16string printerName;
    std::u16string title;     // the sheet's caption
    std::u16string treeTitle; // the tree page's tab
    HANDLE heap = nullptr;
    DevModeBuffer devmode;
    std::vector<DriverForm> forms;
    InstallableOptions options;
    DriverOwnSettings own;
    DriverItems driverItems;
    std::vector<OPTITEM> items; // the driver's items, then the plug-in's
    DWORD driverItemCount = 0;
    OEMCUIPPARAM commonUi = {};
    OEMUIPSPARAM sheetParam = {};
    COMPROPSHEETUI tree = {};

    // Whether the item is one of the sheet's driver items.
    bool IsDriverItem(const void* item) const;
    // Takes a driver item's selection into the sheet's DEVMODE or printer settings.
    void TakeItem(const OPTITEM& item);
};

// The page provider of the driver's sheet (PROPSHEETUI_INFO.lParamInit is the UiSheet): at
// INIT it builds its item tree, has the plug-in add its items (CommonUIProp) and adds the tree
// page and the plug-in's sheet call as a provider of its own.
LONG CALLBACK DriverSheetProvider(PPROPSHEETUI_INFO info, LPARAM lParam);

} // namespace qdhost
