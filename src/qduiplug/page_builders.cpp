// One page builder for every page of both sheets: what it does for each reason of the sheet,
// and how it makes its page at INIT.
#include "page_builders.h"

#include "device_options_reader.h"
#include "module_state.h"
#include "property_sheets.h"

#include "common/bounded_text.h"
#include "common/function_cast.h"

#include <prsht.h>

namespace {

WCHAR kHeaderTitle[] = u"OEM UI Page";

using SetDispStringSingleFunction = BOOL(WINAPI*)(HINSTANCE, LPCSTR, LPWSTR);

// A printer page's own context from the driver's heap, marked and filled with the installed
// options (copied into the block as well); null when there is no heap to take it from.
DevicePageContext* NewDevicePageContext(POEMUIPSPARAM sheet, PageDataBlock* block) {
    if (!sheet)
        return nullptr;
    auto* context = static_cast<DevicePageContext*>(
        HeapAlloc(sheet->hOEMHeap, HEAP_ZERO_MEMORY, sizeof(DevicePageContext)));
    if (!context)
        return nullptr;
    context->HostMarker = kPageDataHostMarker;
    context->Kind = kPageDataDevice;
    ClearUserInfoBlock(&context->UserInfo, sheet->hPrinter);
    context->Printer = sheet->hPrinter;
    context->Block = block;
    ReadDeviceOptions(block->CommonUiParam, block->DriverUi, &context->InstalledOptions);
    block->InstalledOptions = context->InstalledOptions;
    return context;
}

// The page's data: the block itself, or for a printer page a new context.
void* PageData(const SheetPage& page, PROPSHEETUI_INFO* info, PageDataBlock* block) {
    if (!page.device)
        return block;
    return NewDevicePageContext(reinterpret_cast<POEMUIPSPARAM>(info->lParamInit), block);
}

// Makes and adds the page; what the page-add call answered, 0 when the page was not added
// (its template library or procedure is missing, or no page data could be made).
LONG_PTR BuildPage(const SheetPage& page, PROPSHEETUI_INFO* info, PageDataBlock* block) {
    FARPROC procedure =
        block->ProcedureModule ? GetProcAddress(block->ProcedureModule, page.procedure) : nullptr;
    if (!block->DialogModule || !procedure)
        return 0;
    void* data = PageData(page, info, block);
    if (!data)
        return 0;
    PROPSHEETPAGEW sheetPage = {};
    sheetPage.dwSize = PROPSHEETPAGEW_V2_SIZE;
    sheetPage.dwFlags = PSP_HASHELP;
    sheetPage.hInstance = block->DialogModule;
    sheetPage.pszTemplate = MAKEINTRESOURCEW(page.templateId);
    sheetPage.pfnDlgProc = FunctionCast<DLGPROC>(procedure);
    sheetPage.lParam = reinterpret_cast<LPARAM>(data);
    WCHAR title[qd::kPageTitleChars] = {};
    if (GetPageTitle(page.key, title) && title[0]) {
        sheetPage.dwFlags |= PSP_USETITLE;
        sheetPage.pszTitle = title;
    }
    HPROPSHEETPAGE handle = CreatePropertySheetPageW(&sheetPage);
    LONG_PTR added = handle ? info->pfnComPropSheet(info->hComPropSheet, CPSFUNC_ADD_HPROPSHEETPAGE,
                                                    reinterpret_cast<LPARAM>(handle), 0)
                            : 0;
    if (handle && !added)
        DestroyPropertySheetPage(handle);
    block->LastPageHandle = added;
    return added;
}

} // namespace

void MarkBlockForSheet(PageDataBlock* block, const PROPSHEETUI_INFO* info) {
    block->HostMarker = kPageDataHostMarker;
    block->Kind = kPageDataDocument;
    block->SheetHandle = info->hComPropSheet;
    block->SheetFunction = info->pfnComPropSheet;
    block->SheetParam = reinterpret_cast<POEMUIPSPARAM>(info->lParamInit);
}

bool IsValidSheetInfo(const PROPSHEETUI_INFO* info) {
    if (info && info->Version == PROPSHEETUI_INFO_VERSION)
        return true;
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
}

HRESULT RunPageBuilder(const SheetPage& page, PROPSHEETUI_INFO* info, LPARAM lParam,
                       PageDataBlock* block) {
    if (!IsValidSheetInfo(info))
        return E_FAIL;
    switch (info->Reason) {
    case PROPSHEETUI_REASON_INIT:
        info->Result = static_cast<ULONG_PTR>(BuildPage(page, info, block));
        break;
    case PROPSHEETUI_REASON_GET_INFO_HEADER:
        if (lParam)
            reinterpret_cast<PROPSHEETUI_INFO_HEADER*>(lParam)->pTitle = kHeaderTitle;
        info->Result = 1;
        break;
    case PROPSHEETUI_REASON_DESTROY:
        info->Result = 1;
        break;
    case PROPSHEETUI_REASON_SET_RESULT:
        info->Result =
            lParam ? static_cast<ULONG_PTR>(reinterpret_cast<SETRESULT_INFO*>(lParam)->Result) : 0;
        break;
    default:
        info->Result = 0;
        break;
    }
    return S_OK;
}

BOOL GetPageTitle(LPCSTR pageKey, WCHAR (&title)[qd::kPageTitleChars]) {
    HMODULE procedures = LoadPluginSibling(kProcedureLibraryName);
    if (!procedures)
        return FALSE;
    auto setDispString = FunctionCast<SetDispStringSingleFunction>(
        GetProcAddress(procedures, "SetDispStringSingle"));
    if (setDispString) {
        WCHAR found[qd::kPageTitleChars] = {};
        setDispString(ModuleInstance, pageKey, found);
        CopyBoundedText(title, ARRAYSIZE(title), found, ARRAYSIZE(found));
    }
    FreeLibrary(procedures);
    return setDispString ? TRUE : FALSE;
}
