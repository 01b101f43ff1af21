// The layers of the printer picture: which of QDDEVPRC's layer bitmaps the options and, on
// document pages, the chosen paper source and output tray call for.
#pragma once

#include "common/printer_figure_params.h"

#include <windows.h>

// The most layers a picture has: body, duplex unit, what stands under the body, the output
// unit and its second part, the highlighted paper source and output tray.
inline constexpr int kMostPrinterLayers = 7;

struct PrinterLayers {
    WORD ids[kMostPrinterLayers];
    int count;
};

// The resource ids of the layers to draw, in drawing order: body, duplex unit, what stands
// under the body, the output unit, then (document pages only) the highlighted paper source
// and output tray.
PrinterLayers PrinterLayerIds(const PrinterFigureParams& block);
// Combines each layer with AND into the DC, centred on the centre of the (ordered)
// rectangle.
void DrawPrinterLayers(HDC dc, const RECT& rectangle, const PrinterFigureParams& block);
