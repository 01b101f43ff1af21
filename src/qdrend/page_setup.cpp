/*
 * Writes the PostScript of each page setup and the PJL end of job. EmitPageSetup acts on every
 * page without N-up, but only on the first page of each sheet with N-up. It finishes the sheet
 * before, writes the feature block again when a device reset asked for it, and then calls
 * EmitRotate180, EmitFitScale and EmitNupStart in that order. EmitFitScale defines rate from the
 * document's printable area and the output paper's area. EmitZoom later divides by that rate, so
 * the two scalings multiply to the zoom factor alone.
 */
#include "page_setup.h"

#include "feature_block.h"
#include "render_tables.h"
#include "target_paper.h"

#include "common/unit_conversions.h"

namespace {

// Custom and unknown papers take the margin of an ordinary paper.
constexpr int32_t kMargin = 12;

// Uses the same range as NupPagesPerSide, which gives a nonzero count for exactly these codes.
bool IsNup(int32_t nupCode) {
    return nupCode >= 1 && nupCode <= 5;
}

bool PortraitFirstPage(const RenderPluginPdev& pdev) {
    return pdev.FirstPageOrientation == DMORIENT_PORTRAIT;
}

// The printable width and height and the full length of the page, in device pixels.
struct PrintableArea {
    int32_t width;
    int32_t height;
    int32_t full;
};

// In landscape the width and height swap and the full length is the page's width. Each side loses
// the printable offset twice, once per edge: a 5000-pixel width with an offset of 100 gives 4800.
PrintableArea PrintableAreaOf(const RenderPluginPdev& pdev, bool landscape) {
    if (landscape)
        return {pdev.PageHeight - 2 * pdev.PrintableOffsetY,
                pdev.PageWidth - 2 * pdev.PrintableOffsetX, pdev.PageWidth};
    return {pdev.PageWidth - 2 * pdev.PrintableOffsetX, pdev.PageHeight - 2 * pdev.PrintableOffsetY,
            pdev.PageHeight};
}

// The output paper's printable width and height and its length, in points, and its margin.
struct TargetArea {
    int32_t width;
    int32_t height;
    int32_t length;
    int32_t margin;
};

// LimitCustomSize limits the size, which is in tenths of a millimetre, and the result is converted
// to points. Each edge then loses kMargin, so the printable width is the paper width less 24
// points.
TargetArea CustomTarget(int32_t width, int32_t length) {
    LimitCustomSize(width, length);
    int32_t pageLength = TenthMmToPoints(length);
    return {TenthMmToPoints(width) - 2 * kMargin, pageLength - 2 * kMargin, pageLength, kMargin};
}

// The paper id is the document's own paper for document-size output, otherwise the base paper of a
// half size, otherwise the output paper. A half size takes half the base's length as its width and
// the base's width as its length: a base of 600 by 800 points gives 400 by 600, less twice
// PaperMargin.
TargetArea TargetAreaOf(const DocSettings& settings, const DEVMODEW& devmode) {
    bool documentSize = IsDocumentSizeOutput(settings.OutPaperSize);
    int32_t halfOf = HalfSizeBase(settings.OutPaperSize);
    int32_t id = documentSize ? settings.PaperSize : halfOf ? halfOf : settings.OutPaperSize;
    const PaperTableRow* row = FindPaperRow(ModuleTables.papers, id);
    // A user-defined paper takes the custom size of the document or of the output, whichever
    // record the paper id came from.
    if (row && row->Id == kPaperUser)
        return documentSize
                   ? CustomTarget(settings.UserPaper_Width, settings.UserPaper_Length)
                   : CustomTarget(settings.OutUserPaper_Width, settings.OutUserPaper_Length);
    if (!row) {
        // A paper the table lacks would scale the page to nothing.
        int32_t width = 0, length = 0;
        FallbackPaperSize(devmode, width, length);
        return CustomTarget(width, length);
    }
    int32_t width = halfOf ? row->LengthPoints / 2 : row->WidthPoints;
    int32_t length = halfOf ? row->WidthPoints : row->LengthPoints;
    int32_t margin = PaperMargin(id);
    return {width - 2 * margin, length - 2 * margin, length, margin};
}

// The N-up start of a sheet: the column and row of its first page and the border.
void EmitNupStart(const JobContext& job, SpoolWriter& out) {
    const RenderPluginPdev& pdev = *job.pdev;
    // The table is indexed by the N-up code, which is only 1..5 here because EmitPageSetup calls
    // this only for N-up. Orders 1, 6 and 7 start at the table's column, one less for codes 1 and
    // 3 when the first page is not portrait: code 3 in landscape gives 2 - 1 = 1. Order 3 starts
    // at row 1 unless the first page is portrait, and every other order starts at column 0, row 0.
    static constexpr int32_t kRightToLeftStart[] = {0, 1, 1, 2, 2, 3};
    int32_t column = 0, row = 0;
    switch (pdev.NupOrder) {
    case 1:
    case 6:
    case 7:
        column = kRightToLeftStart[pdev.NupCode];
        if ((pdev.NupCode == 1 || pdev.NupCode == 3) && !PortraitFirstPage(pdev))
            column -= 1;
        break;
    case 3:
        row = PortraitFirstPage(pdev) ? 0 : 1;
        break;
    default:
        break;
    }
    // The three numbers are pushed only when definenup is defined.
    out.Format("/definenup where {%d %d %d} if\n", column, row, pdev.NupBorder ? 1 : 0);
}

} // namespace

// For N-up codes other than the booklet, the rotation is written only when exactly one condition
// holds: Rotate180 is set, or the code is kNup2 or kNup6 with a portrait first page. Both holding,
// or neither, writes nothing. Without N-up, or for booklets, Rotate180 alone decides. Translating
// by the page size before turning 180 degrees maps (x, y) to (width - x, height - y), so the page
// stays on the paper.
void EmitRotate180(const JobContext& job, SpoolWriter& out) {
    const RenderPluginPdev& pdev = *job.pdev;
    bool rotate = job.settings->Rotate180 != 0;
    if (pdev.NupCode != 0 && pdev.NupCode != kNupBooklet) {
        bool portraitPair =
            (pdev.NupCode == kNup2 || pdev.NupCode == kNup6) && PortraitFirstPage(pdev);
        if (rotate != portraitPair)
            out.Format("/definenup where {currentpagedevice /PageSize get aload pop translate %d "
                       "rotate} if\n",
                       180);
    } else if (rotate) {
        out.Format("currentpagedevice /PageSize get aload pop translate %d rotate\n", 180);
    }
}

// rateX is the output's printable width converted from points to device pixels (times the
// resolution over 72, rounded), divided by the document's printable width. For example, 576 points
// at 600 dpi is 4800 pixels, and with a printable width of 4800, rateX is 1. rate takes the
// smaller of rateX and rateY so the page fits both ways.
void EmitFitScale(const JobContext& job, SpoolWriter& out) {
    const DocSettings& settings = *job.settings;
    if (IsDocumentSizeOutput(settings.OutPaperSize) && settings.Zoom != 0)
        return;
    bool landscape = IsLandscape(*job.devmode);
    PrintableArea printable = PrintableAreaOf(*job.pdev, landscape);
    TargetArea target = TargetAreaOf(settings, *job.devmode);
    int32_t a = target.margin;
    out.Format("/rateX %d %d mul 72 div round %d div def\n", target.width, ResolutionX(settings),
               printable.width);
    out.Format("/rateY %d %d mul 72 div round %d div def\n", target.height, ResolutionY(settings),
               printable.height);
    out.Text("/rate {rateX rateY lt {rateX} {rateY} ifelse} def\n");
    // This translation by a - a*rate, followed by the scale, maps a document x of a onto a, so the
    // document's left margin lands on the output's left margin.
    out.Format("%d %d rate mul sub 0 translate\n", a, a);
    // The portrait shift converts the document's full length to points. It then maps the line one
    // margin below the document's top onto the line one margin below the output's top. Landscape
    // uses the same shift of a - a*rate as for x.
    if (landscape)
        out.Format("0 %d %d rate mul sub translate\n", a, a);
    else
        out.Format("0 %d %d sub %d 72 mul %d div round %d sub rate mul sub translate\n",
                   target.length, a, printable.full, ResolutionY(settings), a);
    out.Text("rate rate scale\n");
}

void EmitPageSetup(const JobContext& job, SpoolWriter& out) {
    const RenderPluginPdev& pdev = *job.pdev;
    bool nup = IsNup(pdev.NupCode);
    uint32_t perSide = NupPagesPerSide(pdev.NupCode);
    bool finalPage = false;
    // With 4 pages per side only counters 1, 5, 9 and so on go on. N-up here always has a nonzero
    // count, so the modulo is defined.
    if (nup) {
        // Only the first page of a sheet sets the sheet up; before it, the sheet before is
        // finished, and the driver's own line that would finish it again is made a comment.
        if (pdev.NupPageCounter % perSide != 1)
            return;
        if (pdev.DocumentPageCount > 1) {
            out.Text("/finalpage where {finalpage} if\n");
            finalPage = true;
        }
    }
    // ResetRenderPdev sets FeatureReemit to -1 when the paper or a sheet setting changed, or a
    // sheet ended. The block is then written before the rotation and scaling.
    if (pdev.ContinuedDocument == 1 && pdev.FeatureReemit == -1)
        EmitPageFeatures(job, out, PSINJECT_BEGINPAGESETUP);
    EmitRotate180(job, out);
    EmitFitScale(job, out);
    if (nup)
        EmitNupStart(job, out);
    // The "%%" has no line end, so it turns the next line the driver writes into a comment.
    if (finalPage)
        out.Text("%%");
}

// Writes the zoom percent as a decimal divided by rate, for example 125 as 1.25 and 5 as 0.05.
// Combined with EmitFitScale's "rate rate scale", the net scale is the zoom alone. It only writes
// when Zoom is 0, which is the case in which EmitFitScale never returns early.
void EmitZoom(const JobContext& job, SpoolWriter& out) {
    if (job.settings->Zoom != 0)
        return;
    int32_t zoom = ZoomPercent(*job.settings);
    out.Format("%d.%02d rate div %d.%02d rate div scale\n", zoom / 100, zoom % 100, zoom / 100,
               zoom % 100);
}

// Writes the PJL end-of-job command, framed by two PJL universal exit sequences.
void EmitEndOfJob(SpoolWriter& out) {
    out.Text("\x1B%-12345X@PJL EOJ\r\n\x1B%-12345X");
}
