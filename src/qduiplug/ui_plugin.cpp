// The plug-in object's slots.
#include "ui_plugin.h"

#include "color_profile.h"
#include "common_ui_prop.h"
#include "device_capabilities.h"
#include "device_options_reader.h"
#include "module_state.h"
#include "printer_setup.h"
#include "property_sheets.h"
#include "ui_tables.h"

#include "common/plugin_info.h"

// The whole block starts zeroed (the record copies and the driver interface included): the
// pages initialise the default copy when its signature is not "SPLX".
UiPlugin::UiPlugin() {
    // Zeroing comes first because the two assignments below would otherwise be overwritten by it.
    std::memset(&block_, 0, sizeof block_);
    // These are the only fields that do not start at zero.
    block_.SheetHandle = INVALID_HANDLE_VALUE;
    block_.LastPageHandle = -1;
    // This is paired with the DecrementCount in the destructor, so ObjectCount tracks the live
    // objects.
    IncrementCount(&ObjectCount);
}

UiPlugin::~UiPlugin() {
    // driverUi_ stays null until PublishDriverInterface stores an interface, so an object that
    // never received one releases nothing.
    if (driverUi_)
        driverUi_->Release();
    driverUi_ = nullptr;
    DecrementCount(&ObjectCount);
}

// The signature and version; publisher information is not offered.
STDMETHODIMP UiPlugin::GetInfo(DWORD dwMode, PVOID pBuffer, DWORD cbSize, PDWORD pcbNeeded) {
    // A null pcbNeeded or any mode other than the three listed fails with ERROR_INVALID_PARAMETER.
    if (!pcbNeeded || (dwMode != OEMGI_GETSIGNATURE && dwMode != OEMGI_GETVERSION &&
                       dwMode != OEMGI_GETPUBLISHERINFO)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return E_FAIL;
    }
    if (dwMode != OEMGI_GETPUBLISHERINFO)
        return AnswerPluginInfo(dwMode, pBuffer, cbSize, pcbNeeded);
    // For publisher info, a buffer of at least one DWORD gets 0 needed and ERROR_NOT_SUPPORTED;
    // otherwise, for example with cbSize 0, *pcbNeeded becomes sizeof(DWORD) with
    // ERROR_INSUFFICIENT_BUFFER. Both paths return E_FAIL.
    bool fits = cbSize >= sizeof(DWORD) && pBuffer;
    *pcbNeeded = fits ? 0 : sizeof(DWORD);
    SetLastError(fits ? ERROR_NOT_SUPPORTED : ERROR_INSUFFICIENT_BUFFER);
    return E_FAIL;
}

STDMETHODIMP UiPlugin::DevMode(DWORD dwMode, POEMDMPARAM pOemDMParam) {
    // Only the default request loads the capability tables first, so the defaults are built from
    // the file's tables when it is readable.
    if (dwMode == OEMDM_DEFAULT)
        EnsureDevCapTablesLoaded();
    HRESULT result = OemDevModeDispatch(dwMode, pOemDMParam, ModuleDevModeTables());
    // Every failure from the dispatcher is reported as an invalid parameter, whatever its code.
    if (FAILED(result))
        SetLastError(ERROR_INVALID_PARAMETER);
    return result;
}

STDMETHODIMP UiPlugin::PublishDriverInterface(IUnknown* pIUnknown) {
    // The interface kept here is the one CommonUIProp copies into the block and the destructor
    // releases.
    return HoldDriverInterface(driverUi_, pIUnknown, IID_IPrintOemDriverUI);
}

STDMETHODIMP UiPlugin::CommonUIProp(DWORD dwMode, POEMCUIPPARAM pOemCUIPParam) {
    // The block is refreshed on each call, before the options are read and the items dispatched,
    // so the pages always work with the current parameter and driver interface.
    block_.CommonUiParam = pOemCUIPParam;
    block_.DriverUi = driverUi_;
    ReadDeviceOptions(pOemCUIPParam, driverUi_, &block_.InstalledOptions);
    return DispatchCommonUIProp(dwMode, pOemCUIPParam, &block_);
}

STDMETHODIMP UiPlugin::DocumentPropertySheets(PPROPSHEETUI_INFO pPSUIInfo, LPARAM lParam) {
    // The document and device sheets receive the same block that CommonUIProp filled.
    return BuildDocumentSheet(pPSUIInfo, lParam, &block_);
}

STDMETHODIMP UiPlugin::DevicePropertySheets(PPROPSHEETUI_INFO pPSUIInfo, LPARAM lParam) {
    return BuildDeviceSheet(pPSUIInfo, lParam, &block_);
}

STDMETHODIMP UiPlugin::DevQueryPrintEx(POEMUIOBJ, PDEVQUERYPRINT_INFO, PDEVMODEW, PVOID) {
    // This slot, FontInstallerDlgProc and UpdateExternalFonts answer E_NOTIMPL.
    return E_NOTIMPL;
}

STDMETHODIMP UiPlugin::DeviceCapabilities(POEMUIOBJ, HANDLE hPrinter, PWSTR, WORD wCapability,
                                          PVOID pOutput, PDEVMODEW, PVOID, DWORD dwOld,
                                          DWORD* dwResult) {
    // Only the printer handle, capability, output buffer, old value and result pointer are passed
    // on; the other arguments are ignored.
    return AnswerDeviceCapability(hPrinter, wCapability, pOutput, dwOld, dwResult);
}

STDMETHODIMP UiPlugin::UpgradePrinter(DWORD dwLevel, PBYTE pDriverUpgradeInfo) {
    return UpgradePrinterForPlugin(dwLevel, pDriverUpgradeInfo);
}

STDMETHODIMP UiPlugin::PrinterEvent(PWSTR pPrinterName, INT iDriverEvent, DWORD, LPARAM) {
    return HandlePrinterEvent(pPrinterName, iDriverEvent);
}

STDMETHODIMP UiPlugin::DriverEvent(DWORD dwDriverEvent, DWORD, LPBYTE, LPARAM) {
    return HandleDriverEvent(dwDriverEvent);
}

STDMETHODIMP UiPlugin::QueryColorProfile(HANDLE, POEMUIOBJ, PDEVMODEW, PVOID, ULONG ulQueryMode,
                                         VOID* pvProfileData, ULONG* pcbProfileData,
                                         FLONG* pflProfileData) {
    return AnswerColorProfile(ulQueryMode, pvProfileData, pcbProfileData, pflProfileData);
}

STDMETHODIMP UiPlugin::FontInstallerDlgProc(HWND, UINT, WPARAM, LPARAM) {
    return E_NOTIMPL;
}

STDMETHODIMP UiPlugin::UpdateExternalFonts(HANDLE, HANDLE, PWSTR) {
    return E_NOTIMPL;
}
