// The common-UI entry of the plug-in object and what both trees' callbacks share.
#include "common_ui_prop.h"

HRESULT DispatchCommonUIProp(DWORD mode, POEMCUIPPARAM param, PageDataBlock* block) {
    if (param && mode == OEMCUIP_DOCPROP)
        return BuildDocumentTreeItems(param, block);
    if (param && mode == OEMCUIP_PRNPROP)
        return BuildPrinterTreeItems(param, block);
    SetLastError(ERROR_INVALID_PARAMETER);
    return E_FAIL;
}

const PageCallbackBlock* PagesCallbackBlock(PCPSUICBPARAM callback) {
    // Only a parameter with zero size, no dialog and a non-null UserData is taken as the pages'
    // own apply call.
    if (!callback || callback->cbSize != 0 || callback->hDlg || !callback->UserData)
        return nullptr;
    return reinterpret_cast<const PageCallbackBlock*>(callback->UserData);
}

void ReportSheetResult(const PageCallbackBlock* pages) {
    // A handle at or below 0xFFFF counts as no real sheet handle: 0x1234 >> 16 is 0, so no result
    // is reported.
    if (!pages || !pages->SheetFunction ||
        (reinterpret_cast<ULONG_PTR>(pages->SheetHandle) >> 16) == 0)
        return;
    pages->SheetFunction(pages->SheetHandle, CPSFUNC_SET_RESULT, 0, 1);
}
