// The exported palette calls.
#include "device_context.h"
#include "screen.h"

#include <algorithm>
#include <cstring>

using namespace qd::gdi;

namespace {

UINT CopyEntries(const PALETTEENTRY* from, UINT available, UINT start, UINT count,
                 LPPALETTEENTRY to) {
    // A start at or past the end copies nothing.
    if (start >= available)
        return 0;
    // The count is clipped to what remains, for example 256 available, start 250 and count 10 copy
    // 6 entries.
    UINT copied = std::min(count, available - start);
    std::memcpy(to, from + start, copied * sizeof(PALETTEENTRY));
    return copied;
}

} // namespace

extern "C" {

HPALETTE WINAPI CreatePalette(const LOGPALETTE* log) {
    auto guard = Lock();
    // Only version 0x300 with at least one entry is accepted.
    if (!log || log->palVersion != 0x300 || log->palNumEntries == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto palette = std::make_shared<Palette>();
    palette->entries.assign(log->palPalEntry, log->palPalEntry + log->palNumEntries);
    return Publish<HPALETTE>(palette);
}

HPALETTE WINAPI SelectPalette(HDC handle, HPALETTE paletteHandle, BOOL) {
    auto guard = Lock();
    auto dc = FindDc(handle);
    // The palette is looked up only when the DC is found, and either failure returns null.
    auto palette = dc ? FindAs<Palette>(paletteHandle, Kind::Palette) : nullptr;
    if (!palette)
        return nullptr;
    // The caller gets what ReplaceSelected gives for the previous selection, as a palette handle.
    return reinterpret_cast<HPALETTE>(ReplaceSelected(dc->state.palette, palette));
}

UINT WINAPI RealizePalette(HDC handle) {
    auto guard = Lock();
    auto dc = FindDc(handle);
    if (!dc)
        return UINT(GDI_ERROR);
    // Realisation happens only on an 8-bit screen; on any other screen it reports 0 changes.
    if (ScreenBits() != 8)
        return 0;
    return RealizeInto(*dc->state.palette);
}

UINT WINAPI GetSystemPaletteEntries(HDC handle, UINT start, UINT count, LPPALETTEENTRY entries) {
    auto guard = Lock();
    if (!FindDc(handle) || ScreenBits() != 8)
        return 0;
    // A null buffer asks for the size of the system palette.
    if (!entries)
        return 256;
    return CopyEntries(SystemPalette(), 256, start, count, entries);
}

UINT WINAPI GetPaletteEntries(HPALETTE handle, UINT start, UINT count, LPPALETTEENTRY entries) {
    auto guard = Lock();
    auto palette = FindAs<Palette>(handle, Kind::Palette);
    if (!palette)
        return 0;
    UINT size = UINT(palette->entries.size());
    // A null buffer asks for the number of entries.
    if (!entries)
        return size;
    return CopyEntries(palette->entries.data(), size, start, count, entries);
}

UINT WINAPI GetNearestPaletteIndex(HPALETTE handle, COLORREF color) {
    auto guard = Lock();
    auto palette = FindAs<Palette>(handle, Kind::Palette);
    if (!palette)
        return CLR_INVALID;
    std::vector<RGBQUAD> table;
    // The entries are rebuilt as RGBQUADs, in blue, green, red order, so that NearestEntry's
    // search can be shared.
    for (auto& e : palette->entries)
        table.push_back(RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0});
    // The top byte is masked off, so PALETTEINDEX and PALETTERGB values are matched by their low
    // 24 bits as plain RGB.
    return UINT(NearestEntry(table, color & 0xFFFFFF));
}

} // extern "C"
