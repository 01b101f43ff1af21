// The block that tells QDDEVPRC's DrawPrinterView which options of the printer to draw and,
// for a document page, which paper source and output tray to highlight.
#pragma once

#include "pages/page_context.h"

#include <common/printer_figure_params.h>

// Fills the block from the context's installed options and, when `documentFlag` is 1, from
// its settings. Without installed options the block is left as it is.
void BuildPrinterFigureParams(BYTE documentFlag, const PageContext* context,
                              PrinterFigureParams* block);
