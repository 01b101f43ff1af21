// The host driver's own graphics functions: each records its call in its device's journal
// (when the device keeps one) and answers success, so that a plug-in's forwarding hooks
// reach something real a test can see.
#include "host_device.h"

#include "common/function_cast.h"

namespace qdhost {
namespace {

// Journals one call and answers for it: FALSE when there is no device, and TRUE otherwise, whether
// or not the device keeps a journal. Each entry holds the function's index, an optional text and
// an optional number, which default to empty and 0.
BOOL Record(HostDevice* device, ULONG index, std::u16string text = {}, ULONG value = 0) {
    if (!device)
        return FALSE;
    // Only devices with journal set collect calls; the others give the same answers with an empty
    // list.
    if (device->journal)
        device->calls.push_back({index, std::move(text), value});
    return TRUE;
}

// Each drawing entry below finds its device with HostDevice::From on its surface and returns
// Record's answer. A surface that yields no device fails, and one with a device succeeds without
// drawing anything.
BOOL APIENTRY DriverRealizeBrush(BRUSHOBJ*, SURFOBJ* target, SURFOBJ*, SURFOBJ*, XLATEOBJ*, ULONG) {
    return Record(HostDevice::From(target), INDEX_DrvRealizeBrush);
}

BOOL APIENTRY DriverCopyBits(SURFOBJ* dest, SURFOBJ* source, CLIPOBJ*, XLATEOBJ*, RECTL*, POINTL*) {
    // When the destination has no dhpdev, the source surface is used instead, so a copy read out
    // of the device still reaches its journal.
    return Record(HostDevice::From(dest->dhpdev ? dest : source), INDEX_DrvCopyBits);
}

BOOL APIENTRY DriverBitBlt(SURFOBJ* target, SURFOBJ*, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, RECTL*,
                           POINTL*, POINTL*, BRUSHOBJ*, POINTL*, ROP4) {
    return Record(HostDevice::From(target), INDEX_DrvBitBlt);
}

BOOL APIENTRY DriverStretchBlt(SURFOBJ* dest, SURFOBJ*, SURFOBJ*, CLIPOBJ*, XLATEOBJ*,
                               COLORADJUSTMENT*, POINTL*, RECTL*, RECTL*, POINTL*, ULONG) {
    return Record(HostDevice::From(dest), INDEX_DrvStretchBlt);
}

BOOL APIENTRY DriverStretchBltROP(SURFOBJ* dest, SURFOBJ*, SURFOBJ*, CLIPOBJ*, XLATEOBJ*,
                                  COLORADJUSTMENT*, POINTL*, RECTL*, RECTL*, POINTL*, ULONG,
                                  BRUSHOBJ*, DWORD) {
    return Record(HostDevice::From(dest), INDEX_DrvStretchBltROP);
}

BOOL APIENTRY DriverPlgBlt(SURFOBJ* target, SURFOBJ*, SURFOBJ*, CLIPOBJ*, XLATEOBJ*,
                           COLORADJUSTMENT*, POINTL*, POINTFIX*, RECTL*, POINTL*, ULONG) {
    return Record(HostDevice::From(target), INDEX_DrvPlgBlt);
}

BOOL APIENTRY DriverTransparentBlt(SURFOBJ* dest, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, RECTL*, RECTL*,
                                   ULONG, ULONG) {
    return Record(HostDevice::From(dest), INDEX_DrvTransparentBlt);
}

BOOL APIENTRY DriverAlphaBlend(SURFOBJ* dest, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, RECTL*, RECTL*,
                               BLENDOBJ*) {
    return Record(HostDevice::From(dest), INDEX_DrvAlphaBlend);
}

BOOL APIENTRY DriverGradientFill(SURFOBJ* dest, CLIPOBJ*, XLATEOBJ*, TRIVERTEX*, ULONG, PVOID,
                                 ULONG, RECTL*, POINTL*, ULONG) {
    return Record(HostDevice::From(dest), INDEX_DrvGradientFill);
}

BOOL APIENTRY DriverTextOut(SURFOBJ* surface, STROBJ*, FONTOBJ*, CLIPOBJ*, RECTL*, RECTL*,
                            BRUSHOBJ*, BRUSHOBJ*, POINTL*, MIX) {
    return Record(HostDevice::From(surface), INDEX_DrvTextOut);
}

BOOL APIENTRY DriverStrokePath(SURFOBJ* surface, PATHOBJ*, CLIPOBJ*, XFORMOBJ*, BRUSHOBJ*, POINTL*,
                               LINEATTRS*, MIX) {
    return Record(HostDevice::From(surface), INDEX_DrvStrokePath);
}

BOOL APIENTRY DriverFillPath(SURFOBJ* surface, PATHOBJ*, CLIPOBJ*, BRUSHOBJ*, POINTL*, MIX, FLONG) {
    return Record(HostDevice::From(surface), INDEX_DrvFillPath);
}

BOOL APIENTRY DriverStrokeAndFillPath(SURFOBJ* surface, PATHOBJ*, CLIPOBJ*, XFORMOBJ*, BRUSHOBJ*,
                                      LINEATTRS*, BRUSHOBJ*, POINTL*, MIX, FLONG) {
    return Record(HostDevice::From(surface), INDEX_DrvStrokeAndFillPath);
}

BOOL APIENTRY DriverStartPage(SURFOBJ* surface) {
    return Record(HostDevice::From(surface), INDEX_DrvStartPage);
}

BOOL APIENTRY DriverSendPage(SURFOBJ* surface) {
    return Record(HostDevice::From(surface), INDEX_DrvSendPage);
}

ULONG APIENTRY DriverEscape(SURFOBJ* surface, ULONG escape, ULONG, PVOID, ULONG, PVOID) {
    // The escape number is journaled as the value. Only QUERYESCSUPPORT gets a nonzero answer, and
    // even that returns 0 when no device is found.
    return Record(HostDevice::From(surface), INDEX_DrvEscape, {}, escape) &&
           escape == QUERYESCSUPPORT;
}

BOOL APIENTRY DriverStartDoc(SURFOBJ* surface, LPWSTR name, DWORD jobId) {
    // A null document name is journaled as an empty text, with the job id as the value.
    return Record(HostDevice::From(surface), INDEX_DrvStartDoc, name ? name : u"", jobId);
}

BOOL APIENTRY DriverEndDoc(SURFOBJ* surface, FLONG) {
    return Record(HostDevice::From(surface), INDEX_DrvEndDoc);
}

// There are no fonts behind the font queries: the call is journaled, and a null pointer is
// returned whatever the device.
PIFIMETRICS APIENTRY DriverQueryFont(DHPDEV dhpdev, ULONG_PTR, ULONG, ULONG_PTR*) {
    Record(HostDevice::From(dhpdev), INDEX_DrvQueryFont);
    return nullptr;
}

PVOID APIENTRY DriverQueryFontTree(DHPDEV dhpdev, ULONG_PTR, ULONG, ULONG, ULONG_PTR*) {
    Record(HostDevice::From(dhpdev), INDEX_DrvQueryFontTree);
    return nullptr;
}

LONG APIENTRY DriverQueryFontData(DHPDEV dhpdev, FONTOBJ*, ULONG, HGLYPH, GLYPHDATA*, PVOID,
                                  ULONG) {
    // Returns 0 when the call was journaled and -1 when no device was found.
    return Record(HostDevice::From(dhpdev), INDEX_DrvQueryFontData) ? 0 : -1;
}

BOOL APIENTRY DriverQueryAdvanceWidths(DHPDEV dhpdev, FONTOBJ*, ULONG, HGLYPH*, PVOID, ULONG) {
    return Record(HostDevice::From(dhpdev), INDEX_DrvQueryAdvanceWidths);
}

ULONG APIENTRY DriverFontManagement(SURFOBJ* surface, FONTOBJ*, ULONG, ULONG, PVOID, ULONG, PVOID) {
    return Record(HostDevice::From(surface), INDEX_DrvFontManagement);
}

ULONG APIENTRY DriverGetGlyphMode(DHPDEV dhpdev, FONTOBJ*) {
    Record(HostDevice::From(dhpdev), INDEX_DrvGetGlyphMode);
    // FO_PATHOBJ is returned even when no device was found.
    return FO_PATHOBJ;
}

HANDLE APIENTRY DriverIcmCreateColorTransform(DHPDEV dhpdev, LPLOGCOLORSPACEW, PVOID, ULONG, PVOID,
                                              ULONG, PVOID, ULONG, DWORD) {
    HostDevice* device = HostDevice::From(dhpdev);
    Record(device, INDEX_DrvIcmCreateColorTransform);
    // The device itself serves as the transform handle, which is non-null exactly when a device
    // was found. DriverIcmDeleteColorTransform ignores the handle it gets back.
    return device;
}

BOOL APIENTRY DriverIcmDeleteColorTransform(DHPDEV dhpdev, HANDLE) {
    return Record(HostDevice::From(dhpdev), INDEX_DrvIcmDeleteColorTransform);
}

BOOL APIENTRY DriverQueryDeviceSupport(SURFOBJ* surface, XLATEOBJ*, XFORMOBJ*, ULONG, ULONG, PVOID,
                                       ULONG, PVOID) {
    return Record(HostDevice::From(surface), INDEX_DrvQueryDeviceSupport);
}

// FunctionCast turns each typed entry point into the generic PFN that a DRVFN holds, paired with
// the index of the GDI function it stands for.
template <typename Function> DRVFN Entry(ULONG index, Function function) {
    return {index, FunctionCast<PFN>(function)};
}

} // namespace

// Lists all 27 entry points in a fixed order and leaves out those whose index is in omitted, so a
// test can make the driver look as if it lacked a function. For example, omitting INDEX_DrvBitBlt
// leaves 26 entries, and indices that match no entry change nothing.
std::vector<DRVFN> DriverFunctionTable(const std::set<ULONG>& omitted) {
    const DRVFN all[] = {
        Entry(INDEX_DrvRealizeBrush, DriverRealizeBrush),
        Entry(INDEX_DrvCopyBits, DriverCopyBits),
        Entry(INDEX_DrvBitBlt, DriverBitBlt),
        Entry(INDEX_DrvStretchBlt, DriverStretchBlt),
        Entry(INDEX_DrvStretchBltROP, DriverStretchBltROP),
        Entry(INDEX_DrvPlgBlt, DriverPlgBlt),
        Entry(INDEX_DrvTransparentBlt, DriverTransparentBlt),
        Entry(INDEX_DrvAlphaBlend, DriverAlphaBlend),
        Entry(INDEX_DrvGradientFill, DriverGradientFill),
        Entry(INDEX_DrvTextOut, DriverTextOut),
        Entry(INDEX_DrvStrokePath, DriverStrokePath),
        Entry(INDEX_DrvFillPath, DriverFillPath),
        Entry(INDEX_DrvStrokeAndFillPath, DriverStrokeAndFillPath),
        Entry(INDEX_DrvStartPage, DriverStartPage),
        Entry(INDEX_DrvSendPage, DriverSendPage),
        Entry(INDEX_DrvEscape, DriverEscape),
        Entry(INDEX_DrvStartDoc, DriverStartDoc),
        Entry(INDEX_DrvEndDoc, DriverEndDoc),
        Entry(INDEX_DrvQueryFont, DriverQueryFont),
        Entry(INDEX_DrvQueryFontTree, DriverQueryFontTree),
        Entry(INDEX_DrvQueryFontData, DriverQueryFontData),
        Entry(INDEX_DrvQueryAdvanceWidths, DriverQueryAdvanceWidths),
        Entry(INDEX_DrvFontManagement, DriverFontManagement),
        Entry(INDEX_DrvGetGlyphMode, DriverGetGlyphMode),
        Entry(INDEX_DrvIcmCreateColorTransform, DriverIcmCreateColorTransform),
        Entry(INDEX_DrvIcmDeleteColorTransform, DriverIcmDeleteColorTransform),
        Entry(INDEX_DrvQueryDeviceSupport, DriverQueryDeviceSupport),
    };
    // Filtering keeps the order of the list above in the returned copy.
    std::vector<DRVFN> table;
    for (const DRVFN& entry : all)
        if (!omitted.count(entry.iFunc))
            table.push_back(entry);
    return table;
}

} // namespace qdhost
