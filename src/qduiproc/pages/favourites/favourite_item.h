// How a favourite looks in the owner-drawn lists of the favourites row and the Edit dialog:
// the background of its state, the mark of a shared favourite, and its name.
#pragma once

#include <windows.h>

// Draws a whole item: the mark (16 x 16, half a dialog unit in, centred) when `shared`, then
// the text one dialog unit and 16 pixels in. The edit part of a combo box without a mark
// puts its text half a dialog unit in when `editIndent` is set.
void DrawFavouriteItem(const DRAWITEMSTRUCT* item, bool shared, const WCHAR* text, bool editIndent);
