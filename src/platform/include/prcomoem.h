// The COM interfaces between the PostScript printer driver and its plug-ins: what a plug-in
// implements (IPrintOemUI for the user interface, IPrintOemPS for rendering) and the services
// the driver offers back (IPrintOemDriverUI, IPrintOemDriverPS). Every slot stands in its
// documented order.
#pragma once

#include "compstui.h"
#include "printoem.h"
#include "unknwn.h"
#include "winddi.h"
#include "winddiui.h"

DEFINE_GUID(IID_IPrintOemUI, 0xC6A7A9D0, 0x774C, 0x11D1, 0x94, 0x7F, 0x00, 0xA0, 0xC9, 0x06, 0x40,
            0xB8);
DEFINE_GUID(IID_IPrintOemDriverUI, 0x92B05D50, 0x78BC, 0x11D1, 0x94, 0x80, 0x00, 0xA0, 0xC9, 0x06,
            0x40, 0xB8);
DEFINE_GUID(IID_IPrintOemPS, 0x688342B5, 0x8E1A, 0x11D1, 0x88, 0x1F, 0x00, 0xC0, 0x4F, 0xB9, 0x61,
            0xEC);
DEFINE_GUID(IID_IPrintOemDriverPS, 0xD90060C7, 0x8E1A, 0x11D1, 0x88, 0x1F, 0x00, 0xC0, 0x4F, 0xB9,
            0x61, 0xEC);

// ---- what the plug-ins implement ------------------------------------------------------------
// The slots every plug-in has.
struct IPrintOemCommon : public IUnknown {
    STDMETHOD(GetInfo)(DWORD dwMode, PVOID pBuffer, DWORD cbSize, PDWORD pcbNeeded) PURE;
    STDMETHOD(DevMode)(DWORD dwMode, POEMDMPARAM pOemDMParam) PURE;
};

struct IPrintOemUI : public IPrintOemCommon {
    STDMETHOD(PublishDriverInterface)(IUnknown* pIUnknown) PURE;
    STDMETHOD(CommonUIProp)(DWORD dwMode, POEMCUIPPARAM pOemCUIPParam) PURE;
    STDMETHOD(DocumentPropertySheets)(PPROPSHEETUI_INFO pPSUIInfo, LPARAM lParam) PURE;
    STDMETHOD(DevicePropertySheets)(PPROPSHEETUI_INFO pPSUIInfo, LPARAM lParam) PURE;
    STDMETHOD(DevQueryPrintEx)
    (POEMUIOBJ poemuiobj, PDEVQUERYPRINT_INFO pDQPInfo, PDEVMODEW pPublicDM, PVOID pOEMDM) PURE;
    STDMETHOD(DeviceCapabilities)
    (POEMUIOBJ poemuiobj, HANDLE hPrinter, PWSTR pDeviceName, WORD wCapability, PVOID pOutput,
     PDEVMODEW pPublicDM, PVOID pOEMDM, DWORD dwOld, DWORD* dwResult) PURE;
    STDMETHOD(UpgradePrinter)(DWORD dwLevel, PBYTE pDriverUpgradeInfo) PURE;
    STDMETHOD(PrinterEvent)
    (PWSTR pPrinterName, INT iDriverEvent, DWORD dwFlags, LPARAM lParam) PURE;
    STDMETHOD(DriverEvent)
    (DWORD dwDriverEvent, DWORD dwLevel, LPBYTE pDriverInfo, LPARAM lParam) PURE;
    STDMETHOD(QueryColorProfile)
    (HANDLE hPrinter, POEMUIOBJ poemuiobj, PDEVMODEW pPublicDM, PVOID pOEMDM, ULONG ulQueryMode,
     VOID* pvProfileData, ULONG* pcbProfileData, FLONG* pflProfileData) PURE;
    STDMETHOD(FontInstallerDlgProc)(HWND hWnd, UINT usMsg, WPARAM wParam, LPARAM lParam) PURE;
    STDMETHOD(UpdateExternalFonts)(HANDLE hPrinter, HANDLE hHeap, PWSTR pwstrCartridges) PURE;
};

// The slots of every rendering plug-in.
struct IPrintOemEngine : public IPrintOemCommon {
    STDMETHOD(EnableDriver)(DWORD DriverVersion, DWORD cbSize, PDRVENABLEDATA pded) PURE;
    STDMETHOD(DisableDriver)() PURE;
    STDMETHOD(EnablePDEV)
    (PDEVOBJ pdevobj, PWSTR pPrinterName, ULONG cPatterns, HSURF* phsurfPatterns, ULONG cjGdiInfo,
     GDIINFO* pGdiInfo, ULONG cjDevInfo, DEVINFO* pDevInfo, DRVENABLEDATA* pded,
     PDEVOEM* pDevOem) PURE;
    STDMETHOD(DisablePDEV)(PDEVOBJ pdevobj) PURE;
    STDMETHOD(ResetPDEV)(PDEVOBJ pdevobjOld, PDEVOBJ pdevobjNew) PURE;
};

struct IPrintOemPS : public IPrintOemEngine {
    STDMETHOD(PublishDriverInterface)(IUnknown* pIUnknown) PURE;
    STDMETHOD(Command)
    (PDEVOBJ pdevobj, DWORD dwIndex, PVOID pData, DWORD cbSize, DWORD* pdwResult) PURE;
};

// ---- what the driver offers ---------------------------------------------------------------
struct IPrintOemDriverUI : public IUnknown {
    // The selected option keyword of a driver feature, as 8-bit text.
    STDMETHOD(DrvGetDriverSetting)
    (PVOID pci, PCSTR Feature, PVOID pOutput, DWORD cbSize, PDWORD pcbNeeded,
     PDWORD pdwOptionsReturned) PURE;
    STDMETHOD(DrvUpgradeRegistrySetting)(HANDLE hPrinter, PCSTR pFeature, PCSTR pOption) PURE;
    // Takes a driver item's new selection into the DEVMODE (OEMCUIP_DOCPROP) or the printer
    // settings (OEMCUIP_PRNPROP).
    STDMETHOD(DrvUpdateUISetting)
    (PVOID pci, PVOID pOptItem, DWORD dwPreviousSelection, DWORD dwMode) PURE;
};

struct IPrintOemDriverPS : public IUnknown {
    STDMETHOD(DrvGetDriverSetting)
    (PVOID pdriverobj, PCSTR Feature, PVOID pOutput, DWORD cbSize, PDWORD pcbNeeded,
     PDWORD pdwOptionsReturned) PURE;
    // Appends bytes to the job stream at the current injection point.
    STDMETHOD(DrvWriteSpoolBuf)
    (PDEVOBJ pdevobj, PVOID pBuffer, DWORD cbSize, DWORD* pdwResult) PURE;
};
