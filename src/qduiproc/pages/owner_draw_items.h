// The painting steps of owner-drawn list and combo items: background, focus, a system icon
// with text, and a 32 x 32 cell of a picture-library strip with text.
#pragma once

#include <windows.h>

#include <cstdint>

// The item's rectangle, grown by `inflate` on each side, in the colour of its state.
void FillItemBackground(const DRAWITEMSTRUCT* item, int inflate);
void DrawItemFocus(const DRAWITEMSTRUCT* item, int inflate);
// The colour of an item's text in its state: selected, disabled or plain.
COLORREF ItemTextColour(const DRAWITEMSTRUCT* item);
// A system icon (0: none) square at the item's top left, then the text (none: no text) in
// the colour of the item's state, 20 pixels in; a combo's edit part without an icon puts
// the text at its left edge.
void DrawItemIconText(const DRAWITEMSTRUCT* item, int systemIcon, const WCHAR* text);
// Cell `cell` of the picture library's strips (image over mask), half a dialog unit in and
// centred, then the text beside it. Without either bitmap only the text is drawn.
void DrawStripIconItem(const DRAWITEMSTRUCT* item, int imageId, int maskId, int cell,
                       const WCHAR* text);
// Width in the low 32 bits and height in the high 32 bits; 0 for a handle that is no bitmap.
uint64_t QueryBitmapSize(HBITMAP bitmap);
