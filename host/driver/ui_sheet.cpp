/*
 * Runs the driver's property sheet through the common property sheet UI. DriverSheetProvider, at
 * INIT, builds the driver's items, lets the plug-in append its own through two CommonUIProp calls,
 * adds the tree page and adds the plug-in's own sheet call as a nested provider. The tree page,
 * commonUi and sheetParam all hold pointers into the UiSheet and into its items vector, so the
 * sheet must outlive the pages and items keeps its size once the tree page takes it. On apply,
 * DriverTreeCallback copies the driver's items back into the sheet's DEVMODE or printer settings
 * before the plug-in's callback runs.
 */
#include "ui_sheet.h"

#include "driver_ui.h"

#include "common/os_version_class.h"

namespace qdhost {
namespace {

// The plug-in's own sheet call (DocumentPropertySheets or DevicePropertySheets), as a page
// provider of its own under the driver's; its OEMUIPSPARAM (lParamInit) names the sheet.
LONG CALLBACK PluginSheetProvider(PPROPSHEETUI_INFO info, LPARAM lParam) {
    auto* param = reinterpret_cast<OEMUIPSPARAM*>(info->lParamInit);
    // AddPluginProvider stored the UiSheet in pOemEntry, which is how this provider finds its
    // sheet.
    auto* sheet = static_cast<UiSheet*>(param->pOemEntry);
    IPrintOemUI* plugin = sheet->driver->plugin();
    HRESULT result = sheet->mode == OEMCUIP_DOCPROP ? plugin->DocumentPropertySheets(info, lParam)
                                                    : plugin->DevicePropertySheets(info, lParam);
    // A failed HRESULT becomes -1, the provider's failure; any success becomes 1.
    return SUCCEEDED(result) ? 1 : -1;
}

// The tree page's callback: on apply the driver takes its items back first; every call then
// goes on to the plug-in's callback, with the driver's own data.
LONG APIENTRY DriverTreeCallback(PCPSUICBPARAM callback) {
    auto* sheet = reinterpret_cast<UiSheet*>(callback->UserData);
    // Only the first driverItemCount entries are driver items; the plug-in's items behind them are
    // left to its own callback.
    if (callback->Reason == CPSUICB_REASON_APPLYNOW)
        for (DWORD i = 0; i < sheet->driverItemCount; ++i)
            sheet->TakeItem(sheet->items[i]);
    if (!sheet->commonUi.OEMCUIPCallback)
        return CPSUICB_ACTION_NONE;
    return sheet->commonUi.OEMCUIPCallback(callback, &sheet->commonUi);
}

// The members the plug-in's two parameter blocks share, for the sheet.
template <typename Param> void FillSheetMembers(Param& param, UiSheet& sheet) {
    bool document = sheet.mode == OEMCUIP_DOCPROP;
    param = {};
    param.cbSize = sizeof param;
    param.poemuiobj = &sheet.driverObject;
    param.hPrinter = sheet.driver->printer();
    param.pPrinterName = sheet.printerName.data();
    param.hModule = sheet.driver->module().handle();
    param.hOEMHeap = sheet.heap;
    // The printer sheet has no DEVMODE, so both DEVMODE parts stay null there.
    param.pPublicDM = document ? sheet.devmode.publicPart() : nullptr;
    param.pOEMDM = document ? sheet.devmode.privatePart() : nullptr;
    param.dwFlags = sheet.flags;
}

void BuildDriverItems(UiSheet& sheet) {
    if (sheet.mode == OEMCUIP_DOCPROP)
        BuildDocumentItems(sheet.driverItems, *sheet.devmode.publicPart(), sheet.forms, sheet.own,
                           GetOsVersionClass() == kOsNt4);
    else
        BuildPrinterItems(sheet.driverItems, sheet.options, sheet.own);
    sheet.driverItemCount = static_cast<DWORD>(sheet.driverItems.items.size());
}

// The plug-in is asked how many items it adds, then given room for them behind the driver's.
void AddPluginItems(UiSheet& sheet) {
    IPrintOemUI* plugin = sheet.driver->plugin();
    OEMCUIPPARAM& param = sheet.commonUi;
    FillSheetMembers(param, sheet);
    param.pDrvOptItems = sheet.driverItems.items.data();
    param.cDrvOptItems = sheet.driverItemCount;
    // In the first call no room is given for the plug-in's items, so it only reports their count;
    // a failure leaves the sheet with the driver's items alone.
    DWORD pluginItems =
        SUCCEEDED(plugin->CommonUIProp(sheet.mode, &param)) ? param.cOEMOptItems : 0;
    sheet.items = sheet.driverItems.items;
    // The driver's items are copied and followed by zeroed slots; for 10 driver items and 3 of the
    // plug-in's, items has 13 entries and the plug-in's start at index 10.
    sheet.items.resize(sheet.driverItemCount + pluginItems, OPTITEM{});
    param.pDrvOptItems = sheet.items.data();
    param.pOEMOptItems = sheet.items.data() + sheet.driverItemCount;
    param.cOEMOptItems = pluginItems;
    // Both pointers now point into items, so the plug-in fills its slots in the array the tree
    // page shows; this call's result is not checked.
    plugin->CommonUIProp(sheet.mode, &param);
}

void AddTreePage(UiSheet& sheet, PPROPSHEETUI_INFO info) {
    COMPROPSHEETUI& tree = sheet.tree;
    tree = {};
    tree.cbSize = sizeof tree;
    tree.pCallerName = sheet.title.data();
    tree.UserData = reinterpret_cast<ULONG_PTR>(&sheet);
    tree.pfnCallBack = DriverTreeCallback;
    tree.pOptItem = sheet.items.data();
    tree.cOptItem = static_cast<WORD>(sheet.items.size());
    tree.pOptItemName = sheet.treeTitle.data();
    info->pfnComPropSheet(info->hComPropSheet, CPSFUNC_ADD_PCOMPROPSHEETUIW,
                          reinterpret_cast<LPARAM>(&tree), 0);
}

void AddPluginProvider(UiSheet& sheet, PPROPSHEETUI_INFO info) {
    OEMUIPSPARAM& param = sheet.sheetParam;
    FillSheetMembers(param, sheet);
    param.pOemEntry = &sheet;
    info->pfnComPropSheet(info->hComPropSheet, CPSFUNC_ADD_PFNPROPSHEETUIW,
                          reinterpret_cast<LPARAM>(PluginSheetProvider),
                          reinterpret_cast<LPARAM>(&param));
}

} // namespace

// True only for an address that falls inside the driver's part of items and on an item's start: a
// pointer into the middle of an item, or to a plug-in item, is false.
bool UiSheet::IsDriverItem(const void* item) const {
    auto* first = items.data();
    return item >= first && item < first + driverItemCount &&
           (static_cast<const BYTE*>(item) - reinterpret_cast<const BYTE*>(first)) %
                   sizeof(OPTITEM) ==
               0;
}

void UiSheet::TakeItem(const OPTITEM& item) {
    if (mode == OEMCUIP_DOCPROP)
        TakeDocumentItem(item, *devmode.publicPart(), forms, own);
    else
        TakePrinterItem(item, options, own);
}

LONG CALLBACK DriverSheetProvider(PPROPSHEETUI_INFO info, LPARAM lParam) {
    auto* sheet = reinterpret_cast<UiSheet*>(info->lParamInit);
    switch (info->Reason) {
    case PROPSHEETUI_REASON_INIT:
        BuildDriverItems(*sheet);
        AddPluginItems(*sheet);
        AddTreePage(*sheet, info);
        AddPluginProvider(*sheet, info);
        // INIT answers success only after the tree page and the plug-in's provider are added.
        info->Result = 1;
        return 1;
    case PROPSHEETUI_REASON_GET_INFO_HEADER:
        reinterpret_cast<PROPSHEETUI_INFO_HEADER*>(lParam)->pTitle = sheet->title.data();
        return 1;
    case PROPSHEETUI_REASON_SET_RESULT:
        // The sheet's final result is passed on as the provider's result.
        info->Result = static_cast<ULONG_PTR>(reinterpret_cast<SETRESULT_INFO*>(lParam)->Result);
        return 1;
    }
    // Every other reason is answered with success and changes nothing.
    return 1;
}

} // namespace qdhost
