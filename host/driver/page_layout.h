// How the host's driver lays the pages of a job out: the sheet, the page's orientation, and
// the N-up grid that its N-up setting (the plug-in's, see ps_job.h) asks for.
#pragma once

#include "devmode_buffer.h"

namespace qdhost {

struct PageLayout {
    int sheetWidth;  // points, portrait
    int sheetHeight; // points, portrait
    bool landscape;
    int pagesPerSheet;
    // With several pages on a sheet: the page's size in points as the document sees it, the
    // angle that turns the sheet under the grid, and the grid's columns and rows on the
    // turned sheet.
    int pageWidth;
    int pageHeight;
    int angle;
    int columns;
    int rows;
};

PageLayout PageLayoutOf(const DevModeBuffer& devmode);

} // namespace qdhost
