// The rendering plug-in object: the driver's IPrintOemPS, whose slots forward to the DevMode
// handler, the device state and hooks, and the injection dispatcher.
#pragma once

#include "common/com_object.h"

#include <prcomoem.h>

class RenderPlugin final : public ComObject<RenderPlugin, IPrintOemPS, IID_IPrintOemPS> {
public:
    RenderPlugin();
    ~RenderPlugin();
    // Copies are forbidden because each object holds one reference in services_ and one count in
    // ObjectCount, and its destructor gives both back.
    RenderPlugin(const RenderPlugin&) = delete;
    RenderPlugin& operator=(const RenderPlugin&) = delete;

    STDMETHOD(GetInfo)(DWORD dwMode, PVOID pBuffer, DWORD cbSize, PDWORD pcbNeeded) override;
    STDMETHOD(DevMode)(DWORD dwMode, POEMDMPARAM pOemDMParam) override;
    STDMETHOD(EnableDriver)(DWORD DriverVersion, DWORD cbSize, PDRVENABLEDATA pded) override;
    STDMETHOD(DisableDriver)() override;
    STDMETHOD(EnablePDEV)
    (PDEVOBJ pdevobj, PWSTR pPrinterName, ULONG cPatterns, HSURF* phsurfPatterns, ULONG cjGdiInfo,
     GDIINFO* pGdiInfo, ULONG cjDevInfo, DEVINFO* pDevInfo, DRVENABLEDATA* pded,
     PDEVOEM* pDevOem) override;
    STDMETHOD(DisablePDEV)(PDEVOBJ pdevobj) override;
    STDMETHOD(ResetPDEV)(PDEVOBJ pdevobjOld, PDEVOBJ pdevobjNew) override;
    STDMETHOD(PublishDriverInterface)(IUnknown* pIUnknown) override;
    STDMETHOD(Command)
    (PDEVOBJ pdevobj, DWORD dwIndex, PVOID pData, DWORD cbSize, DWORD* pdwResult) override;

private:
    // Releases services_ and sets it to null; a second call does nothing more.
    void DropDriverServices();

    // The driver's PostScript services, null until PublishDriverInterface and again after
    // DisableDriver; Command hands it to the injection dispatcher.
    IPrintOemDriverPS* services_ = nullptr;
};
