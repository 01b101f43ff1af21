#include "page_layout.h"

#include "common/doc_settings.h"

#include <cstring>

namespace qdhost {
namespace {

struct Grid {
    int pages;
    int angle;
    int columns;
    int rows;
};

// By N-up code 1..5. The grid of two and six pages lies on the sheet turned a quarter
// clockwise: landscape pages, whose device space is turned a quarter the other way, stand
// upright in it, in a column down the sheet; portrait pages lie turned in a row across it.
constexpr Grid kGrids[] = {
    {2, 270, 2, 1}, {4, 0, 2, 2}, {6, 270, 3, 2}, {9, 0, 3, 3}, {16, 0, 4, 4}};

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
        layout.angle = grid.angle;
        layout.columns = grid.columns;
        layout.rows = grid.rows;
    }
    return layout;
}

} // namespace qdhost
