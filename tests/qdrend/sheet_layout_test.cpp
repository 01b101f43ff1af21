// Where the pages of a job land on the sheet, rendered by Ghostscript in grey levels: with
// N-up the first page in the first cell in reading order, every page upright as the reader
// turns the sheet to read it, and a page zoomed down or turned half round in its place.
#include "job_stream_fixture.h"

#include <cstdio>

using namespace qdtest;

namespace {

// How the reader turns the sheet, as it comes out of the printer, to read its pages.
enum class Turn { None, Clockwise, CounterClockwise, HalfRound };

// A point the reader sees (fractions of the width and height from the top left corner) on
// the sheet as it comes out.
struct Point {
    double x;
    double y;
};

Point OnSheet(Turn turn, Point seen) {
    switch (turn) {
    case Turn::Clockwise:
        return {seen.y, 1 - seen.x};
    case Turn::CounterClockwise:
        return {1 - seen.y, seen.x};
    case Turn::HalfRound:
        return {1 - seen.x, 1 - seen.y};
    default:
        return seen;
    }
}

// Each page is filled with a grey of its own and has a black mark in its upper left corner.
int PageGrey(int page) {
    return 60 + 30 * (page - 1);
}

std::string MarkedPage(int page, qdhost::PageSize size) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "%.4f setgray 0 0 %d %d rectfill 0 setgray 0 %g %g %g rectfill\n",
                  PageGrey(page) / 255.0, size.width, size.height, size.height * 0.75,
                  size.width * 0.3, size.height * 0.25);
    return text;
}

struct LayoutCase {
    const char* name;
    uint8_t nup;
    short orientation;
    short zoom; // percent
    uint8_t rotate;
    Turn turn;
    // The reader sees the pages in a grid of cells that covers this fraction of the sheet's
    // width and height from its upper left corner.
    int columns;
    int rows;
    double extent;
};

const LayoutCase kHalfSize = {
    "HalfSizeFromTheTopLeftCorner", 0, DMORIENT_PORTRAIT, 50, 0, Turn::None, 1, 1, 0.5};
const LayoutCase kHalfSizeLandscape = {
    "HalfSizeLandscape", 0, DMORIENT_LANDSCAPE, 50, 0, Turn::Clockwise, 1, 1, 0.5};

const LayoutCase kLayoutCases[] = {
    {"TwoUpPortrait", 1, DMORIENT_PORTRAIT, 100, 0, Turn::Clockwise, 2, 1, 1},
    {"FourUpPortrait", 2, DMORIENT_PORTRAIT, 100, 0, Turn::None, 2, 2, 1},
    {"TwoUpLandscape", 1, DMORIENT_LANDSCAPE, 100, 0, Turn::None, 1, 2, 1},
    {"FourUpLandscape", 2, DMORIENT_LANDSCAPE, 100, 0, Turn::Clockwise, 2, 2, 1},
    {"TwoUpPortraitTurnedHalfRound", 1, DMORIENT_PORTRAIT, 100, 1, Turn::CounterClockwise, 2, 1, 1},
    kHalfSize,
    kHalfSizeLandscape,
    {"HalfSizeTurnedHalfRound", 0, DMORIENT_PORTRAIT, 50, 1, Turn::HalfRound, 1, 1, 0.5},
};

class SheetLayoutTest : public JobStreamTest {
protected:
    void SetUpCase(const LayoutCase& c) {
        devmode = DefaultDevMode();
        Settings().OutPaperSize = kPaperA4;
        Settings().Zoom = 0;
        Settings().ZoomNum = c.zoom;
        Settings().Nup = c.nup;
        Settings().Rotate180 = c.rotate;
        Public().dmOrientation = c.orientation;
    }

    std::vector<std::string> Marked(int pages) const {
        std::vector<std::string> contents;
        for (int page = 1; page <= pages; ++page)
            contents.push_back(MarkedPage(page, qdhost::PageSizeOf(devmode)));
        return contents;
    }

    qdhost::JobDescription MarkedPages(int pages) const {
        qdhost::JobDescription job;
        job.pages = pages;
        job.pageContents = qdhost::ListedPages(Marked(pages));
        return job;
    }

    // The sheet shows the case's cells, from the page given on, as the reader sees them.
    static void ExpectCells(const GreySheet& sheet, const LayoutCase& c, int firstPage = 1) {
        constexpr int kNear = 16;
        auto seen = [&](int cell, double x, double y) {
            double width = c.extent / c.columns, height = c.extent / c.rows;
            Point point =
                OnSheet(c.turn, {(cell % c.columns + x) * width, (cell / c.columns + y) * height});
            return sheet.At(point.x, point.y);
        };
        for (int cell = 0; cell < c.columns * c.rows; ++cell) {
            SCOPED_TRACE("cell " + std::to_string(cell + 1));
            int grey = PageGrey(firstPage + cell);
            EXPECT_NEAR(seen(cell, 0.5, 0.5), grey, kNear) << "the page of this cell";
            EXPECT_NEAR(seen(cell, 0.12, 0.12), 0, kNear) << "the mark at the upper left";
            EXPECT_NEAR(seen(cell, 0.88, 0.12), grey, kNear) << "no mark at the upper right";
            EXPECT_NEAR(seen(cell, 0.12, 0.88), grey, kNear) << "no mark at the lower left";
        }
        if (c.extent < 1) {
            EXPECT_EQ(seen(0, 1.5, 1.5), 255) << "nothing beyond the page";
        }
    }
};

TEST_P(SheetLayoutTest, PagesInReadingOrderAndUpright) {
    for (const LayoutCase& c : kLayoutCases) {
        SCOPED_TRACE(c.name);
        SetUpCase(c);
        std::vector<GreySheet> sheets =
            RenderGrey(Print(MarkedPages(c.columns * c.rows)).stream, 36);
        ASSERT_EQ(sheets.size(), 1u);
        ExpectCells(sheets[0], c);
    }
}

// The application turns its second page to landscape (ResetDC): the driver draws that page
// in the landscape device space.
TEST_P(SheetLayoutTest, AResetToLandscapeTurnsThePagesAfterIt) {
    SetUpCase(kHalfSizeLandscape);
    std::string landscapePage = MarkedPage(2, qdhost::PageSizeOf(devmode));
    qdhost::DevModeBuffer turned = devmode;
    SetUpCase(kHalfSize);
    std::vector<std::string> contents = Marked(1);
    contents.push_back(landscapePage);
    qdhost::JobDescription job;
    job.pages = 2;
    job.pageContents = qdhost::ListedPages(contents);
    job.resets[2] = turned;
    std::vector<GreySheet> sheets = RenderGrey(Print(job).stream, 36);
    ASSERT_EQ(sheets.size(), 2u);
    ExpectCells(sheets[0], kHalfSize);
    ExpectCells(sheets[1], kHalfSizeLandscape, 2);
}

INSTANTIATE_TEST_SUITE_P(Builds, SheetLayoutTest, ::testing::ValuesIn(kRenderBuilds), BuildName);

} // namespace
