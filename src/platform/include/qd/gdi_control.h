// Control of the headless graphics layer (no Windows interface): the draw journal, PNG
// output, pixel access, the screen's format and the installed font list. Used by the host
// and the tests, never by the deliverables.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace qd {

// One drawing call, as the journal keeps it. Coordinates are in device space (pixels of the
// surface drawn on), after mapping; fields a call does not use keep their defaults.
struct DrawRecord {
    std::string call;          // the function's name: "BitBlt", "TextOutW", "DrawTextW", ...
    HDC dc = nullptr;          // the DC drawn on
    HWND window = nullptr;     // the window whose surface the DC draws on (window DCs)
    HBITMAP target = nullptr;  // the bitmap drawn on
    RECT rect{};               // the area the call covers
    std::vector<POINT> points; // the vertices of lines and polygons
    DWORD rop = 0;             // blits: the ternary raster operation; pens and brushes: ROP2
    HBITMAP source = nullptr;  // blits from a DC: the source bitmap
    RECT sourceRect{};         // blits: the source area in the source's pixels
    WORD sourceId = 0;         // the resource id of the source bitmap or icon, 0 when none
    COLORREF textColor = CLR_INVALID;
    COLORREF bkColor = CLR_INVALID;
    COLORREF penColor = CLR_INVALID;   // shapes drawn with a visible pen
    COLORREF brushColor = CLR_INVALID; // fills with a solid brush
    UINT flags = 0;                    // ExtTextOutW options, DrawTextW format, DrawIconEx flags
    std::u16string text;               // text calls: the text drawn (after DrawTextW's ellipsis)
    std::u16string face;               // text calls: the selected font's face name,
    LONG fontHeight = 0;               // its height (logical, as in the LOGFONT)
    LONG escapement = 0;               // and its escapement in tenths of a degree
};

// The journal of every drawing call since the last clear, oldest first. The journal is
// cleared with the process state (qd::ResetProcessState).
std::vector<DrawRecord> DrawJournal();
void ClearDrawJournal();

// Writes the pixels of the DC's surface (its selected bitmap, or its window's pixels) or of a
// bitmap as an 8-bit RGB PNG file at a host path. False when the handle draws on nothing or
// the file cannot be written.
bool SavePng(HDC dc, const std::string& hostPath);
bool SavePng(HBITMAP bitmap, const std::string& hostPath);

// The colour of one pixel of the DC's surface or of a bitmap, in device coordinates (no
// mapping, no clipping); CLR_INVALID outside the surface.
COLORREF PixelAt(HDC dc, int x, int y);
COLORREF PixelAt(HBITMAP bitmap, int x, int y);

// The screen's colour depth: 32 (the default) or 8, a palette device with 20 static colours.
// It applies to DCs, compatible bitmaps and window surfaces made afterwards and resets the
// system palette. Other values are refused (false).
bool SetScreenBitsPerPixel(int bits);
int ScreenBitsPerPixel();

// The font families that EnumFontFamiliesW reports. Every face is drawn with the DejaVu face
// that its name (or, for names the layer does not know, its pitch and family) maps to.
struct FontFamily {
    std::u16string face;
    BYTE charSet = ANSI_CHARSET;
    BYTE pitchAndFamily = VARIABLE_PITCH | FF_SWISS;
};
void SetFontFamilies(std::vector<FontFamily> families);
// The list a process starts with: the common faces of an English Windows and the DejaVu faces.
std::vector<FontFamily> DefaultFontFamilies();

// The number of GDI objects (bitmaps, pens, brushes, fonts, palettes, regions, DCs, icons)
// made and not yet deleted; stock objects and window surfaces do not count.
size_t LiveGdiObjects();

} // namespace qd
