// The hook table and its hooks. A forwarding hook finds the device through the surface's (or
// the argument's) DHPDEV, which is the driver's device object, and calls the driver function
// kept at its position; when the driver offered none, or the device has no state, it answers
// the call's failure value instead of calling through a null pointer.
#include "ddi_hooks.h"

#include "render_pdev.h"

#include <printoem.h>

#include "common/doc_settings.h"
#include "common/function_cast.h"

#include <cstring>

namespace {

// The DHPDEV the engine passes back is taken to be the driver's device object and is only
// reinterpreted, with no check, so a null DHPDEV gives a null device.
PDEVOBJ DeviceOf(DHPDEV dhpdev) {
    return reinterpret_cast<PDEVOBJ>(dhpdev);
}

// The device of the first surface that belongs to one.
PDEVOBJ DeviceOf(SURFOBJ* first, SURFOBJ* second = nullptr) {
    // The first surface wins whenever it carries a DHPDEV. Example: a copy into an engine bitmap
    // whose dhpdev is null, from the device surface, takes the device from the source.
    if (first && first->dhpdev)
        return DeviceOf(first->dhpdev);
    // The second surface is used as it stands, so one without a DHPDEV also gives null; a missing
    // second surface, as in the one-surface hooks, gives null too.
    return second ? DeviceOf(second->dhpdev) : nullptr;
}

// Function must be the driver's function type at that position and Result its return type, since
// the failure value and the call's result share one type; the arguments go on unchanged, in the
// order the hook received them.
template <typename Function, typename Result, typename... Args>
Result Forward(PDEVOBJ device, DdiHookPosition position, Result failure, Args... args) {
    // The device's plug-in state holds the driver's own functions, indexed by DdiHookPosition.
    RenderPluginPdev* pdev = PdevOf(device);
    // No state, or an empty slot, leaves the function null; FunctionCast turns the stored pointer
    // into the typed one.
    auto function = FunctionCast<Function>(pdev ? pdev->DriverFunctions[position] : nullptr);
    // Without a function the hook answers `failure` and calls nothing.
    return function ? function(args...) : failure;
}

// pOEMDM is read as the plug-in's DocSettings record; a null device gives null, so callers check
// the pointer before reading a field.
const DocSettings* RecordOf(PDEVOBJ device) {
    return device ? static_cast<const DocSettings*>(device->pOEMDM) : nullptr;
}

// The escapes that HookEscape reports as unsupported in the 24-bpp mode; a query for any other
// escape still goes to the driver.
bool IsPostScriptEscape(ULONG escape) {
    return escape == PASSTHROUGH || escape == POSTSCRIPT_DATA || escape == POSTSCRIPT_IGNORE ||
           escape == POSTSCRIPT_PASSTHROUGH || escape == POSTSCRIPT_IDENTIFY ||
           escape == SPCLPASSTHROUGH2;
}

// ---- hooks with logic of their own ----------------------------------------------------------

BOOL APIENTRY HookRealizeBrush(BRUSHOBJ*, SURFOBJ*, SURFOBJ*, SURFOBJ*, XLATEOBJ*, ULONG) {
    // Reports success without forwarding, so the driver's own DrvRealizeBrush is not called
    // through this table, whatever it offered.
    return TRUE;
}

BOOL APIENTRY HookStartPage(SURFOBJ* pso) {
    PDEVOBJ device = DeviceOf(pso);
    if (RenderPluginPdev* pdev = PdevOf(device)) {
        // Counted before forwarding, so a page counts even when the driver's DrvStartPage then
        // fails; in this file only HookEndDoc sets the counters back to 0.
        ++pdev->DocumentPageCount;
        // The orientation is kept on the page that brings NupPageCounter to 1, and only when a
        // public devmode is there. Example: three pages between StartDoc and EndDoc take the
        // counter to 1, 2, 3, and only the first page's dmOrientation is stored.
        if (++pdev->NupPageCounter == 1 && device->pPublicDM)
            pdev->FirstPageOrientation = device->pPublicDM->dmOrientation;
    }
    return Forward<PFN_DrvStartPage>(device, kHookStartPage, FALSE, pso);
}

// Copies at most kDocumentNameChars characters and writes the terminator at index length, so
// DocumentName must hold kDocumentNameChars + 1; a longer name is cut. Example: "Report" gives
// length 6 and DocumentName[6] = 0.
void StoreDocumentName(RenderPluginPdev& pdev, const WCHAR* name) {
    // A null name is stored as the text "null".
    const WCHAR* text = name ? name : u"null";
    int length = 0;
    while (length < kDocumentNameChars && text[length])
        ++length;
    // memcpy counts bytes, hence length times the size of a WCHAR.
    std::memcpy(pdev.DocumentName, text, length * sizeof(WCHAR));
    pdev.DocumentName[length] = 0;
}

BOOL APIENTRY HookStartDoc(SURFOBJ* pso, LPWSTR pwszDocName, DWORD dwJobId) {
    PDEVOBJ device = DeviceOf(pso);
    if (RenderPluginPdev* pdev = PdevOf(device)) {
        // The job id is taken only on the first StartDoc of a document; a second StartDoc before
        // EndDoc keeps that job id but replaces the stored name.
        if (pdev->InsideDocument == 0) {
            pdev->InsideDocument = 1;
            pdev->SpoolerJobId = dwJobId;
        }
        StoreDocumentName(*pdev, pwszDocName);
    }
    return Forward<PFN_DrvStartDoc>(device, kHookStartDoc, FALSE, pso, pwszDocName, dwJobId);
}

BOOL APIENTRY HookEndDoc(SURFOBJ* pso, FLONG fl) {
    PDEVOBJ device = DeviceOf(pso);
    if (RenderPluginPdev* pdev = PdevOf(device)) {
        // Reset before the driver's EndDoc runs, so the next document starts from 0 even when that
        // call fails.
        pdev->InsideDocument = 0;
        pdev->DocumentPageCount = 0;
        pdev->NupPageCounter = 0;
    }
    return Forward<PFN_DrvEndDoc>(device, kHookEndDoc, FALSE, pso, fl);
}

// In the 24-bpp mode applications are told that the PostScript escapes are not there, so
// they draw through the engine instead of sending PostScript of their own.
ULONG APIENTRY HookEscape(SURFOBJ* pso, ULONG iEsc, ULONG cjIn, PVOID pvIn, ULONG cjOut,
                          PVOID pvOut) {
    PDEVOBJ device = DeviceOf(pso);
    // Null when there is no device, which leaves every escape to the driver.
    const DocSettings* record = RecordOf(device);
    // QUERYESCSUPPORT carries the escape being asked about as one ULONG in pvIn; any other size,
    // or a null buffer, is not inspected and goes to the driver.
    if (iEsc == QUERYESCSUPPORT && cjIn == sizeof(ULONG) && pvIn && record &&
        record->RgbImageMode) {
        // Copied out rather than read through a cast pointer, which makes no demand on the
        // alignment of pvIn.
        ULONG queried;
        std::memcpy(&queried, pvIn, sizeof queried);
        // For QUERYESCSUPPORT, 0 is the answer "not supported".
        if (IsPostScriptEscape(queried))
            return 0;
    }
    // Without a driver DrvEscape the answer is 0 as well.
    return Forward<PFN_DrvEscape>(device, kHookEscape, ULONG{0}, pso, iEsc, cjIn, pvIn, cjOut,
                                  pvOut);
}

// ---- forwarding hooks -----------------------------------------------------------------------

BOOL APIENTRY HookCopyBits(SURFOBJ* psoDest, SURFOBJ* psoSrc, CLIPOBJ* pco, XLATEOBJ* pxlo,
                           RECTL* prclDest, POINTL* pptlSrc) {
    // Device from the destination, else the source; the blit hooks below differ only in their
    // argument lists and the DdiHookPosition they read.
    return Forward<PFN_DrvCopyBits>(DeviceOf(psoDest, psoSrc), kHookCopyBits, FALSE, psoDest,
                                    psoSrc, pco, pxlo, prclDest, pptlSrc);
}

BOOL APIENTRY HookBitBlt(SURFOBJ* psoTrg, SURFOBJ* psoSrc, SURFOBJ* psoMask, CLIPOBJ* pco,
                         XLATEOBJ* pxlo, RECTL* prclTrg, POINTL* pptlSrc, POINTL* pptlMask,
                         BRUSHOBJ* pbo, POINTL* pptlBrush, ROP4 rop4) {
    return Forward<PFN_DrvBitBlt>(DeviceOf(psoTrg, psoSrc), kHookBitBlt, FALSE, psoTrg, psoSrc,
                                  psoMask, pco, pxlo, prclTrg, pptlSrc, pptlMask, pbo, pptlBrush,
                                  rop4);
}

BOOL APIENTRY HookStretchBlt(SURFOBJ* psoDest, SURFOBJ* psoSrc, SURFOBJ* psoMask, CLIPOBJ* pco,
                             XLATEOBJ* pxlo, COLORADJUSTMENT* pca, POINTL* pptlHTOrg,
                             RECTL* prclDest, RECTL* prclSrc, POINTL* pptlMask, ULONG iMode) {
    return Forward<PFN_DrvStretchBlt>(DeviceOf(psoDest, psoSrc), kHookStretchBlt, FALSE, psoDest,
                                      psoSrc, psoMask, pco, pxlo, pca, pptlHTOrg, prclDest, prclSrc,
                                      pptlMask, iMode);
}

BOOL APIENTRY HookStretchBltROP(SURFOBJ* psoDest, SURFOBJ* psoSrc, SURFOBJ* psoMask, CLIPOBJ* pco,
                                XLATEOBJ* pxlo, COLORADJUSTMENT* pca, POINTL* pptlHTOrg,
                                RECTL* prclDest, RECTL* prclSrc, POINTL* pptlMask, ULONG iMode,
                                BRUSHOBJ* pbo, DWORD rop4) {
    return Forward<PFN_DrvStretchBltROP>(DeviceOf(psoDest, psoSrc), kHookStretchBltROP, FALSE,
                                         psoDest, psoSrc, psoMask, pco, pxlo, pca, pptlHTOrg,
                                         prclDest, prclSrc, pptlMask, iMode, pbo, rop4);
}

BOOL APIENTRY HookPlgBlt(SURFOBJ* psoTrg, SURFOBJ* psoSrc, SURFOBJ* psoMsk, CLIPOBJ* pco,
                         XLATEOBJ* pxlo, COLORADJUSTMENT* pca, POINTL* pptlBrushOrg,
                         POINTFIX* pptfx, RECTL* prcl, POINTL* pptl, ULONG iMode) {
    return Forward<PFN_DrvPlgBlt>(DeviceOf(psoTrg, psoSrc), kHookPlgBlt, FALSE, psoTrg, psoSrc,
                                  psoMsk, pco, pxlo, pca, pptlBrushOrg, pptfx, prcl, pptl, iMode);
}

BOOL APIENTRY HookTransparentBlt(SURFOBJ* psoDst, SURFOBJ* psoSrc, CLIPOBJ* pco, XLATEOBJ* pxlo,
                                 RECTL* prclDst, RECTL* prclSrc, ULONG iTransColor,
                                 ULONG ulReserved) {
    return Forward<PFN_DrvTransparentBlt>(DeviceOf(psoDst, psoSrc), kHookTransparentBlt, FALSE,
                                          psoDst, psoSrc, pco, pxlo, prclDst, prclSrc, iTransColor,
                                          ulReserved);
}

BOOL APIENTRY HookAlphaBlend(SURFOBJ* psoDest, SURFOBJ* psoSrc, CLIPOBJ* pco, XLATEOBJ* pxlo,
                             RECTL* prclDest, RECTL* prclSrc, BLENDOBJ* pBlendObj) {
    return Forward<PFN_DrvAlphaBlend>(DeviceOf(psoDest, psoSrc), kHookAlphaBlend, FALSE, psoDest,
                                      psoSrc, pco, pxlo, prclDest, prclSrc, pBlendObj);
}

BOOL APIENTRY HookGradientFill(SURFOBJ* psoDest, CLIPOBJ* pco, XLATEOBJ* pxlo, TRIVERTEX* pVertex,
                               ULONG nVertex, PVOID pMesh, ULONG nMesh, RECTL* prclExtents,
                               POINTL* pptlDitherOrg, ULONG ulMode) {
    // Gradient, text and path hooks have one surface, so a surface without a DHPDEV leaves them at
    // FALSE.
    return Forward<PFN_DrvGradientFill>(DeviceOf(psoDest), kHookGradientFill, FALSE, psoDest, pco,
                                        pxlo, pVertex, nVertex, pMesh, nMesh, prclExtents,
                                        pptlDitherOrg, ulMode);
}

BOOL APIENTRY HookTextOut(SURFOBJ* pso, STROBJ* pstro, FONTOBJ* pfo, CLIPOBJ* pco, RECTL* prclExtra,
                          RECTL* prclOpaque, BRUSHOBJ* pboFore, BRUSHOBJ* pboOpaque,
                          POINTL* pptlOrg, MIX mix) {
    return Forward<PFN_DrvTextOut>(DeviceOf(pso), kHookTextOut, FALSE, pso, pstro, pfo, pco,
                                   prclExtra, prclOpaque, pboFore, pboOpaque, pptlOrg, mix);
}

BOOL APIENTRY HookStrokePath(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, XFORMOBJ* pxo, BRUSHOBJ* pbo,
                             POINTL* pptlBrushOrg, LINEATTRS* plineattrs, MIX mix) {
    return Forward<PFN_DrvStrokePath>(DeviceOf(pso), kHookStrokePath, FALSE, pso, ppo, pco, pxo,
                                      pbo, pptlBrushOrg, plineattrs, mix);
}

BOOL APIENTRY HookFillPath(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, BRUSHOBJ* pbo,
                           POINTL* pptlBrushOrg, MIX mix, FLONG flOptions) {
    return Forward<PFN_DrvFillPath>(DeviceOf(pso), kHookFillPath, FALSE, pso, ppo, pco, pbo,
                                    pptlBrushOrg, mix, flOptions);
}

BOOL APIENTRY HookStrokeAndFillPath(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, XFORMOBJ* pxo,
                                    BRUSHOBJ* pboStroke, LINEATTRS* plineattrs, BRUSHOBJ* pboFill,
                                    POINTL* pptlBrushOrg, MIX mixFill, FLONG flOptions) {
    return Forward<PFN_DrvStrokeAndFillPath>(DeviceOf(pso), kHookStrokeAndFillPath, FALSE, pso, ppo,
                                             pco, pxo, pboStroke, plineattrs, pboFill, pptlBrushOrg,
                                             mixFill, flOptions);
}

BOOL APIENTRY HookSendPage(SURFOBJ* pso) {
    // Only HookStartPage changes the page counters; sending a page leaves them as they are.
    return Forward<PFN_DrvSendPage>(DeviceOf(pso), kHookSendPage, FALSE, pso);
}

PIFIMETRICS APIENTRY HookQueryFont(DHPDEV dhpdev, ULONG_PTR iFile, ULONG iFace, ULONG_PTR* pid) {
    // The font hooks receive the DHPDEV itself rather than a surface; QueryFont answers a null
    // IFIMETRICS pointer when it cannot forward.
    return Forward<PFN_DrvQueryFont>(DeviceOf(dhpdev), kHookQueryFont, PIFIMETRICS{}, dhpdev, iFile,
                                     iFace, pid);
}

PVOID APIENTRY HookQueryFontTree(DHPDEV dhpdev, ULONG_PTR iFile, ULONG iFace, ULONG iMode,
                                 ULONG_PTR* pid) {
    return Forward<PFN_DrvQueryFontTree>(DeviceOf(dhpdev), kHookQueryFontTree, PVOID{}, dhpdev,
                                         iFile, iFace, iMode, pid);
}

LONG APIENTRY HookQueryFontData(DHPDEV dhpdev, FONTOBJ* pfo, ULONG iMode, HGLYPH hg, GLYPHDATA* pgd,
                                PVOID pv, ULONG cjSize) {
    // FD_ERROR is cast to LONG so that the failure value has the driver function's return type, as
    // Forward requires.
    return Forward<PFN_DrvQueryFontData>(DeviceOf(dhpdev), kHookQueryFontData,
                                         static_cast<LONG>(FD_ERROR), dhpdev, pfo, iMode, hg, pgd,
                                         pv, cjSize);
}

BOOL APIENTRY HookQueryAdvanceWidths(DHPDEV dhpdev, FONTOBJ* pfo, ULONG iMode, HGLYPH* phg,
                                     PVOID pvWidths, ULONG cGlyphs) {
    return Forward<PFN_DrvQueryAdvanceWidths>(DeviceOf(dhpdev), kHookQueryAdvanceWidths, FALSE,
                                              dhpdev, pfo, iMode, phg, pvWidths, cGlyphs);
}

ULONG APIENTRY HookFontManagement(SURFOBJ* pso, FONTOBJ* pfo, ULONG iMode, ULONG cjIn, PVOID pvIn,
                                  ULONG cjOut, PVOID pvOut) {
    return Forward<PFN_DrvFontManagement>(DeviceOf(pso), kHookFontManagement, ULONG{0}, pso, pfo,
                                          iMode, cjIn, pvIn, cjOut, pvOut);
}

ULONG APIENTRY HookGetGlyphMode(DHPDEV dhpdev, FONTOBJ* pfo) {
    // Without a driver function the mode answered is FO_GLYPHBITS.
    return Forward<PFN_DrvGetGlyphMode>(DeviceOf(dhpdev), kHookGetGlyphMode,
                                        static_cast<ULONG>(FO_GLYPHBITS), dhpdev, pfo);
}

HANDLE APIENTRY HookIcmCreateColorTransform(DHPDEV dhpdev, LPLOGCOLORSPACEW pLogColorSpace,
                                            PVOID pvSourceProfile, ULONG cjSourceProfile,
                                            PVOID pvDestProfile, ULONG cjDestProfile,
                                            PVOID pvTargetProfile, ULONG cjTargetProfile,
                                            DWORD dwReserved) {
    // A null handle is answered when no driver function is there to create the transform.
    return Forward<PFN_DrvIcmCreateColorTransform>(
        DeviceOf(dhpdev), kHookIcmCreateColorTransform, HANDLE{}, dhpdev, pLogColorSpace,
        pvSourceProfile, cjSourceProfile, pvDestProfile, cjDestProfile, pvTargetProfile,
        cjTargetProfile, dwReserved);
}

BOOL APIENTRY HookIcmDeleteColorTransform(DHPDEV dhpdev, HANDLE hcmXform) {
    return Forward<PFN_DrvIcmDeleteColorTransform>(DeviceOf(dhpdev), kHookIcmDeleteColorTransform,
                                                   FALSE, dhpdev, hcmXform);
}

BOOL APIENTRY HookQueryDeviceSupport(SURFOBJ* pso, XLATEOBJ* pxlo, XFORMOBJ* pxo, ULONG iType,
                                     ULONG cjIn, PVOID pvIn, ULONG cjOut, PVOID pvOut) {
    return Forward<PFN_DrvQueryDeviceSupport>(DeviceOf(pso), kHookQueryDeviceSupport, FALSE, pso,
                                              pxlo, pxo, iType, cjIn, pvIn, cjOut, pvOut);
}

// Pairs a DDI function index with the hook converted to the generic PFN a DRVFN holds; the engine
// tells the hooks apart by that index, not by their place in the table.
template <typename Hook> DRVFN Entry(ULONG index, Hook hook) {
    return {index, FunctionCast<PFN>(hook)};
}

} // namespace

// 27 entries. kHookCount sizes the array: fewer initializers than kHookCount leave zeroed DRVFN
// entries that FillDriverEnableData still reports in c, and more fail to compile. The
// DdiHookPosition each hook reads is separate from its place here.
const DRVFN DdiHookTable[kHookCount] = {
    Entry(INDEX_DrvRealizeBrush, HookRealizeBrush),
    Entry(INDEX_DrvCopyBits, HookCopyBits),
    Entry(INDEX_DrvBitBlt, HookBitBlt),
    Entry(INDEX_DrvStretchBlt, HookStretchBlt),
    Entry(INDEX_DrvStretchBltROP, HookStretchBltROP),
    Entry(INDEX_DrvPlgBlt, HookPlgBlt),
    Entry(INDEX_DrvTransparentBlt, HookTransparentBlt),
    Entry(INDEX_DrvAlphaBlend, HookAlphaBlend),
    Entry(INDEX_DrvGradientFill, HookGradientFill),
    Entry(INDEX_DrvTextOut, HookTextOut),
    Entry(INDEX_DrvStrokePath, HookStrokePath),
    Entry(INDEX_DrvFillPath, HookFillPath),
    Entry(INDEX_DrvStrokeAndFillPath, HookStrokeAndFillPath),
    Entry(INDEX_DrvStartPage, HookStartPage),
    Entry(INDEX_DrvSendPage, HookSendPage),
    Entry(INDEX_DrvEscape, HookEscape),
    Entry(INDEX_DrvStartDoc, HookStartDoc),
    Entry(INDEX_DrvEndDoc, HookEndDoc),
    Entry(INDEX_DrvQueryFont, HookQueryFont),
    Entry(INDEX_DrvQueryFontTree, HookQueryFontTree),
    Entry(INDEX_DrvQueryFontData, HookQueryFontData),
    Entry(INDEX_DrvQueryAdvanceWidths, HookQueryAdvanceWidths),
    Entry(INDEX_DrvFontManagement, HookFontManagement),
    Entry(INDEX_DrvGetGlyphMode, HookGetGlyphMode),
    Entry(INDEX_DrvIcmCreateColorTransform, HookIcmCreateColorTransform),
    Entry(INDEX_DrvIcmDeleteColorTransform, HookIcmDeleteColorTransform),
    Entry(INDEX_DrvQueryDeviceSupport, HookQueryDeviceSupport),
};

// Hands the engine the hook table; a null data block answers FALSE and nothing is written.
BOOL FillDriverEnableData(PDRVENABLEDATA data) {
    if (!data)
        return FALSE;
    // The interface version of the OEM plug-in interface from printoem.h.
    data->iDriverVersion = PRINTER_OEMINTF_VERSION;
    data->c = kHookCount;
    // const_cast only because pdrvfn is a non-const pointer; the table is const data, so nothing
    // may write through it.
    data->pdrvfn = const_cast<DRVFN*>(DdiHookTable);
    return TRUE;
}
