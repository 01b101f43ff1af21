/*
 * Answers the rendering plug-in's service calls. Option lookups go through AnswerDriverSetting,
 * which the user-interface services share. Spool writes append to the job stream of the device
 * found from the device object.
 */
#include "driver_services.h"

#include "host_device.h"

#include <cstring>

namespace qdhost {

HRESULT AnswerDriverSetting(const InstallableOptions& options, PCSTR feature, PVOID output,
                            DWORD size, PDWORD needed, PDWORD optionsReturned) {
    // An integer resource id in place of a feature name is refused, since the map is keyed by
    // strings.
    if (!feature || IS_INTRESOURCE(feature))
        return E_INVALIDARG;
    auto found = options.find(feature);
    if (found == options.end())
        return E_INVALIDARG;
    // The length counts the terminating zero: "WX308" needs 6 bytes. It is reported before the
    // size check, so a caller with too small a buffer learns the size it needs.
    DWORD length = static_cast<DWORD>(found->second.size() + 1);
    if (needed)
        *needed = length;
    if (!output || size < length)
        return HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);
    std::memcpy(output, found->second.c_str(), length);
    if (optionsReturned)
        *optionsReturned = 1;
    return S_OK;
}

STDMETHODIMP DriverServices::DrvGetDriverSetting(PVOID, PCSTR Feature, PVOID pOutput, DWORD cbSize,
                                                 PDWORD pcbNeeded, PDWORD pdwOptionsReturned) {
    return AnswerDriverSetting(options_, Feature, pOutput, cbSize, pcbNeeded, pdwOptionsReturned);
}

STDMETHODIMP DriverServices::DrvWriteSpoolBuf(PDEVOBJ pdevobj, PVOID pBuffer, DWORD cbSize,
                                              DWORD* pdwResult) {
    HostDevice* device = HostDevice::From(pdevobj);
    // The result is cleared first, so every failure reports zero bytes written.
    if (pdwResult)
        *pdwResult = 0;
    // A null buffer with a zero count passes and appends nothing.
    if (!device || (!pBuffer && cbSize))
        return E_FAIL;
    device->stream.append(static_cast<const char*>(pBuffer), cbSize);
    if (pdwResult)
        *pdwResult = cbSize;
    return S_OK;
}

} // namespace qdhost
