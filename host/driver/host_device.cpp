/*
 * Derives the GDIINFO and DEVINFO capability blocks from a DEVMODE, and maps the handles the
 * engine passes back to the HostDevice that owns them. From relies on devobj being HostDevice's
 * first member, so a DEVOBJ pointer, a DHPDEV made from it and the HostDevice address are the same
 * address.
 */
#include "host_device.h"

#include <cstddef>
#include <type_traits>
#include <utility>

namespace qdhost {
namespace {

constexpr int kMarginTenthMm = 43;

LONG TenthMmToPixels(LONG tenthMm, LONG dpi) {
    // Converts tenths of a millimetre to pixels at 254 tenths per inch and truncates. A4's 2100 at
    // 600 dpi gives 1260000 / 254 = 4960.
    return tenthMm * dpi / 254;
}

} // namespace

// From's reinterpret_casts are only sound while this holds. If a member were added before devobj,
// they would point into the middle of the object.
static_assert(std::is_standard_layout_v<HostDevice> && offsetof(HostDevice, devobj) == 0);

HostDevice* HostDevice::From(PDEVOBJ devobj) {
    return reinterpret_cast<HostDevice*>(devobj);
}

HostDevice* HostDevice::From(DHPDEV dhpdev) {
    return From(reinterpret_cast<PDEVOBJ>(dhpdev));
}

HostDevice* HostDevice::From(SURFOBJ* surface) {
    return surface ? From(surface->dhpdev) : nullptr;
}

std::vector<ULONG> HostDevice::CalledIndexes() const {
    std::vector<ULONG> indexes;
    for (const DriverCall& call : calls)
        indexes.push_back(call.index);
    return indexes;
}

void FillDriverCapabilities(const DEVMODEW& devmode, GDIINFO& gdiInfo, DEVINFO& devInfo) {
    // A dmPrintQuality of zero or below, such as a negative DMRES_ value, falls back to 600 dpi.
    LONG dpi = devmode.dmPrintQuality > 0 ? devmode.dmPrintQuality : 600;
    gdiInfo = {};
    gdiInfo.ulVersion = 0x5000;
    gdiInfo.ulTechnology = 2; // a raster printer
    gdiInfo.ulLogPixelsX = gdiInfo.ulLogPixelsY = static_cast<ULONG>(dpi);
    gdiInfo.cBitsPixel = 8;
    gdiInfo.cPlanes = 1;
    gdiInfo.ulNumColors = 256;
    gdiInfo.ulNumPalReg = 256;
    gdiInfo.ulHTOutputFormat = HT_FORMAT_8BPP;
    gdiInfo.szlPhysSize = {TenthMmToPixels(devmode.dmPaperWidth, dpi),
                           TenthMmToPixels(devmode.dmPaperLength, dpi)};
    if (devmode.dmOrientation == DMORIENT_LANDSCAPE)
        std::swap(gdiInfo.szlPhysSize.cx, gdiInfo.szlPhysSize.cy);
    gdiInfo.ptlPhysOffset = {TenthMmToPixels(kMarginTenthMm, dpi),
                             TenthMmToPixels(kMarginTenthMm, dpi)};
    // The printable width loses a margin on each side. At 600 dpi the 43-tenth margin is 101
    // pixels, so an A4 width of 4960 leaves 4960 - 202 = 4758.
    gdiInfo.ulHorzRes = static_cast<ULONG>(gdiInfo.szlPhysSize.cx - 2 * gdiInfo.ptlPhysOffset.x);
    gdiInfo.ulVertRes = static_cast<ULONG>(gdiInfo.szlPhysSize.cy - 2 * gdiInfo.ptlPhysOffset.y);
    devInfo = {};
    devInfo.flGraphicsCaps = GCAPS_BEZIERS | GCAPS_GEOMETRICWIDE | GCAPS_ALTERNATEFILL |
                             GCAPS_WINDINGFILL | GCAPS_HALFTONE | GCAPS_OPAQUERECT | GCAPS_ICM |
                             GCAPS_CMYKCOLOR;
    devInfo.flGraphicsCaps2 = GCAPS2_JPEGSRC | GCAPS2_PNGSRC;
    devInfo.iDitherFormat = BMF_8BPP;
}

} // namespace qdhost
