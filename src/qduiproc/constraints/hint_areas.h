// The hint marks beside restricted features: one process-wide entry per mark control, with
// the mark's place on its dialog, its pictures, whether it shows and the tooltip text that
// the constraint engine writes. The pages measure the marks when they open and draw them;
// the engine shows or hides them and registers their tooltips after each check.
#pragma once

#include <windows.h>

#include <cstdint>

inline constexpr size_t kHintTextChars = 4096;
inline constexpr size_t kHintAreaCount = 30;

#pragma pack(push, 1)
struct HintArea {
    RECT rect;       // the mark in the client coordinates of its dialog
    int32_t control; // the mark, an owner-drawn static control; 0 ends the table
    uint16_t image;  // QDIMAGES bitmaps
    uint16_t mask;
    int32_t visible;
    WCHAR text[kHintTextChars];
};
#pragma pack(pop)

// The 30 marks and the entry that ends them.
extern HintArea HintAreas[kHintAreaCount + 1];

// The picture library's mask bitmap (SRCAND), then its image (SRCINVERT), over the area;
// nothing unless both load.
void PaintMaskedPicture(HDC dc, const RECT& area, WORD image, WORD mask);

// The entry of a mark control; nullptr for none.
HintArea* FindHintArea(int32_t control);

// Every mark hidden, without text and without a measured place, as at attach.
void ResetHintAreas();

// Records the place of every mark that the window has.
void MeasureHintAreas(HWND window);

// Shows the mark at its place and paints it when its entry is visible, else shrinks it to
// nothing so that it takes no mouse input. `item` is the drawing request of the mark, or
// nullptr to paint on the control's own surface.
void ShowHintIcon(HWND window, int32_t control, const DRAWITEMSTRUCT* item);

// The tool `id` of the owner in the tooltip window, over the rectangle (the owner's client
// coordinates) with the text: added the first time, moved and retitled afterwards. Tips
// show at once, stay 30 seconds and wrap at 1024 pixels. Nothing without a tooltip window.
void SetTooltipTool(HWND tooltip, HWND owner, UINT_PTR id, const RECT& rect, const WCHAR* text);

// Gives the mark of entry `index` its tooltip over the mark's place with the text. Each mark
// has one tool in the tooltip window, added the first time and updated afterwards. Nothing
// without a tooltip window.
void AddHintTooltip(HWND owner, HWND tooltip, const WCHAR* text, size_t index);
