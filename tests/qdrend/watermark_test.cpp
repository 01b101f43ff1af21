// The watermark: the procedure set in every job, the stamp on the pages that carry it, the
// choice of a resident font, the text in the system code page and the stamp's parameters; run
// by Ghostscript, whose bounding boxes show the stamp where one is set and none where not.
#include "job_stream_fixture.h"

#include <qd/kernel_control.h>

#include <gmock/gmock.h>

#include <sstream>

using namespace qdtest;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

// Positions of the watermark's text and face within the private record, which SetWideText takes
// when it writes a wide string there.
constexpr size_t kTextOffset = offsetof(DocSettings, WatermarkRecord.Text);
constexpr size_t kFaceOffset = offsetof(DocSettings, WatermarkRecord.FontFace);

// The page's own content lies in the upper left corner; a stamp reaches past the middle.
bool Stamped(const MarkedBox& box) {
    // In PostScript's upward y, a bottom below 421 and a right edge past 297 put marks beyond the
    // middle of an A4 sheet (595 by 842 points) in both directions. The page's upper-left content
    // alone never reaches there.
    return !box.empty && box.bottom < 421 && box.right > 297;
}

class WatermarkTest : public JobStreamTest {
protected:
    void SetUp() override {
        JobStreamTest::SetUp();
        // Every test starts with the watermark on and with its text and face set; each test turns
        // it off or changes these only where it needs to.
        Settings().Watermark = 1;
        SetWideText(kTextOffset, u"CONFIDENTIAL");
        SetWideText(kFaceOffset, u"Helvetica");
    }

    // The stamp's text line and parameter line.
    static std::vector<std::string> StampLines(const std::string& stamp) {
        std::vector<std::string> lines;
        std::istringstream in(stamp);
        for (std::string line; std::getline(in, line);) {
            // Lines may end in CR LF; dropping the CR keeps the start and end checks on the bare
            // text.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            // Only lines that open with a hex string or a name are kept: the text line begins with
            // '<' and the parameter line with the font name's '/'.
            if (line.rfind("<", 0) == 0 || line.rfind("/", 0) == 0)
                lines.push_back(line);
        }
        // Only the first two such lines are kept, so any later line beginning with '<' or '/'
        // cannot shift the indices the tests read.
        if (lines.size() > 2)
            lines.resize(2);
        return lines;
    }
};

TEST_P(WatermarkTest, TheProcedureSetAndAStampOnEveryPage) {
    WatermarkRecord& mark = Settings().WatermarkRecord;
    mark.Angle = 45;
    mark.PositionX = 10;
    mark.PositionY = -20;
    mark.Frame = kWatermarkFrameSquare;
    PrintedJob job = Print(2);
    // The golden file holds the procedure set and one stamp; page 2's stamp is compared with page
    // 1's instead of being stored.
    ExpectGolden("[end of setup]\n" + Visible(job.At(PSINJECT_ENDSETUP)) + "[page 1 end]\n" +
                     Visible(job.At(PSINJECT_SHOWPAGE)),
                 "watermark.txt");
    EXPECT_EQ(job.At(PSINJECT_SHOWPAGE, 1), job.At(PSINJECT_SHOWPAGE, 0));
    DeviceReport report = Render(job.stream);
    EXPECT_TRUE(report.Clean()) << report.log;
    // Ghostscript reports one bounding box per page, so two pages give two boxes.
    ASSERT_EQ(report.boxes.size(), 2u);
    EXPECT_TRUE(Stamped(report.boxes[0]));
    EXPECT_TRUE(Stamped(report.boxes[1]));
}

TEST_P(WatermarkTest, WithoutAWatermarkOnlyTheProcedureSet) {
    Settings().Watermark = 0;
    PrintedJob job = Print(2);
    // The procedure set is still sent with Watermark at 0, but no page gets a stamp.
    EXPECT_THAT(job.At(PSINJECT_ENDSETUP), StartsWith("%%BeginFeature:WMKQ_WaterMark\r\n"));
    EXPECT_THAT(job.AllAt(PSINJECT_SHOWPAGE), IsEmpty());
    DeviceReport report = Render(job.stream);
    EXPECT_TRUE(report.Clean()) << report.log;
    ASSERT_EQ(report.boxes.size(), 2u);
    EXPECT_FALSE(Stamped(report.boxes[0]));
    // The page's own content is still marked, so the missing stamp does not come from an empty
    // page.
    EXPECT_FALSE(report.boxes[0].empty);
}

TEST_P(WatermarkTest, OnlyTheFirstPageEvenAfterAReset) {
    // The reset before page 2 changes the paper size; the stamp must still appear on page 1 alone.
    Settings().WM_FirstPage = 1;
    qdhost::JobDescription description;
    description.pages = 3;
    qdhost::DevModeBuffer changed = devmode;
    changed.publicPart()->dmPaperSize = DMPAPER_LETTER;
    description.resets[2] = changed;
    PrintedJob job = Print(description);
    EXPECT_THAT(job.At(PSINJECT_SHOWPAGE, 0), Not(IsEmpty()));
    EXPECT_THAT(job.At(PSINJECT_SHOWPAGE, 1), IsEmpty());
    EXPECT_THAT(job.At(PSINJECT_SHOWPAGE, 2), IsEmpty());
    DeviceReport report = Render(job.stream);
    EXPECT_TRUE(report.Clean()) << report.log;
    ASSERT_EQ(report.boxes.size(), 3u);
    EXPECT_TRUE(Stamped(report.boxes[0]));
    EXPECT_FALSE(Stamped(report.boxes[1]));
}

struct StampCase {
    const char* name;
    std::u16string face;
    int16_t style;
    uint32_t color;
    uint16_t frame;
    std::string parameters; // the parameter line's beginning, after the text line
    std::string ending;     // its end
};

// The colour is read with red in the low byte: 0x5080FF gives red 0xFF/255 = 1.00, green 0x80/255
// = 0.50 and blue 0x50/255 = 0.31. The ending begins with the frame number for frames 1 to 4;
// frames 0 and 9 end like frame 1. Only Symbol ends in false.
const StampCase kStampCases[] = {
    {"BoldItalicRowOfArial", u"Arial", 4, 0x0000FF, 1, "/Arial-BoldItalicMT 1 72 1.00 0.00 0.00",
     "1 true false true"},
    {"FirstRegularRowOfBookman", u"Bookman", 1, 0x000000, 2, "/Bookman-Light 1 72 0.00 0.00 0.00",
     "2 true false true"},
    {"UniversHasNoBoldRowSoTheStampEmboldens", u"Univers 55", 3, 0x5080FF, 3,
     "/Univers 3 72 1.00 0.50 0.31", "3 true false true"},
    {"AnUnknownFaceIsTimes", u"Verdana", 2, 0xFF0000, 4, "/Times-Roman 1 72 0.00 0.00 1.00",
     "4 true false true"},
    {"SymbolIsNotReencoded", u"Symbol", 1, 0x000000, 1, "/Symbol 1 72", "1 true false false"},
    {"TheTabAfterOptimaStays", u"Optima", 1, 0x000000, 1, "/Optima\t 1 72", "1 true false true"},
    {"FacesCompareWithTheirCase", u"arial", 1, 0x000000, 1, "/Times-Roman 1 72",
     "1 true false true"},
    // Frames the procedures do not draw would leave the stamp's position on the stack.
    {"FrameZeroIsNoFrame", u"Courier", 1, 0x000000, 0, "/Courier 1 72", "1 true false true"},
    {"FrameBeyondTheBoxIsNoFrame", u"Courier", 1, 0x000000, 9, "/Courier 1 72",
     "1 true false true"},
};

TEST_P(WatermarkTest, FontColourAndFrame) {
    for (const StampCase& c : kStampCases) {
        SCOPED_TRACE(c.name);
        // All cases run in one test on the same record, so each case sets every field it checks;
        // the text stays CONFIDENTIAL throughout.
        SetWideText(kFaceOffset, c.face);
        WatermarkRecord& mark = Settings().WatermarkRecord;
        mark.Style = c.style;
        mark.Color = c.color;
        mark.Frame = c.frame;
        PrintedJob job = Print();
        std::vector<std::string> lines = StampLines(job.At(PSINJECT_SHOWPAGE));
        ASSERT_EQ(lines.size(), 2u);
        // Only the start and end of the parameter line are fixed; the values between them are not
        // checked here.
        EXPECT_THAT(lines[1], StartsWith(c.parameters));
        EXPECT_THAT(lines[1], ::testing::EndsWith(c.ending));
        DeviceReport report = Render(job.stream);
        EXPECT_TRUE(report.Clean()) << report.log;
        ASSERT_EQ(report.boxes.size(), 1u);
        EXPECT_TRUE(Stamped(report.boxes[0]));
    }
}

TEST_P(WatermarkTest, RepeatedOverThePageWithEveryFrame) {
    // Repeat mode with a shorter text; every frame value listed, 7 among them, must render cleanly
    // and still reach past the middle.
    Settings().WM_Repeat = 1;
    SetWideText(kTextOffset, u"DRAFT");
    for (uint16_t frame : {1, 2, 3, 4, 7}) {
        SCOPED_TRACE(frame);
        Settings().WatermarkRecord.Frame = frame;
        PrintedJob job = Print();
        DeviceReport report = Render(job.stream);
        EXPECT_TRUE(report.Clean()) << report.log;
        ASSERT_EQ(report.boxes.size(), 1u);
        EXPECT_TRUE(Stamped(report.boxes[0]));
    }
}

std::string Repeated(const std::string& piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

TEST_P(WatermarkTest, TheTextInTheSystemCodePage) {
    const std::string day = "93FA"; // U+65E5 in code page 932
    struct {
        UINT codePage;
        std::u16string text;
        std::u16string face;
        std::string hex;
    } cases[] = {
        {1252, u"AB", u"Helvetica", "<4142>"},
        {1252, u"\u00C9t\u00E9", u"Helvetica", "<C974E9>"},
        // 32 double-byte characters are 64 bytes: the last one does not fit in 63.
        {932, std::u16string(32, u'\u65E5'), u"\u5E73\u6210\u660E\u671DW3",
         "<" + Repeated(day, 31) + ">"},
        {932, u"A" + std::u16string(31, u'\u65E5'), u"\u5E73\u6210\u660E\u671DW3",
         "<41" + Repeated(day, 31) + ">"},
    };
    // The second code page 932 case takes 1 + 31 × 2 = 63 bytes and so fits whole, while the first
    // loses its last character.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hex);
        // The text is converted with the system code page set here. Under 1252 each character is
        // one byte (É becomes C9); under 932 the kanji take two bytes each.
        ASSERT_TRUE(qd::SetAnsiCodePage(c.codePage));
        SetWideText(kTextOffset, c.text);
        SetWideText(kFaceOffset, c.face);
        PrintedJob job = Print();
        std::vector<std::string> lines = StampLines(job.At(PSINJECT_SHOWPAGE));
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], c.hex);
        DeviceReport report = Render(job.stream);
        EXPECT_TRUE(report.Clean()) << report.log;
        ASSERT_EQ(report.boxes.size(), 1u);
        EXPECT_TRUE(Stamped(report.boxes[0]));
    }
}

TEST_P(WatermarkTest, WithNupTheStampStaysInItsPage) {
    // With Nup at 2, four pages share one sheet, so the four-page job yields a single bounding
    // box.
    Settings().Nup = 2;
    PrintedJob job = Print(4);
    EXPECT_THAT(job.At(PSINJECT_SHOWPAGE), StartsWith("\n:\n4758 72 mul"));
    DeviceReport report = Render(job.stream);
    EXPECT_TRUE(report.Clean()) << report.log;
    ASSERT_EQ(report.boxes.size(), 1u);
    EXPECT_TRUE(Stamped(report.boxes[0]));
}

TEST_P(WatermarkTest, LandscapeAndRotated) {
    Public().dmOrientation = DMORIENT_LANDSCAPE;
    Settings().Rotate180 = 1;
    Settings().WatermarkRecord.Angle = -30;
    PrintedJob job = Print();
    // Rotate180 shows up as a translate by the page's own size followed by a 180-degree rotation,
    // both applied before the stamp is placed.
    EXPECT_THAT(job.At(PSINJECT_SHOWPAGE),
                HasSubstr("initmatrix\ncurrentpagedevice /PageSize get aload pop translate 180 "
                          "rotate\n4758 72 mul 600 div round 2 div 6813 72 mul 600 div round 2 "
                          "div 1 mul translate\n[0 0.12 0.12 0 12 12] concat\n"));
    // A blank page: what is marked is the stamp, about the centre of the A4 sheet (the
    // turned text's own box puts it a few points off).
    qdhost::JobDescription blank;
    // A single empty page, so every mark Ghostscript finds belongs to the stamp.
    blank.pageContents = qdhost::ListedPages({""});
    DeviceReport report = Render(Print(blank).stream);
    EXPECT_TRUE(report.Clean()) << report.log;
    ASSERT_EQ(report.boxes.size(), 1u);
    const MarkedBox& box = report.boxes[0];
    ASSERT_FALSE(box.empty);
    EXPECT_NEAR((box.left + box.right) / 2, 297.5, 12);
    EXPECT_NEAR((box.bottom + box.top) / 2, 421, 12);
}

INSTANTIATE_TEST_SUITE_P(Builds, WatermarkTest, ::testing::ValuesIn(kRenderBuilds), BuildName);

} // namespace
