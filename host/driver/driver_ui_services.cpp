/*
 * Implements the plug-in's calls back into the host UI driver. Each call resolves the driver
 * object pointer to an open sheet through PsDriverUi before it reads options or takes an item.
 */
#include "driver_ui_services.h"

#include "driver_ui.h"
#include "ui_sheet.h"

namespace qdhost {

STDMETHODIMP DriverUiServices::DrvGetDriverSetting(PVOID pci, PCSTR Feature, PVOID pOutput,
                                                   DWORD cbSize, PDWORD pcbNeeded,
                                                   PDWORD pdwOptionsReturned) {
    // While no sheet is open, the printer's own options answer.
    return AnswerDriverSetting(driver_.OptionsOf(pci), Feature, pOutput, cbSize, pcbNeeded,
                               pdwOptionsReturned);
}

STDMETHODIMP DriverUiServices::DrvUpgradeRegistrySetting(HANDLE, PCSTR, PCSTR) {
    return E_NOTIMPL;
}

STDMETHODIMP DriverUiServices::DrvUpdateUISetting(PVOID pci, PVOID pOptItem, DWORD, DWORD dwMode) {
    UiSheet* sheet = driver_.SheetOf(pci);
    // The item is cast only after all three checks pass: an open sheet, a matching mode, and an
    // item from that sheet's driver items. The previous selection is ignored.
    if (!sheet || dwMode != sheet->mode || !sheet->IsDriverItem(pOptItem))
        return E_INVALIDARG;
    sheet->TakeItem(*static_cast<const OPTITEM*>(pOptItem));
    return S_OK;
}

} // namespace qdhost
