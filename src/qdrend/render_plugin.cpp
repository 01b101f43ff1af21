// The plug-in object's slots.
#include "render_plugin.h"

#include "ddi_hooks.h"
#include "injection_dispatch.h"
#include "module_state.h"
#include "common/object_memory.h"
#include "render_pdev.h"
#include "render_tables.h"

#include "common/devmode_handler.h"
#include "common/plugin_info.h"

#include <cstring>

namespace {

// The size reported for the publisher-information request, which still fails and leaves pBuffer
// untouched.
constexpr DWORD kPublisherInfoSize = 8;

} // namespace

RenderPlugin::RenderPlugin() {
    // Each live object is counted in ObjectCount; the destructor takes the count back after
    // releasing the services interface.
    IncrementCount(&ObjectCount);
}

RenderPlugin::~RenderPlugin() {
    DropDriverServices();
    DecrementCount(&ObjectCount);
}

void RenderPlugin::DropDriverServices() {
    // The interface is released once and then cleared, so the release in DisableDriver and the
    // later one in the destructor never release the same reference twice.
    if (services_)
        services_->Release();
    services_ = nullptr;
}

STDMETHODIMP RenderPlugin::GetInfo(DWORD dwMode, PVOID pBuffer, DWORD cbSize, PDWORD pcbNeeded) {
    // Without pcbNeeded no mode is answered, not even the signature or the version.
    if (!pcbNeeded) {
        ReportError(ERROR_INVALID_PARAMETER);
        return E_FAIL;
    }
    if (dwMode == OEMGI_GETSIGNATURE || dwMode == OEMGI_GETVERSION)
        return AnswerPluginInfo(dwMode, pBuffer, cbSize, pcbNeeded);
    if (dwMode == OEMGI_GETPUBLISHERINFO) {
        *pcbNeeded = kPublisherInfoSize;
        return E_FAIL;
    }
    ReportError(ERROR_INVALID_PARAMETER);
    return E_FAIL;
}

STDMETHODIMP RenderPlugin::DevMode(DWORD dwMode, POEMDMPARAM pOemDMParam) {
    HRESULT result = OemDevModeDispatch(dwMode, pOemDMParam, ModuleDevModeTables());
    // Any failure of the dispatcher is reported as an invalid parameter, whatever its cause; the
    // dispatcher's HRESULT is still returned as it came.
    if (FAILED(result))
        ReportError(ERROR_INVALID_PARAMETER);
    return result;
}

STDMETHODIMP RenderPlugin::EnableDriver(DWORD, DWORD, PDRVENABLEDATA pded) {
    return FillDriverEnableData(pded) ? S_OK : E_FAIL;
}

STDMETHODIMP RenderPlugin::DisableDriver() {
    DropDriverServices();
    return S_OK;
}

STDMETHODIMP RenderPlugin::EnablePDEV(PDEVOBJ pdevobj, PWSTR, ULONG, HSURF*, ULONG,
                                      GDIINFO* pGdiInfo, ULONG, DEVINFO* pDevInfo,
                                      DRVENABLEDATA* pded, PDEVOEM* pDevOem) {
    // Without a place for the state nothing is created; otherwise a null from CreateRenderPdev
    // becomes E_FAIL.
    if (!pDevOem)
        return E_FAIL;
    *pDevOem = CreateRenderPdev(pdevobj, pGdiInfo, pDevInfo, pded);
    return *pDevOem ? S_OK : E_FAIL;
}

STDMETHODIMP RenderPlugin::DisablePDEV(PDEVOBJ pdevobj) {
    DestroyRenderPdev(pdevobj);
    return S_OK;
}

STDMETHODIMP RenderPlugin::ResetPDEV(PDEVOBJ pdevobjOld, PDEVOBJ pdevobjNew) {
    return ResetRenderPdev(pdevobjOld, pdevobjNew) ? S_OK : E_FAIL;
}

STDMETHODIMP RenderPlugin::PublishDriverInterface(IUnknown* pIUnknown) {
    return HoldDriverInterface(services_, pIUnknown, IID_IPrintOemDriverPS);
}

STDMETHODIMP RenderPlugin::Command(PDEVOBJ pdevobj, DWORD dwIndex, PVOID, DWORD, DWORD* pdwResult) {
    // The call itself always succeeds. Whether the dispatcher handled the index shows only in
    // pdwResult, and is lost when pdwResult is null.
    BOOL handled = DispatchPsInjection(pdevobj, dwIndex, services_);
    if (pdwResult)
        *pdwResult = handled ? ERROR_SUCCESS : ERROR_NOT_SUPPORTED;
    return S_OK;
}
