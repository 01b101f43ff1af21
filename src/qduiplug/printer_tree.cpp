// The printer tree: the driver's installable-option items that the Configure page shows
// instead are hidden, the paper-source item is watched, and the tree's callback writes the
// printer data values when the sheet is applied.
#include "common_ui_items.h"
#include "common_ui_prop.h"
#include "module_state.h"
#include "printer_values.h"

#include "common/installable_options.h"
#include "common/os_version_class.h"
#include "common/picture_library_ids.h"
#include "common/sibling_file.h"

#include <ps_driver_features.h>

#include <cstring>

namespace {

// Names loaded from the image library are cut to 32 characters; the buffers hold one more for the
// terminator that LoadStringW always writes.
constexpr int kItemNameChars = 32;
// The driver's string resource naming a Level-1 item of the printer tree that is hidden.
constexpr ULONG_PTR kHiddenPrinterName = 407;

// What the printer tree's callback keeps (pOEMUserData): the driver interface, then two
// fields nothing reads.
struct PrinterCallbackContext {
    // Copied from the block when the tree is built and may be null; WriteAppliedValues writes the
    // Finisher and PaperSources values only when it is set.
    IPrintOemDriverUI* DriverUi;
    void* Reserved[2];
};

// Item names read from the image library's string resources; a name is left empty when the library
// or its string is missing, and an empty name matches no item.
struct ItemNames {
    WCHAR watched[kItemNameChars + 1];
    WCHAR memory[kItemNameChars + 1];
    WCHAR duplexUnit[kItemNameChars + 1];
    WCHAR hardDisk[kItemNameChars + 1];
};

// The name is cleared first, so a library that failed to load or a string that cannot be read
// leaves an empty name rather than stale bytes.
void LoadName(HMODULE images, UINT id, WCHAR (&name)[kItemNameChars + 1]) {
    name[0] = 0;
    if (images)
        LoadStringW(images, id, name, kItemNameChars + 1);
}

// An OPTITEM's pName may carry a resource id instead of a pointer; only a non-null value above the
// resource-id range is read as text.
bool IsTextName(LPCWSTR name) {
    return name && !IS_INTRESOURCE(name);
}

// Whether the item's text name begins with the pattern; an empty pattern matches nothing.
bool NameBeginsWith(const OPTITEM& item, LPCWSTR pattern) {
    // Compares the pattern's characters one by one and stops at the first difference. A shorter
    // item name stops at its terminator, which never equals a pattern character. For example,
    // pattern "Finisher" matches "Finisher" and "FinisherUnit" but not "Finish".
    if (!IsTextName(item.pName) || !pattern[0] || !item.pName[0])
        return false;
    size_t length = static_cast<size_t>(lstrlenW(pattern));
    for (size_t i = 0; i < length; ++i)
        if (item.pName[i] != pattern[i])
            return false;
    return true;
}

// Level-1 items are hidden only by the resource id kHiddenPrinterName, Level-2 items by name
// prefix, and items of any other level never.
bool HidesPrinterItem(const OPTITEM& item, const ItemNames& names) {
    if (item.Level == 1)
        return IS_INTRESOURCE(item.pName) &&
               reinterpret_cast<ULONG_PTR>(item.pName) == kHiddenPrinterName;
    if (item.Level != 2)
        return false;
    // The four loaded names may be empty, so without the image library only the fixed patterns
    // hide anything.
    const LPCWSTR patterns[] = {names.memory,     u"PrnModel",   u"PaperSources", u"Finisher",
                                u"PunchUnit",     u"PunchHole",  u"MailBinKit",   u"SaddleKit",
                                names.duplexUnit, names.hardDisk};
    for (LPCWSTR pattern : patterns)
        if (NameBeginsWith(item, pattern))
            return true;
    return false;
}

// Reads the driver's PaperSources keyword and maps it through PaperSourceClassOf to a class from 1
// to 3, or 0 for an unknown keyword.
DWORD DriverPaperSourceClass(IPrintOemDriverUI* driver, PVOID context) {
    char answer[kDriverSettingBytes];
    ReadDriverSetting(context, driver, kFeaturePaperSources, answer);
    return PaperSourceClassOf(answer);
}

// "PaperSources" is created from the driver's setting when the printer has none yet.
void CreatePaperSources(POEMCUIPPARAM param, IPrintOemDriverUI* driver) {
    // The value is read only to test whether it is there. A value that exists is kept, so a choice
    // made through the watched item is not replaced by the driver's setting.
    DWORD existing = 0;
    if (!driver ||
        GetPrinterBinary(param->hPrinter, kValuePaperSources, &existing, sizeof existing))
        return;
    DWORD sourceClass = DriverPaperSourceClass(driver, param->poemuiobj);
    SetPrinterBinary(param->hPrinter, kValuePaperSources, &sourceClass, sizeof sourceClass);
}

void MarkDriverItems(POEMCUIPPARAM param, const ItemNames& names) {
    // Hiding applies only when the OS class is NT 4.0 or later; the watched item is marked either
    // way.
    bool hide = GetOsVersionClass() >= kOsNt4;
    // A null item array gives no passes, whatever the count says.
    for (DWORD i = 0; param->pDrvOptItems && i < param->cDrvOptItems; ++i) {
        OPTITEM& item = param->pDrvOptItems[i];
        // The flag and the DMPubID are what PrinterTreeCallback checks to recognise this item on a
        // selection change or push button. An item can be both marked and hidden.
        if (item.Level == 2 && NameBeginsWith(item, names.watched)) {
            item.Flags |= OPTIF_CALLBACK;
            item.DMPubID = kWatchedItemId;
        }
        if (hide && HidesPrinterItem(item, names))
            item.Flags |= OPTIF_HIDE;
    }
}

// The values an apply writes; those that follow the driver's settings only with its interface,
// those of the Settings page only on the pages' own calls.
void WriteAppliedValues(PCPSUICBPARAM callback, POEMCUIPPARAM param) {
    // Collate is always written as 1 on apply. Finisher is 1 when the driver's setting differs
    // from kOptionNone and 0 when it equals it. PaperSources is overwritten with the driver's
    // class, replacing any value the watched item stored.
    HANDLE printer = param->hPrinter;
    SetPrinterDword(printer, kValueCollate, 1);
    auto* context = static_cast<PrinterCallbackContext*>(param->pOEMUserData);
    if (IPrintOemDriverUI* driver = context ? context->DriverUi : nullptr) {
        char finisher[kDriverSettingBytes];
        ReadDriverSetting(param->poemuiobj, driver, kFeatureFinisher, finisher);
        SetPrinterDword(printer, kValueFinisher, std::strcmp(finisher, kOptionNone) != 0);
        SetPrinterDword(printer, kValuePaperSources,
                        DriverPaperSourceClass(driver, param->poemuiobj));
    }
    // The two Settings-page values are written only when the pages' callback block carries
    // InstalledOptions.
    const PageCallbackBlock* pages = PagesCallbackBlock(callback);
    ReportSheetResult(pages);
    if (pages && pages->InstalledOptions) {
        WriteAutoFitMsg(pages->InstalledOptions, printer);
        WriteUseServerPaper(pages->InstalledOptions, printer);
    }
}

} // namespace

// Without an OEM item array, the count is zeroed and nothing else is done: no callback, no
// context, no PaperSources value.
HRESULT BuildPrinterTreeItems(POEMCUIPPARAM param, PageDataBlock* block) {
    if (!param->pOEMOptItems) {
        param->cOEMOptItems = 0;
        return S_OK;
    }
    IPrintOemDriverUI* driver = block ? block->DriverUi : nullptr;
    HMODULE images = LoadPluginSibling(kImageLibraryName);
    ItemNames names;
    LoadName(images, IDS_QDIMG_DRIVER_CALLBACK_ITEM, names.watched);
    LoadName(images, IDS_QDIMG_DRIVER_MEMORY_ITEM, names.memory);
    LoadName(images, IDS_QDIMG_DRIVER_DUPLEX_UNIT_ITEM, names.duplexUnit);
    LoadName(images, IDS_QDIMG_DRIVER_HARD_DISK_ITEM, names.hardDisk);
    // PaperSources is created before the items are marked, so the printer has a value before the
    // user first selects the watched item.
    CreatePaperSources(param, driver);
    MarkDriverItems(param, names);
    param->OEMCUIPCallback = PrinterTreeCallback;
    // The context is zeroed from the sheet's OEM heap. If allocation fails, pOEMUserData is null,
    // and an apply then skips the values that need the driver interface.
    auto* context = static_cast<PrinterCallbackContext*>(
        HeapAlloc(param->hOEMHeap, HEAP_ZERO_MEMORY, sizeof(PrinterCallbackContext)));
    if (context)
        context->DriverUi = driver;
    param->pOEMUserData = context;
    InitOptItems(param->pOEMOptItems, param->cOEMOptItems);
    // The names were copied into ItemNames by LoadStringW, so the library can be freed here.
    if (images)
        FreeLibrary(images);
    return S_OK;
}

// Null arguments answer CPSUICB_ACTION_NONE for every reason.
LONG APIENTRY PrinterTreeCallback(PCPSUICBPARAM callback, POEMCUIPPARAM param) {
    if (!callback || !param)
        return CPSUICB_ACTION_NONE;
    switch (callback->Reason) {
    case CPSUICB_REASON_OPTITEM_SETFOCUS:
        // Only on NT 4.0 does gaining focus report the items as changed.
        return GetOsVersionClass() == kOsNt4 ? CPSUICB_ACTION_OPTIF_CHANGED : CPSUICB_ACTION_NONE;
    case CPSUICB_REASON_SEL_CHANGED:
    case CPSUICB_REASON_PUSHBUTTON:
        if (!callback->pCurItem || callback->pCurItem->DMPubID != kWatchedItemId)
            return CPSUICB_ACTION_NONE;
        // The item's Sel becomes the value itself; for example, Sel 2 stores PaperSources 2. It is
        // stored as REG_DWORD here but as REG_BINARY by CreatePaperSources, and ReadPrinterDword
        // reads either type.
        SetPrinterDword(param->hPrinter, kValuePaperSources,
                        static_cast<DWORD>(callback->pCurItem->Sel));
        return CPSUICB_ACTION_REINIT_ITEMS;
    case CPSUICB_REASON_APPLYNOW:
        WriteAppliedValues(callback, param);
        return CPSUICB_ACTION_NONE;
    case CPSUICB_REASON_SETACTIVE:
        // Each time the page becomes active, the items are reported as changed.
        return CPSUICB_ACTION_OPTIF_CHANGED;
    }
    return CPSUICB_ACTION_NONE;
}
