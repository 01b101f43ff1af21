// The services the host's PostScript driver offers its rendering plug-in (IPrintOemDriverPS):
// bytes into the job stream of a device, and the printer's installable-option settings.
#pragma once

#include "common/com_object.h"

#include <prcomoem.h>

#include <map>
#include <string>

namespace qdhost {

// Installable-option feature -> the selected option keyword ("Finisher" -> "WX308").
using InstallableOptions = std::map<std::string, std::string>;

// DrvGetDriverSetting over a printer's options: the option keyword of a feature,
// zero-terminated; E_INVALIDARG for a feature the printer does not have,
// HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER) with the size needed when the buffer is too
// small.
HRESULT AnswerDriverSetting(const InstallableOptions& options, PCSTR feature, PVOID output,
                            DWORD size, PDWORD needed, PDWORD optionsReturned);

class DriverServices final
    : public ComObject<DriverServices, IPrintOemDriverPS, IID_IPrintOemDriverPS> {
public:
    explicit DriverServices(InstallableOptions options) : options_(std::move(options)) {}
    DriverServices(const DriverServices&) = delete;
    DriverServices& operator=(const DriverServices&) = delete;

    // The option keyword of an installable-option feature (AnswerDriverSetting).
    STDMETHOD(DrvGetDriverSetting)
    (PVOID pdriverobj, PCSTR Feature, PVOID pOutput, DWORD cbSize, PDWORD pcbNeeded,
     PDWORD pdwOptionsReturned) override;
    // Appends the bytes to the job stream of the host's device behind the device object.
    STDMETHOD(DrvWriteSpoolBuf)
    (PDEVOBJ pdevobj, PVOID pBuffer, DWORD cbSize, DWORD* pdwResult) override;

    ~DriverServices() = default;

private:
    InstallableOptions options_;
};

} // namespace qdhost
