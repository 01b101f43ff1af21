// Each page's setup: the N-up start of a sheet and the end of the sheet before, the feature
// block again after a reset, the rotation, the scaling to the output paper and the zoom; and
// the N-up procedures in every page order, run by Ghostscript.
#include "job_stream_fixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>

using namespace qdtest;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

// Fixture for the tests below. Each test gets the base job-stream setup first, then A4 output at a
// fixed zoom. Tests that loop over cases call SetUpDefaults again, so every case starts from the
// same settings.
class PageSetupTest : public JobStreamTest {
protected:
    // The base setup runs first, so the defaults set next overwrite any settings it leaves.
    void SetUp() override {
        JobStreamTest::SetUp();
        SetUpDefaults();
    }

    // Scaled to A4 at a zoom of 100, not the document's own size.
    void SetUpDefaults() {
        Settings().OutPaperSize = kPaperA4;
        // Zoom 0 keeps the scaling lines in play. The own-size test sets 1 instead, which,
        // together with an original paper size, leaves both setup points empty.
        Settings().Zoom = 0;
    }

    // What each page's setup and end of setup received, page by page.
    static std::string PageSetups(const PrintedJob& job, int pages) {
        std::string text;
        for (int page = 0; page < pages; ++page) {
            // Labels count pages from 1 while At takes a zero-based index, so index 0 appears as
            // "[page 1 setup]". Two labelled blocks per page let a golden diff point to the page
            // and the injection point that changed.
            text += "[page " + std::to_string(page + 1) + " setup]\n" +
                    Visible(job.At(PSINJECT_BEGINPAGESETUP, page));
            text += "[page " + std::to_string(page + 1) + " zoom]\n" +
                    Visible(job.At(PSINJECT_ENDPAGESETUP, page));
        }
        return text;
    }
};

TEST_P(PageSetupTest, FourUpOverTenPages) {
    // Nup holds a code, not a count. Code 2 puts four pages on a sheet, so ten pages give two full
    // sheets and a third with two pages, hence the three sheets expected.
    Settings().Nup = 2;
    PrintedJob job = Print(10);
    // The golden holds the end-of-prolog text followed by both injection points of all ten pages.
    ExpectGolden("[end of prolog]\n" + Visible(job.At(PSINJECT_ENDPROLOG)) + PageSetups(job, 10),
                 "page_setup_4up.txt");
    // Ghostscript runs the whole stream. Clean means it reported no error; when it did, the log is
    // printed.
    DeviceReport report = Render(job.stream);
    EXPECT_TRUE(report.Clean()) << report.log;
    EXPECT_EQ(report.sheets.size(), 3u);
}

TEST_P(PageSetupTest, OneUpEveryPageAndTheFeaturesAgainAfterAReset) {
    // Rotation by 180 makes every page's setup begin with the turn checked below.
    Settings().Rotate180 = 1;
    qdhost::JobDescription description;
    description.pages = 3;
    qdhost::DevModeBuffer changed = devmode;
    // The duplex change is made in both the public part and the record, so the two agree in the
    // reset's DEVMODE.
    changed.publicPart()->dmDuplex = DMDUP_VERTICAL;
    Record(changed).DoubleSides = 2;
    // The reset is keyed by 3. As the checks below show, it takes effect on the third page (index
    // 2) and its sheet.
    description.resets[3] = changed;
    PrintedJob job = Print(description);
    for (size_t page = 0; page < 3; ++page) {
        SCOPED_TRACE(page + 1);
        std::string setup = job.At(PSINJECT_BEGINPAGESETUP, page);
        // With one page per sheet, every page's setup carries the turn followed by the scaling,
        // identical on all three pages.
        EXPECT_THAT(setup, HasSubstr("currentpagedevice /PageSize get aload pop translate 180 "
                                     "rotate\n/rateX 571 600 mul 72 div round 4758 div def\n"));
        EXPECT_EQ(job.At(PSINJECT_ENDPAGESETUP, page), "1.00 rate div 1.00 rate div scale\n");
    }
    // The second page starts straight with the turn, so no feature block precedes it. The page
    // after the reset is compared whole with a golden because it carries the feature block again.
    EXPECT_THAT(job.At(PSINJECT_BEGINPAGESETUP, 1), StartsWith("currentpagedevice"));
    ExpectGolden(Visible(job.At(PSINJECT_BEGINPAGESETUP, 2)), "page_setup_after_reset.txt");
    DeviceReport report = Render(job.stream);
    EXPECT_TRUE(report.Clean()) << report.log;
    ASSERT_EQ(report.sheets.size(), 3u);
    // The second sheet keeps the old simplex setting; only the sheet printed after the reset uses
    // both sides.
    EXPECT_FALSE(report.sheets[1].duplex);
    EXPECT_TRUE(report.sheets[2].duplex);
}

TEST_P(PageSetupTest, TheDocumentsOwnSizeWithAutomaticZoomNeedsNothing) {
    // Both original-size codes are tried. With Zoom 1, each leaves both page-setup points empty,
    // and the stream still runs on Ghostscript's nullpage device.
    for (int16_t size : {kOutPaperOriginal, kOutPaperOriginalAlt}) {
        Settings().OutPaperSize = size;
        Settings().Zoom = 1;
        PrintedJob job = Print(2);
        EXPECT_THAT(job.AllAt(PSINJECT_BEGINPAGESETUP), IsEmpty());
        EXPECT_THAT(job.AllAt(PSINJECT_ENDPAGESETUP), IsEmpty());
        EXPECT_TRUE(Render(job.stream, "nullpage").Clean());
    }
}

// One scaling case. set changes the record and the public DEVMODE after the defaults are restored;
// an empty setup means only the zoom line is compared.
struct ScaleCase {
    const char* name;
    std::function<void(DocSettings&, DEVMODEW&)> set;
    std::string setup; // the page's setup, whole
    std::string zoom;
};

// rate is the smaller of the two axis ratios. For A4, 571*600/72 = 4758.33 rounds to 4758, and
// 4758/4758 gives rateX 1. Then 818*600/72 = 6816.67 rounds to 6817, and 6817/6813 gives rateY of
// about 1.0006. So rate is 1, and the zoom line divides the zoom by 1.
const ScaleCase kScaleCases[] = {
    {"A4", [](DocSettings&, DEVMODEW&) {},
     "/rateX 571 600 mul 72 div round 4758 div def\n"
     "/rateY 818 600 mul 72 div round 6813 div def\n"
     "/rate {rateX rateY lt {rateX} {rateY} ifelse} def\n"
     "12 12 rate mul sub 0 translate\n"
     "0 842 12 sub 7015 72 mul 600 div round 12 sub rate mul sub translate\n"
     "rate rate scale\n",
     "1.00 rate div 1.00 rate div scale\n"},
    {"HalfOf12x18OnAWidePage",
     [](DocSettings& s, DEVMODEW&) {
         // ZoomNum 25 appears as 0.25 in the zoom line, and 400 appears as 4.00 below, so the zoom
         // is written as ZoomNum over 100 with two decimals. Here rateX is 5200/4758, about 1.093,
         // and rateY is 7000/6813, about 1.027, so rate is rateY.
         s.OutPaperSize = 292;
         s.ZoomNum = 25;
     },
     "/rateX 624 600 mul 72 div round 4758 div def\n"
     "/rateY 840 600 mul 72 div round 6813 div def\n"
     "/rate {rateX rateY lt {rateX} {rateY} ifelse} def\n"
     "12 12 rate mul sub 0 translate\n"
     "0 864 12 sub 7015 72 mul 600 div round 12 sub rate mul sub translate\n"
     "rate rate scale\n",
     "0.25 rate div 0.25 rate div scale\n"},
    {"WidePaperLandscape",
     [](DocSettings& s, DEVMODEW& d) {
         s.OutPaperSize = 284;
         s.ZoomNum = 400;
         // In landscape both translate lines use 7 where portrait uses 12, and neither contains
         // the 7015-based term.
         d.dmOrientation = DMORIENT_LANDSCAPE;
     },
     "/rateX 596 600 mul 72 div round 4758 div def\n"
     "/rateY 842 600 mul 72 div round 6813 div def\n"
     "/rate {rateX rateY lt {rateX} {rateY} ifelse} def\n"
     "7 7 rate mul sub 0 translate\n"
     "0 7 7 rate mul sub translate\n"
     "rate rate scale\n",
     "4.00 rate div 4.00 rate div scale\n"},
    {"UserPaperWithinItsLimits",
     [](DocSettings& s, DEVMODEW&) {
         s.OutPaperSize = kPaperUser;
         s.OutUserPaper_Width = 500;
         s.OutUserPaper_Length = 20000;
     },
     "/rateX 231 600 mul 72 div round 4758 div def\n"
     "/rateY 3378 600 mul 72 div round 6813 div def\n"
     "/rate {rateX rateY lt {rateX} {rateY} ifelse} def\n"
     "12 12 rate mul sub 0 translate\n"
     "0 3402 12 sub 7015 72 mul 600 div round 12 sub rate mul sub translate\n"
     "rate rate scale\n",
     "1.00 rate div 1.00 rate div scale\n"},
    // An application's DEVMODE may carry values the printer cannot divide by or scale to.
    {"ZoomOfZeroIsTheSmallest", [](DocSettings& s, DEVMODEW&) { s.ZoomNum = 0; }, "",
     "0.25 rate div 0.25 rate div scale\n"},
    {"NegativeZoomIsTheSmallest", [](DocSettings& s, DEVMODEW&) { s.ZoomNum = -300; }, "",
     "0.25 rate div 0.25 rate div scale\n"},
    {"HugeZoomIsTheLargest", [](DocSettings& s, DEVMODEW&) { s.ZoomNum = 30000; }, "",
     "4.00 rate div 4.00 rate div scale\n"},
    {"ResolutionOfZeroIs600",
     [](DocSettings& s, DEVMODEW&) {
         // Resolution 0 and -1 give exactly the A4 lines, still multiplying by 600, so an unusable
         // resolution is written as 600.
         s.ResolutionX = 0;
         s.ResolutionY = -1;
     },
     "/rateX 571 600 mul 72 div round 4758 div def\n"
     "/rateY 818 600 mul 72 div round 6813 div def\n"
     "/rate {rateX rateY lt {rateX} {rateY} ifelse} def\n"
     "12 12 rate mul sub 0 translate\n"
     "0 842 12 sub 7015 72 mul 600 div round 12 sub rate mul sub translate\n"
     "rate rate scale\n",
     "1.00 rate div 1.00 rate div scale\n"},
    {"APaperTheTableLacksIsThePublicSize",
     [](DocSettings& s, DEVMODEW& d) {
         s.OutPaperSize = 999;
         d.dmPaperWidth = 2159;
         // The case name says the table lacks size 999, so the public width and length decide, in
         // tenths of a millimetre. 2794 gives 279.4 mm, which is 792 points, the height in the
         // second translate. The divisors change to 4898 and 6398.
         d.dmPaperLength = 2794;
     },
     "/rateX 588 600 mul 72 div round 4898 div def\n"
     "/rateY 768 600 mul 72 div round 6398 div def\n"
     "/rate {rateX rateY lt {rateX} {rateY} ifelse} def\n"
     "12 12 rate mul sub 0 translate\n"
     "0 792 12 sub 6600 72 mul 600 div round 12 sub rate mul sub translate\n"
     "rate rate scale\n",
     "1.00 rate div 1.00 rate div scale\n"},
};

TEST_P(PageSetupTest, ScalingAndZoom) {
    for (const ScaleCase& c : kScaleCases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh DEVMODE and the defaults, so one case's changes never
        // carry into the next.
        devmode = DefaultDevMode();
        SetUpDefaults();
        c.set(Settings(), Public());
        PrintedJob job = Print();
        // Cases that test only the zoom bounds leave setup empty and skip this comparison.
        if (!c.setup.empty()) {
            EXPECT_EQ(job.At(PSINJECT_BEGINPAGESETUP), c.setup);
        }
        // ZoomNum 0 and -300 both give 0.25, and 30000 gives 4.00, so the written zoom stays
        // between those bounds.
        EXPECT_EQ(job.At(PSINJECT_ENDPAGESETUP), c.zoom);
        DeviceReport report = Render(job.stream);
        EXPECT_TRUE(report.Clean()) << report.log;
        // A single bounding box that is not empty shows the page content still lands on the sheet
        // at every scale and zoom here.
        ASSERT_EQ(report.boxes.size(), 1u);
        EXPECT_FALSE(report.boxes[0].empty) << "the page's content is on the sheet";
    }
}

// One start-of-sheet case: the N-up code, page order, Rotate180, orientation and BorderLine set
// before printing one page, plus the text expected on either side of the scaling lines.
struct NupStartCase {
    const char* name;
    uint8_t nup;
    uint8_t order;
    uint8_t rotate;
    short orientation;
    uint8_t border;
    std::string rotation; // the first page's setup before the scaling lines
    std::string start;    // and after them
};

// The turn is guarded by "definenup where", so it runs only when the stream has defined definenup.
constexpr char kNupTurn[] =
    "/definenup where {currentpagedevice /PageSize get aload pop translate 180 rotate} if\n";

// In these cases, 2-up portrait is turned unless Rotate180 turns it back, and 2-up landscape is
// turned with Rotate180. The other sizes are turned only with Rotate180. The third number of the
// start follows BorderLine.
const NupStartCase kNupStartCases[] = {
    {"TwoUpPortraitTurnedBackByRotation", 1, 0, 1, DMORIENT_PORTRAIT, 0, "",
     "/definenup where {0 0 0} if\n"},
    {"TwoUpPortraitTurned", 1, 0, 0, DMORIENT_PORTRAIT, 0, kNupTurn,
     "/definenup where {0 0 0} if\n"},
    {"TwoUpOrder3Landscape", 1, 3, 1, DMORIENT_LANDSCAPE, 0, kNupTurn,
     "/definenup where {0 1 0} if\n"},
    {"FourUpRightToLeftWithBorder", 2, 1, 0, DMORIENT_PORTRAIT, 1, "",
     "/definenup where {1 0 1} if\n"},
    {"SixUpRightToLeftLandscape", 3, 6, 0, DMORIENT_LANDSCAPE, 0, "",
     "/definenup where {1 0 0} if\n"},
    {"SixteenUpOrder7", 5, 7, 1, DMORIENT_PORTRAIT, 0, kNupTurn, "/definenup where {3 0 0} if\n"},
};

TEST_P(PageSetupTest, TheStartOfASheet) {
    for (const NupStartCase& c : kNupStartCases) {
        SCOPED_TRACE(c.name);
        devmode = DefaultDevMode();
        SetUpDefaults();
        Settings().Nup = c.nup;
        Settings().NupStyle = c.order;
        Settings().Rotate180 = c.rotate;
        Settings().BorderLine = c.border;
        Public().dmOrientation = c.orientation;
        PrintedJob job = Print();
        std::string setup = job.At(PSINJECT_BEGINPAGESETUP);
        // Everything before "/rateX" is the rotation. When no turn is written, this substring is
        // empty.
        EXPECT_EQ(setup.substr(0, setup.find("/rateX")), c.rotation);
        // 16 is the length of "rate rate scale\n", so what follows the scaling lines is compared.
        EXPECT_EQ(setup.substr(setup.find("rate rate scale\n") + 16), c.start);
        EXPECT_TRUE(Render(job.stream, "nullpage").Clean());
    }
}

// Every N-up size in every page order lays its pages out without a PostScript error, sheet by
// sheet, with the last sheet ended by the driver.
TEST_P(PageSetupTest, EveryLayoutRuns) {
    // Codes 1 to 5 run in each order listed. BorderLine is set for the odd orders, so both border
    // states run.
    for (uint8_t nup = 1; nup <= 5; ++nup) {
        for (uint8_t order : {0, 1, 3, 5, 6, 7}) {
            SCOPED_TRACE("N-up code " + std::to_string(nup) + ", order " + std::to_string(order));
            devmode = DefaultDevMode();
            SetUpDefaults();
            Settings().Nup = nup;
            Settings().NupStyle = order;
            Settings().BorderLine = order % 2;
            // 2 * perSheet + 1 pages fill two sheets and put one page on a third, leaving that
            // sheet part empty. For four pages per sheet this is nine pages.
            int perSheet = qdhost::PagesPerSheet(devmode);
            PrintedJob job = Print(2 * perSheet + 1);
            DeviceReport report = Render(job.stream, "nullpage");
            EXPECT_TRUE(report.Clean()) << report.log;
            EXPECT_EQ(report.sheets.size(), 3u);
        }
    }
}

// Every test here runs once per build in kRenderBuilds.
INSTANTIATE_TEST_SUITE_P(Builds, PageSetupTest, ::testing::ValuesIn(kRenderBuilds), BuildName);

} // namespace
