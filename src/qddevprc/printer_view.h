// DrawPrinterView, QDDEVPRC's export that draws the printer with its installed options for
// the property pages' picture panel.
#pragma once

#include "common/printer_figure_params.h"

#include <windows.h>

// Draws the picture into the rectangle of the target DC: a white ground, the layers the
// block calls for and the option icons, composed off-screen and copied in one operation (or
// drawn straight onto the target when no off-screen bitmap can be made). An inverted
// rectangle is drawn as the same rectangle with its corners in order; an empty one draws
// nothing (TRUE). TRUE when the picture reached the target; FALSE with
// ERROR_INVALID_PARAMETER for a null rectangle or block, FALSE when the target takes no
// drawing.
QD_EXPORT BOOL WINAPI DrawPrinterView(HDC target, const RECT* rectangle,
                                      const PrinterFigureParams* block);
