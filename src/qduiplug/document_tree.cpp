// The document tree: the plug-in's own item (the renderer's 24-bit RGB image mode), the
// driver items it hides, and the tree's callback.
#include "common_ui_items.h"
#include "common_ui_prop.h"
#include "module_state.h"

#include "common/picture_library_ids.h"
#include "common/sibling_file.h"

namespace {

// Driver string resources that name three of the driver's own document items.
constexpr ULONG_PTR kHiddenDocumentNames[] = {459, 464, 471};

bool HidesDocumentItem(const OPTITEM& item) {
    if ((item.DMPubID >= DMPUB_ORIENTATION && item.DMPubID <= DMPUB_MEDIATYPE) ||
        (item.DMPubID >= DMPUB_QUALITY && item.DMPubID <= DMPUB_PAGEORDER))
        return true;
    if (!IS_INTRESOURCE(item.pName))
        return false;
    auto id = reinterpret_cast<ULONG_PTR>(item.pName);
    for (ULONG_PTR hidden : kHiddenDocumentNames)
        if (id == hidden)
            return true;
    return false;
}

// The record of the sheet: the one the pages edit, else the one of the tree's block.
DocSettings* SheetSettings(POEMCUIPPARAM param) {
    auto* block = static_cast<PageDataBlock*>(param->pOEMUserData);
    if (block && block->SheetParam && block->SheetParam->pOEMDM)
        return static_cast<DocSettings*>(block->SheetParam->pOEMDM);
    return static_cast<DocSettings*>(param->pOEMDM);
}

// Option 1 ("Off") while the record's RGB image mode is 0, else option 0 ("On").
void FillImageModeItem(OPTITEM& item, HANDLE heap, HMODULE images, const DocSettings* settings) {
    item.Level = 1;
    item.Flags = OPTIF_CALLBACK;
    item.pName = LoadHeapString(heap, images, IDS_QDIMG_IMAGE_MODE_ITEM);
    item.Sel = !settings || settings->RgbImageMode == 0 ? 1 : 0;
    item.pOptType = MakeOptType(heap, 2);
    if (!item.pOptType)
        return;
    item.pOptType->Type = TVOT_COMBOBOX;
    item.pOptType->pOptParam[0].pData = LoadHeapString(heap, images, IDS_QDIMG_IMAGE_MODE_OPTION0);
    item.pOptType->pOptParam[1].pData = LoadHeapString(heap, images, IDS_QDIMG_IMAGE_MODE_OPTION1);
}

// Moves a control of the dialog to 0,0 with no size, without repainting.
void Collapse(HWND dialog, int id) {
    if (HWND control = GetDlgItem(dialog, id))
        MoveWindow(control, 0, 0, 0, 0, FALSE);
}

} // namespace

HRESULT BuildDocumentTreeItems(POEMCUIPPARAM param, PageDataBlock* block) {
    if (!param->pOEMOptItems) {
        param->cOEMOptItems = 1;
        return S_OK;
    }
    param->OEMCUIPCallback = DocumentTreeCallback;
    param->pOEMUserData = block;
    HMODULE images = LoadPluginSibling(kImageLibraryName);
    InitOptItems(param->pOEMOptItems, param->cOEMOptItems);
    if (param->cOEMOptItems >= 1)
        FillImageModeItem(param->pOEMOptItems[0], param->hOEMHeap, images, SheetSettings(param));
    if (images)
        FreeLibrary(images);
    for (DWORD i = 0; param->pDrvOptItems && i < param->cDrvOptItems; ++i)
        if (HidesDocumentItem(param->pDrvOptItems[i]))
            param->pDrvOptItems[i].Flags |= OPTIF_HIDE;
    return S_OK;
}

LONG APIENTRY DocumentTreeCallback(PCPSUICBPARAM callback, POEMCUIPPARAM param) {
    if (!callback || !param)
        return CPSUICB_ACTION_NONE;
    if (callback->hDlg) {
        Collapse(callback->hDlg, IDOK);
        Collapse(callback->hDlg, IDCANCEL);
    }
    switch (callback->Reason) {
    case CPSUICB_REASON_APPLYNOW:
        if (DocSettings* settings = SheetSettings(param);
            settings && param->pOEMOptItems && param->cOEMOptItems >= 1)
            settings->RgbImageMode = param->pOEMOptItems[0].Sel != 1 ? 1 : 0;
        ReportSheetResult(PagesCallbackBlock(callback));
        return CPSUICB_ACTION_NONE;
    case CPSUICB_REASON_SETACTIVE:
        return CPSUICB_ACTION_OPTIF_CHANGED;
    }
    return CPSUICB_ACTION_NONE;
}
