// The services the host's PostScript driver offers its rendering plug-in (IPrintOemDriverPS):
// bytes into the job stream of a device, and the printer's installable-option settings.
#pragma once

#include <prcomoem.h>

#include <map>
#include <string>

namespace qdhost {

// Installable-option feature -> the selected option keyword ("Finisher" -> "WX308").
using InstallableOptions = std::map<std::string, std::string>;

class DriverServices final : public IPrintOemDriverPS {
public:
    explicit DriverServices(InstallableOptions options) : options_(std::move(options)) {}
    DriverServices(const DriverServices&) = delete;
    DriverServices& operator=(const DriverServices&) = delete;

    STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override;
    STDMETHOD_(ULONG, AddRef)() override;
    STDMETHOD_(ULONG, Release)() override;
    // The option keyword of an installable-option feature, zero-terminated: E_INVALIDARG for a
    // feature the printer does not have, HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER) with
    // the size needed when the buffer is too small.
    STDMETHOD(DrvGetDriverSetting)
    (PVOID pdriverobj, PCSTR Feature, PVOID pOutput, DWORD cbSize, PDWORD pcbNeeded,
     PDWORD pdwOptionsReturned) override;
    // Appends the bytes to the job stream of the host's device behind the device object.
    STDMETHOD(DrvWriteSpoolBuf)
    (PDEVOBJ pdevobj, PVOID pBuffer, DWORD cbSize, DWORD* pdwResult) override;

private:
    ~DriverServices() = default;

    LONG refs_ = 1;
    InstallableOptions options_;
};

} // namespace qdhost
