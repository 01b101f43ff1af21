/*
 * Works out a paper's size and margins in 0.1 mm from whichever source knows them, and derives an
 * automatic zoom from two such areas. GetPaperPrintableArea tries the record's form size, then its
 * user sizes, then the half-sheet mapping, and last the paper table. ComputeAutoZoom calls it once
 * for the document paper and once for the output paper, then compares their printable spans.
 */
#include "paper_area.h"

#include "option_tables.h"
#include "paper_ids.h"

namespace {

constexpr int32_t kFormMargin = 43;

// The whole sheets of the half sheets 292, 293 and 294.
constexpr int32_t kHalvedPapers[] = {278, 5, 6};

// Null margins give every edge the same fixed form margin. Form papers and user-defined papers use
// this, because the record carries no margins for them.
void SetArea(PaperArea* area, int32_t width, int32_t length, const int32_t* margins) {
    area->width = width;
    area->length = length;
    for (int i = 0; i < 4; ++i)
        area->margins[i] = margins ? margins[i] : kFormMargin;
}

const PaperRow* RowOf(int32_t id) {
    int index = FindRowById(PaperTable, id);
    return index < 0 ? nullptr : &PaperTable.rows[index];
}

int32_t PrintableWidth(const PaperArea& a) {
    return a.width - a.margins[0] - a.margins[2];
}
int32_t PrintableLength(const PaperArea& a) {
    return a.length - a.margins[1] - a.margins[3];
}

} // namespace

bool GetPaperPrintableArea(const DocSettings& record, int32_t id, bool output, PaperArea* area) {
    if (IsFormPaperId(id)) {
        SetArea(area, record.FormWidth, record.FormLength, nullptr);
        return true;
    }
    if (id == kPaperUser) {
        if (output)
            SetArea(area, record.OutUserPaper_Width, record.OutUserPaper_Length, nullptr);
        else
            SetArea(area, record.UserPaper_Width, record.UserPaper_Length, nullptr);
        return true;
    }
    if (id >= kHalfSheetBase && id < kHalfSheetBase + 3) {
        const PaperRow* whole = RowOf(kHalvedPapers[id - kHalfSheetBase]);
        if (!whole)
            return false;
        // A half sheet is the whole sheet cut across its length and turned. For example, a whole
        // sheet 2100 wide and 2970 long gives a half sheet 1485 wide and 2100 long, and it keeps
        // the whole sheet's margins.
        SetArea(area, whole->length / 2, whole->width, whole->margins);
        return true;
    }
    const PaperRow* row = RowOf(id);
    if (!row)
        return false;
    SetArea(area, row->width, row->length, row->margins);
    return true;
}

int32_t ComputeAutoZoom(const DocSettings& record) {
    if (record.OutPaperSize == kOutPaperOriginal || record.OutPaperSize == kOutPaperOriginalAlt)
        return 100;
    PaperArea document;
    PaperArea out;
    if (!GetPaperPrintableArea(record, record.PaperSize, false, &document) ||
        !GetPaperPrintableArea(record, record.OutPaperSize, true, &out))
        return 100;
    // MulDiv rounds the percentage: an output width of 1900 over a document width of 2800 gives
    // 68. The smaller of the two ratios is taken so that both directions fit.
    int32_t wx = MulDiv(PrintableWidth(out), 100, PrintableWidth(document));
    int32_t wy = MulDiv(PrintableLength(out), 100, PrintableLength(document));
    int32_t zoom = wx < wy ? wx : wy;
    return zoom < kZoomMin ? kZoomMin : zoom > kZoomMax ? kZoomMax : zoom;
}
