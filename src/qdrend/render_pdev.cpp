// The device state's life: made at EnablePDEV, freed at DisablePDEV.
#include "render_pdev.h"

#include "ddi_hooks.h"
#include "common/object_memory.h"

#include "common/doc_settings.h"

namespace {

// Searches the driver's function table linearly for one index. Returns null when the table, its
// array or the index is missing.
PFN FindDriverFunction(const DRVENABLEDATA* driverFunctions, ULONG index) {
    if (!driverFunctions || !driverFunctions->pdrvfn)
        return nullptr;
    for (ULONG i = 0; i < driverFunctions->c; ++i)
        if (driverFunctions->pdrvfn[i].iFunc == index)
            return driverFunctions->pdrvfn[i].pfn;
    return nullptr;
}

// The N-up code, order and border come from the private record, and the first-page orientation
// from the public one. A missing record leaves its fields as the new state was made.
void TakeDocumentSettings(PDEVOBJ device, RenderPluginPdev& pdev) {
    if (auto* record = static_cast<const DocSettings*>(device->pOEMDM)) {
        pdev.NupCode = record->Nup;
        pdev.NupOrder = record->NupStyle;
        pdev.NupBorder = record->BorderLine;
    }
    if (device->pPublicDM)
        pdev.FirstPageOrientation = device->pPublicDM->dmOrientation;
}

// The 24-bpp RGB mode: an RGB surface with its own palette and none of the driver's
// graphics capabilities. False when the palette cannot be made.
bool SetRgbMode(RenderPluginPdev& pdev, GDIINFO& gdiInfo, DEVINFO& devInfo) {
    // The palette is kept in the state so that DestroyRenderPdev can delete it.
    pdev.Palette = EngCreatePalette(PAL_RGB, 0, nullptr, 0, 0, 0);
    if (!pdev.Palette)
        return false;
    gdiInfo.ulNumColors = 0xFFFFFFFF;
    gdiInfo.cBitsPixel = 24;
    gdiInfo.ulNumPalReg = 0;
    gdiInfo.ulHTOutputFormat = HT_FORMAT_24BPP;
    devInfo.flGraphicsCaps = 0;
    devInfo.iDitherFormat = BMF_24BPP;
    devInfo.hpalDefault = pdev.Palette;
    devInfo.flGraphicsCaps2 = 0;
    return true;
}

} // namespace

RenderPluginPdev* PdevOf(PDEVOBJ device) {
    return device ? static_cast<RenderPluginPdev*>(device->pdevOEM) : nullptr;
}

// Code 4 gives 9 pages per side and code 5 gives 16. Codes 0, 6 and any other value give 0, which
// callers read as no N-up.
uint32_t NupPagesPerSide(int32_t nupCode) {
    static constexpr uint32_t kPagesPerSide[] = {0, 2, 4, 6, 9, 16};
    return nupCode >= 1 && nupCode <= 5 ? kPagesPerSide[nupCode] : 0;
}

RenderPluginPdev* CreateRenderPdev(PDEVOBJ device, GDIINFO* gdiInfo, DEVINFO* devInfo,
                                   const DRVENABLEDATA* driverFunctions) {
    if (!device || !gdiInfo || !devInfo)
        return nullptr;
    RenderPluginPdev* pdev = NewObject<RenderPluginPdev>();
    if (!pdev)
        return nullptr;
    // Fills one entry per hook, in DdiHookTable order; a hook the driver lacks stays null.
    for (int i = 0; i < kDdiHookCount; ++i)
        pdev->DriverFunctions[i] = FindDriverFunction(driverFunctions, DdiHookTable[i].iFunc);
    pdev->PageWidth = gdiInfo->szlPhysSize.cx;
    pdev->PageHeight = gdiInfo->szlPhysSize.cy;
    pdev->PrintableOffsetX = gdiInfo->ptlPhysOffset.x;
    pdev->PrintableOffsetY = gdiInfo->ptlPhysOffset.y;
    TakeDocumentSettings(device, *pdev);
    auto* record = static_cast<const DocSettings*>(device->pOEMDM);
    if (record && record->RgbImageMode) {
        // If the palette cannot be made, the half-made state is freed and enabling fails.
        if (!SetRgbMode(*pdev, *gdiInfo, *devInfo)) {
            DeleteObject(pdev);
            return nullptr;
        }
    } else {
        // Outside the RGB mode, the driver's CMYK color and JPEG source capabilities are cleared
        // and its other capabilities stay.
        devInfo->flGraphicsCaps &= ~static_cast<FLONG>(GCAPS_CMYKCOLOR);
        devInfo->flGraphicsCaps2 &= ~static_cast<FLONG>(GCAPS2_JPEGSRC);
    }
    return pdev;
}

// Deletes the palette, zeroes the state, frees it and clears the device's pointer, so a later
// PdevOf returns null.
void DestroyRenderPdev(PDEVOBJ device) {
    RenderPluginPdev* pdev = PdevOf(device);
    if (!pdev)
        return;
    if (pdev->Palette)
        EngDeletePalette(pdev->Palette);
    *pdev = {};
    DeleteObject(pdev);
    device->pdevOEM = nullptr;
}
