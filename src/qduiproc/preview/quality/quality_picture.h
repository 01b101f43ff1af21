// The Quality page's picture: the kind of document of the chosen exposure mode, in colour
// or in grey as the document will print.
#pragma once

#include "pages/page_context.h"

// Composes the picture off-screen (white inside the panel's frame) and copies it to the DC.
void PaintQualityPicture(HDC dc, const RECT& item, const PageContext* context);
// The exposure's picture over its mask, centred across the area and in the part of it below
// a 27-pixel band.
void DrawExposurePicture(HDC dc, const RECT& area, const DocSettings& settings);
