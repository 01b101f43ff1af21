// The services the host's PostScript driver offers its user-interface plug-in
// (IPrintOemDriverUI): the printer's installable-option settings, and taking an item's new
// selection into the sheet's DEVMODE or printer settings.
#pragma once

#include "common/com_object.h"

#include <prcomoem.h>

namespace qdhost {

class PsDriverUi;

class DriverUiServices final
    : public ComObject<DriverUiServices, IPrintOemDriverUI, IID_IPrintOemDriverUI> {
public:
    explicit DriverUiServices(PsDriverUi& driver) : driver_(driver) {}
    DriverUiServices(const DriverUiServices&) = delete;
    DriverUiServices& operator=(const DriverUiServices&) = delete;

    // The option keyword of an installable-option feature (AnswerDriverSetting), as the open
    // sheet of the driver object has it, else as the printer has it.
    STDMETHOD(DrvGetDriverSetting)
    (PVOID pci, PCSTR Feature, PVOID pOutput, DWORD cbSize, PDWORD pcbNeeded,
     PDWORD pdwOptionsReturned) override;
    // Not offered: E_NOTIMPL.
    STDMETHOD(DrvUpgradeRegistrySetting)(HANDLE hPrinter, PCSTR pFeature, PCSTR pOption) override;
    // Takes the item's selection into the open sheet of the driver object: its DEVMODE
    // (OEMCUIP_DOCPROP) or its printer settings (OEMCUIP_PRNPROP). E_INVALIDARG for a driver
    // object without an open sheet, an item that is not one of the sheet's driver items, or a
    // mode that is not the sheet's.
    STDMETHOD(DrvUpdateUISetting)
    (PVOID pci, PVOID pOptItem, DWORD dwPreviousSelection, DWORD dwMode) override;

    ~DriverUiServices() = default;

private:
    PsDriverUi& driver_;
};

} // namespace qdhost
