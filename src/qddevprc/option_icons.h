// The icons of the printer picture's top-right corner: the installed memory and the hard
// disk below it.
#pragma once

#include "common/printer_figure_params.h"

#include <windows.h>

// Draws the memory icon ("256MB" for exactly 256 MB, "128MB" for any other non-zero size)
// 8 pixels in from the rectangle's top-right corner, and the hard-disk icon 4 pixels below
// it when a disk is installed. Both icons are measured first; when either cannot be loaded,
// nothing is drawn.
void DrawOptionIcons(HDC dc, const RECT& rectangle, const PrinterFigureParams& block);
