// The two sheets: the libraries loaded while a sheet exists, the document pages under their
// group, and the printer pages.
#include "property_sheets.h"

#include "module_state.h"
#include "page_builders.h"

#include <page_template_ids.h>

namespace {

constexpr SheetPage kDocumentPages[] = {
    {"Property_1", IDD_BASICS, "Prc_DocPaper1Proc", false},
    {"Property_2", IDD_LAYOUT, "Prc_DocPaper2Proc", false},
    {"Property_3", IDD_COVER_PAGE, "Prc_DocCoverPageProc", false},
    {"Property_5", IDD_WATERMARK, "Prc_DocWMarkProc", false},
    {"Property_6", IDD_QUALITY, "Prc_DocQualityProc", false},
    {"Property_7", IDD_VERSION, "Prc_DocVersionProc", false},
};

constexpr SheetPage kDevicePages[] = {
    {"Property_10", IDD_CONFIGURE, "Prc_PrnDeviceOptionProc", true},
    {"Property_11", IDD_SETTINGS, "Prc_PrnSettingsProc", true},
};

// A library the block holds already (a sheet built before this one's DESTROY) is not loaded
// again, so that one DESTROY frees what the INITs loaded.
void LoadSheetLibraries(PageDataBlock* block) {
    if (!block->DialogModule)
        block->DialogModule = LoadPluginSibling(kDialogLibraryName);
    if (!block->ProcedureModule)
        block->ProcedureModule = LoadPluginSibling(kProcedureLibraryName);
}

// Each library that is loaded is freed, whether or not the other one is.
void FreeSheetLibraries(PageDataBlock* block) {
    if (block->DialogModule)
        FreeLibrary(block->DialogModule);
    if (block->ProcedureModule)
        FreeLibrary(block->ProcedureModule);
    block->DialogModule = nullptr;
    block->ProcedureModule = nullptr;
}

template <size_t N>
HRESULT RunBuilders(const SheetPage (&pages)[N], PROPSHEETUI_INFO* info, LPARAM lParam,
                    PageDataBlock* block) {
    for (const SheetPage& page : pages)
        if (HRESULT result = RunPageBuilder(page, info, lParam, block); FAILED(result))
            return result;
    return S_OK;
}

// A group that holds the document pages, first among the sheet's pages; null when the
// sheet refuses it (the pages then go to the sheet directly).
HANDLE InsertPageGroup(PROPSHEETUI_INFO* info) {
    INSERTPSUIPAGE_INFO insert = {
        sizeof insert, PSUIPAGEINSERT_GROUP_PARENT, INSPSUIPAGE_MODE_FIRST_CHILD, 0, 0, 0};
    return reinterpret_cast<HANDLE>(info->pfnComPropSheet(
        info->hComPropSheet, CPSFUNC_INSERT_PSUIPAGEW,
        reinterpret_cast<LPARAM>(info->hComPropSheet), reinterpret_cast<LPARAM>(&insert)));
}

bool MayChangeSettings(const PROPSHEETUI_INFO* info) {
    auto* sheet = reinterpret_cast<const OEMUIPSPARAM*>(info->lParamInit);
    return !sheet || !(sheet->dwFlags & DM_NOPERMISSION);
}

} // namespace

HRESULT BuildDocumentSheet(PPROPSHEETUI_INFO info, LPARAM lParam, PageDataBlock* block) {
    if (!IsValidSheetInfo(info))
        return E_FAIL;
    bool init = info->Reason == PROPSHEETUI_REASON_INIT;
    HANDLE sheet = info->hComPropSheet;
    HANDLE group = nullptr;
    if (init) {
        MarkBlockForSheet(block, info);
        group = InsertPageGroup(info);
        if (group)
            info->hComPropSheet = group;
        LoadSheetLibraries(block);
    }
    HRESULT result = RunBuilders(kDocumentPages, info, lParam, block);
    if (init) {
        info->hComPropSheet = sheet;
        block->SheetHandle = sheet;
        if (SUCCEEDED(result) && group && MayChangeSettings(info))
            info->pfnComPropSheet(sheet, CPSFUNC_SET_HSTARTPAGE, reinterpret_cast<LPARAM>(group),
                                  0);
    }
    if (info->Reason == PROPSHEETUI_REASON_DESTROY)
        FreeSheetLibraries(block);
    return result;
}

HRESULT BuildDeviceSheet(PPROPSHEETUI_INFO info, LPARAM lParam, PageDataBlock* block) {
    if (info && info->Version == PROPSHEETUI_INFO_VERSION) {
        if (info->Reason == PROPSHEETUI_REASON_INIT) {
            MarkBlockForSheet(block, info);
            LoadSheetLibraries(block);
        }
        if (info->Reason == PROPSHEETUI_REASON_DESTROY)
            FreeSheetLibraries(block);
    }
    return RunBuilders(kDevicePages, info, lParam, block);
}
