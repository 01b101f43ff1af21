/*
 * Turns a page context's lParam into the plug-in's page data. Byte 0 must be the host marker and
 * byte 1 names the kind: a document PageDataBlock, or a printer DevicePageContext whose Block
 * points back to the shared block. Every accessor goes through MarkedPageData, so unmarked data
 * answers none. The settings, devmode and printer come from the block's sheet and common UI
 * parameters. A window with no stored context yet gets one process-wide zeroed placeholder
 * instead.
 */
#include "page_context.h"

#include <common/doc_settings_defaults.h>
#include <common/installable_options.h>

#include <cstring>

namespace {

// The placeholder: a version-3 page whose page data is a zeroed block as large as the
// largest page data.
struct PlaceholderContext {
    PageContext page;
    // It is sized for the larger of the two page-data layouts and 8-aligned, so a cast to either
    // layout stays inside this zeroed storage.
    alignas(
        8) BYTE data[sizeof(PageDataBlock) > sizeof(DevicePageContext) ? sizeof(PageDataBlock)
                                                                       : sizeof(DevicePageContext)];
};

PlaceholderContext Placeholder;

// The page data when a plug-in marked it with a kind the pages know; none otherwise.
const BYTE* MarkedPageData(const PageContext* context) {
    if (!context || !context->lParam)
        return nullptr;
    auto* data = reinterpret_cast<const BYTE*>(context->lParam);
    // Byte 0 separates plug-in page data from any other lParam; the kind in byte 1 is read only
    // after the marker matched.
    if (data[0] != kPageDataHostMarker)
        return nullptr;
    if (data[1] != kPageDataDocument && data[1] != kPageDataDevice)
        return nullptr;
    return data;
}

POEMUIPSPARAM SheetParamOf(const PageContext* context) {
    PageDataBlock* block = GetPageDataBlock(context);
    return block ? block->SheetParam : nullptr;
}

POEMCUIPPARAM CommonUiParamOf(const PageContext* context) {
    PageDataBlock* block = GetPageDataBlock(context);
    return block ? block->CommonUiParam : nullptr;
}

bool HoldsSettingsRecord(const DocSettings& record) {
    return std::memcmp(record.Signature, kDocSettingsSignature, sizeof record.Signature) == 0;
}

} // namespace

uint8_t PageContextKind(const PageContext* context) {
    const BYTE* data = MarkedPageData(context);
    // Missing or unmarked data counts as a document page, so a caller that only branches on the
    // kind takes the document path.
    return data ? data[1] : kPageDataDocument;
}

PageDataBlock* GetPageDataBlock(const PageContext* context) {
    const BYTE* data = MarkedPageData(context);
    if (!data)
        return nullptr;
    if (data[1] == kPageDataDocument)
        return reinterpret_cast<PageDataBlock*>(context->lParam);
    return reinterpret_cast<DevicePageContext*>(context->lParam)->Block;
}

DevicePageContext* GetDevicePageContext(const PageContext* context) {
    const BYTE* data = MarkedPageData(context);
    if (!data || data[1] != kPageDataDevice)
        return nullptr;
    return reinterpret_cast<DevicePageContext*>(context->lParam);
}

DocSettings* GetDocSettings(const PageContext* context) {
    POEMUIPSPARAM sheet = SheetParamOf(context);
    return sheet ? static_cast<DocSettings*>(sheet->pOEMDM) : nullptr;
}

DEVMODEW* GetPublicDevMode(const PageContext* context) {
    POEMCUIPPARAM common = CommonUiParamOf(context);
    return common ? common->pPublicDM : nullptr;
}

HANDLE GetPrinterHandle(const PageContext* context) {
    if (!context)
        return INVALID_HANDLE_VALUE;
    if (DevicePageContext* device = GetDevicePageContext(context))
        return device->Printer;
    POEMUIPSPARAM sheet = SheetParamOf(context);
    return sheet ? sheet->hPrinter : nullptr;
}

DWORD GetSheetFlags(const PageContext* context) {
    POEMUIPSPARAM sheet = SheetParamOf(context);
    return sheet ? sheet->dwFlags : 0;
}

BOOL CanEditSettings(const PageContext* context) {
    // The flag test uses the raw bit 0 alongside DM_NOPERMISSION; with no sheet the flags are 0,
    // so editing is allowed.
    return (GetSheetFlags(context) & (DM_NOPERMISSION | 0x01)) == 0;
}

UiWorkArea* GetUiWorkArea(const PageContext* context) {
    // A printer page keeps its own work area; a document page's work area lives in the block
    // itself.
    if (DevicePageContext* device = GetDevicePageContext(context))
        return &device->WorkArea;
    const BYTE* data = MarkedPageData(context);
    return data ? &reinterpret_cast<PageDataBlock*>(context->lParam)->WorkArea : nullptr;
}

DocSettings* GetScratchSettings(const PageContext* context) {
    PageDataBlock* block = GetPageDataBlock(context);
    return block ? &block->ScratchSettings : nullptr;
}

DocSettings* GetDefaultDocSettings(const PageContext* context) {
    PageDataBlock* block = GetPageDataBlock(context);
    if (!block)
        return nullptr;
    DocSettings& defaults = block->DefaultSettings;
    // A record whose Signature differs from kDocSettingsSignature is refilled from the defaults,
    // with its binding corner chosen by orientation and font download off. A record that matches
    // is returned untouched.
    if (!HoldsSettingsRecord(defaults)) {
        InitDocSettingsDefaults(&defaults);
        defaults.BindingCorner = defaults.Orientation == kOrientationPortrait ? 0 : 2;
        defaults.FontDownload = 0;
    }
    return &defaults;
}

DeviceOptions* GetDeviceOptions(const PageContext* context) {
    if (DevicePageContext* device = GetDevicePageContext(context))
        return &device->InstalledOptions;
    const BYTE* data = MarkedPageData(context);
    return data ? &reinterpret_cast<PageDataBlock*>(context->lParam)->InstalledOptions : nullptr;
}

UserInfoBlock* GetUserInfoBlock(const PageContext* context) {
    DevicePageContext* device = GetDevicePageContext(context);
    return device ? &device->UserInfo : nullptr;
}

BOOL IsHardDiskInstalled(const PageContext* context) {
    PageDataBlock* block = GetPageDataBlock(context);
    if (!block || !block->CommonUiParam)
        return FALSE;
    return QueryHardDisk(block->CommonUiParam->poemuiobj, block->DriverUi);
}

PageContext* StoredPageContext(HWND window) {
    return reinterpret_cast<PageContext*>(GetWindowLongPtrW(window, DWLP_USER));
}

PageContext* PageContextFromWindow(HWND window) {
    if (PageContext* context = StoredPageContext(window))
        return context;
    // The placeholder is zeroed on every call, so whatever a handler wrote into it does not reach
    // the next message. All windows without a context share this one object.
    std::memset(&Placeholder, 0, sizeof Placeholder);
    Placeholder.page.dwSize = PROPSHEETPAGEW_V3_SIZE;
    // lParam points at the zeroed data rather than being null, so accessors reach MarkedPageData's
    // byte checks instead of its null test.
    Placeholder.page.lParam = reinterpret_cast<LPARAM>(Placeholder.data);
    return &Placeholder.page;
}

void StorePageContext(HWND window, LPARAM context) {
    SetWindowLongPtrW(window, DWLP_USER, context);
}
