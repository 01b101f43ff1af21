#include "page_layout.h"

#include "common/doc_settings.h"

#include <cstring>

namespace qdhost {
namespace {

struct Grid {
    int pages;
    int angle; // for portrait pages; landscape pages need no turn
    int columns;
    int rows;
};

// By N-up code 1..5: portrait pages on the sheet; landscape pages swap columns and rows.
constexpr Grid kGrids[] = {{2, 90, 2, 1}, {4, 0, 2, 2}, {6, 90, 3, 2}, {9, 0, 3, 3}, {16, 0, 4, 4}};

int ToPoints(int tenthMm) {
    return (tenthMm * 72 + 127) / 254;
}

// The N-up code of the plug-in's settings in the DEVMODE; 0 without them.
int NupCode(const DevModeBuffer& devmode) {
    if (devmode.empty() || devmode.privateSize() < sizeof(DocSettings))
        return 0;
    const BYTE* record = devmode.privatePart();
    if (std::memcmp(record + offsetof(DocSettings, Signature), kDocSettingsSignature, 4) != 0)
        return 0;
    return record[offsetof(DocSettings, Nup)];
}

} // namespace

PageLayout PageLayoutOf(const DevModeBuffer& devmode) {
    PageLayout layout = {};
    const DEVMODEW* dm = devmode.empty() ? nullptr : devmode.publicPart();
    layout.sheetWidth = dm && dm->dmPaperWidth > 0 ? ToPoints(dm->dmPaperWidth) : 595;
    layout.sheetHeight = dm && dm->dmPaperLength > 0 ? ToPoints(dm->dmPaperLength) : 842;
    layout.landscape = dm && dm->dmOrientation == DMORIENT_LANDSCAPE;
    layout.pageWidth = layout.landscape ? layout.sheetHeight : layout.sheetWidth;
    layout.pageHeight = layout.landscape ? layout.sheetWidth : layout.sheetHeight;
    layout.pagesPerSheet = 1;
    int code = NupCode(devmode);
    if (code >= 1 && code <= 5) {
        const Grid& grid = kGrids[code - 1];
        layout.pagesPerSheet = grid.pages;
        layout.angle = layout.landscape ? 0 : grid.angle;
        layout.columns = layout.landscape && grid.angle ? grid.rows : grid.columns;
        layout.rows = layout.landscape && grid.angle ? grid.columns : grid.rows;
    }
    return layout;
}

} // namespace qdhost
