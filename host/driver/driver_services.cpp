#include "driver_services.h"

#include "host_device.h"

#include <cstring>

namespace qdhost {

STDMETHODIMP DriverServices::QueryInterface(REFIID riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IPrintOemDriverPS) {
        *ppv = static_cast<IPrintOemDriverPS*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) DriverServices::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&refs_));
}

STDMETHODIMP_(ULONG) DriverServices::Release() {
    LONG refs = InterlockedDecrement(&refs_);
    if (refs == 0)
        delete this;
    return static_cast<ULONG>(refs);
}

STDMETHODIMP DriverServices::DrvGetDriverSetting(PVOID, PCSTR Feature, PVOID pOutput, DWORD cbSize,
                                                 PDWORD pcbNeeded, PDWORD pdwOptionsReturned) {
    if (!Feature || IS_INTRESOURCE(Feature))
        return E_INVALIDARG;
    auto found = options_.find(Feature);
    if (found == options_.end())
        return E_INVALIDARG;
    DWORD needed = static_cast<DWORD>(found->second.size() + 1);
    if (pcbNeeded)
        *pcbNeeded = needed;
    if (!pOutput || cbSize < needed)
        return HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);
    std::memcpy(pOutput, found->second.c_str(), needed);
    if (pdwOptionsReturned)
        *pdwOptionsReturned = 1;
    return S_OK;
}

STDMETHODIMP DriverServices::DrvWriteSpoolBuf(PDEVOBJ pdevobj, PVOID pBuffer, DWORD cbSize,
                                              DWORD* pdwResult) {
    HostDevice* device = HostDevice::From(pdevobj);
    if (pdwResult)
        *pdwResult = 0;
    if (!device || (!pBuffer && cbSize))
        return E_FAIL;
    device->stream.append(static_cast<const char*>(pBuffer), cbSize);
    if (pdwResult)
        *pdwResult = cbSize;
    return S_OK;
}

} // namespace qdhost
