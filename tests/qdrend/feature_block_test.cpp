// The feature block at the document setup: each setting's lines, the order in which the
// options reach the printer's procedure set, and the page device the printer ends up with,
// by Ghostscript after the stand-in for the printer's procedures.
#include "job_stream_fixture.h"

#include <gmock/gmock.h>

#include <functional>
#include <sstream>

using namespace qdtest;
using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::IsSupersetOf;
using ::testing::Not;

namespace {

// The lines of a text, without their CR LF or LF.
std::vector<std::string> TextLines(const std::string& text) {
    // Trailing CR is removed so the lines compare equal whether the stream uses CR LF or LF.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string Option(const std::string& entries) {
    // The exact text of one option call, so tests can match a whole line with it.
    return "<<" + entries + ">> /BQOptions /ProcSet findresource /setBQoptions get exec";
}

// The keys of the option calls the printer received, in order.
std::vector<std::string> OptionKeys(const DeviceReport& report) {
    // A call with several entries contributes each of its keys in turn, so the list is flat and in
    // the order the printer received them.
    std::vector<std::string> keys;
    for (const OptionCall& call : report.options)
        for (const auto& [key, value] : call)
            keys.push_back(key);
    return keys;
}

class FeatureBlockTest : public JobStreamTest {
protected:
    struct Run {
        std::vector<std::string> lines;
        DeviceReport report;
    };

    // Returns the lines of the setup injection point together with the report from rendering the
    // whole stream on the nullpage device.
    Run PrintAndRender() {
        PrintedJob job = Print();
        return {TextLines(job.At(PSINJECT_BEGINSETUP)), Render(job.stream, "nullpage")};
    }
};

TEST_P(FeatureBlockTest, DefaultA4Job) {
    PrintedJob job = Print();
    // The visible text of the setup block is compared against the stored golden file.
    ExpectGolden(Visible(job.At(PSINJECT_BEGINSETUP)), "feature_block_a4.txt");
    DeviceReport report = Render(job.stream, "nullpage");
    EXPECT_TRUE(report.Clean()) << report.log;
    // Fixes the order in which the options reach the procedure set, not only that they appear.
    EXPECT_THAT(OptionKeys(report),
                ElementsAreArray({"/CustomPaper",    "/FullBleed",       "/WideMode",
                                  "/PclOrientation", "/BQMediaColor",    "/BQMediaType",
                                  "/BQMediaWeight",  "/MediaPreprinted", "/MediaPrepunched",
                                  "/MediaTabType",   "/Layout",          "/Binding",
                                  "/Finish",         "/FoldType",        "/CenterErase",
                                  "/PunchMode",      "/FrontCover",      "/BackCover",
                                  "/OHPInterleave",  "/Exposure",        "/QualityAdjustMode",
                                  "/ColorMatching1", "/Neugray1",        "/Screen1",
                                  "/ColorMatching2", "/Neugray2",        "/Screen2",
                                  "/Smoothing2",     "/CoGRP",           "/SsGRP"}));
    ASSERT_EQ(report.sheets.size(), 1u);
    // The default job's sheet is 595 by 842 points, simplex and collated; FeatureCase uses the
    // same values as its defaults.
    EXPECT_EQ(report.sheets[0].width, 595);
    EXPECT_EQ(report.sheets[0].height, 842);
    EXPECT_FALSE(report.sheets[0].duplex);
    EXPECT_TRUE(report.sheets[0].collate);
}

// A case sets the private record and public DEVMODE, then lists lines that must all appear whole,
// line prefixes that must never start a line, and the sheet the printer ends up with.
struct FeatureCase {
    const char* name;
    std::function<void(DocSettings&, DEVMODEW&)> set;
    std::vector<std::string> present; // whole lines of the block
    std::vector<std::string> absent;  // lines that begin so
    int width;                        // the sheet the printer ends up with
    int height;
    bool duplex = false;
    bool collate = true;
};

const FeatureCase kCases[] = {
    {"WidePaperKeepsItsFractions",
     [](DocSettings& s, DEVMODEW&) { s.OutPaperSize = 266; },
     {"<</PageSize [856 1205] /ImagingBBox null>> setpagedevice",
      Option("/WideMode true /FullBleed true")},
     {},
     856,
     1205},
    {"OtherPapersAreRounded",
     [](DocSettings& s, DEVMODEW&) { s.OutPaperSize = 8; },
     {"<</PageSize [842 1191] /ImagingBBox null>> setpagedevice"},
     {},
     842,
     1191},
    {"HalfOf12x18",
     [](DocSettings& s, DEVMODEW&) { s.OutPaperSize = 292; },
     {"<</PageSize [648 864] /ImagingBBox null>> setpagedevice"},
     {},
     648,
     864},
    {"CustomSizeWithinItsLimits",
     [](DocSettings& s, DEVMODEW&) {
         // A length of 13000 ends up as 3402 points while the width of 1000 gives 283; the
         // wide-mode option line is absent.
         s.OutPaperSize = kPaperUser;
         s.OutUserPaper_Width = 1000;
         s.OutUserPaper_Length = 13000;
     },
     {"283 3402 0 0 1", "//true statusdict /setcustomsize 2 copy known",
      Option("/CustomPaper true")},
     {"<</WideMode"},
     283,
     3402},
    {"DocumentSizeOfAUserPaper",
     [](DocSettings& s, DEVMODEW&) {
         s.OutPaperSize = kOutPaperOriginal;
         s.PaperSize = kPaperUser;
         s.UserPaper_Width = 2000;
         s.UserPaper_Length = 3000;
     },
     {"567 850 0 0 1"},
     {},
     567,
     850},
    {"OutputSize356IsAPaperOfItsOwnAndFallsBackToThePublicSize",
     [](DocSettings& s, DEVMODEW& d) {
         // With this output size the sheet size comes from the public dmPaperWidth and
         // dmPaperLength, 2000 by 3000 giving 567 by 850, and the custom-paper option is on.
         s.OutPaperSize = kOutPaperOriginalAlt;
         d.dmPaperWidth = 2000;
         d.dmPaperLength = 3000;
     },
     {"567 850 0 0 1", Option("/CustomPaper true")},
     {},
     567,
     850},
    {"AZeroedRowIsNoPaper",
     [](DocSettings& s, DEVMODEW&) { s.OutPaperSize = 0; },
     {"<</PageSize [595 842] /ImagingBBox null>> setpagedevice", Option("/CustomPaper false")},
     {},
     595,
     842},
    {"NoPaperAnywhereTakesTheDefaultPaper",
     [](DocSettings& s, DEVMODEW& d) {
         // An unknown output size and a zero public width leave only the default 595 by 842 sheet.
         s.OutPaperSize = 999;
         d.dmPaperWidth = 0;
     },
     {"<</PageSize [595 842] /ImagingBBox null>> setpagedevice"},
     {},
     595,
     842},
    {"TwoUpPortraitTurnsThePage",
     [](DocSettings& s, DEVMODEW&) { s.Nup = 1; },
     {Option("/PclOrientation 1")},
     {},
     595,
     842},
    {"TwoUpLandscapeDoesNot",
     [](DocSettings& s, DEVMODEW& d) {
         s.Nup = 1;
         d.dmOrientation = DMORIENT_LANDSCAPE;
     },
     {Option("/PclOrientation 0")},
     {},
     595,
     842},
    {"ManualFeed",
     [](DocSettings&, DEVMODEW& d) { d.dmDefaultSource = DMBIN_MANUAL; },
     {"<</ManualFeed true /TraySwitch false>>setpagedevice"},
     {},
     595,
     842},
    {"SecondTray",
     [](DocSettings&, DEVMODEW& d) { d.dmDefaultSource = 258; },
     {"<</ManualFeed false /MediaPosition 1 /TraySwitch false>>setpagedevice"},
     {},
     595,
     842},
    {"ThickPrePrinted",
     [](DocSettings& s, DEVMODEW&) { s.PaperType = 277; },
     {"<</BQMediaType (Plain) /BQMediaColor (None) /BQMediaWeight (Thick2) /MediaTabType (None) "
      "/MediaPreprinted true /MediaPrepunched false>> /BQOptions /ProcSet findresource "
      "/setBQoptions get exec"},
     {},
     595,
     842},
    {"CollateFromTheRecordWhenThePublicPartSaysNo",
     [](DocSettings& s, DEVMODEW& d) {
         d.dmCollate = DMCOLLATE_FALSE;
         s.Collate = 1;
     },
     {"<</Collate true>>setpagedevice"},
     {},
     595,
     842,
     false,
     true},
    {"Uncollated",
     [](DocSettings& s, DEVMODEW& d) {
         d.dmCollate = DMCOLLATE_FALSE;
         s.Collate = 0;
     },
     {"<</Collate false>>setpagedevice"},
     {},
     595,
     842,
     false,
     false},
    {"JobOffsetAndBins",
     [](DocSettings& s, DEVMODEW&) {
         // JobOffset gives Jog 3 and output tray 23 gives Bin3, while tray 12 below gives Bin2.
         s.JobOffset = 1;
         s.OutTray = 23;
     },
     {"<</Jog 3>>setpagedevice", "<</OutputType (Bin3)>>setpagedevice"},
     {},
     595,
     842},
    {"Bin12",
     [](DocSettings& s, DEVMODEW&) { s.OutTray = 12; },
     {"<</OutputType (Bin2)>>setpagedevice"},
     {},
     595,
     842},
    {"ProofPrintWaits",
     [](DocSettings& s, DEVMODEW&) { s.JobRetention = 4; },
     {Option("/WaitMode 2")},
     {},
     595,
     842},
    {"LongEdgeDuplex",
     [](DocSettings& s, DEVMODEW&) { s.DoubleSides = 2; },
     {"<</Duplex true>>setpagedevice"},
     {},
     595,
     842,
     true},
    {"BookletHasNoDuplexLine",
     [](DocSettings& s, DEVMODEW&) {
         // A booklet layout writes Layout 1 and no Duplex line even with DoubleSides 2, and the
         // expected sheet is simplex.
         s.Nup = kNupBooklet;
         s.DoubleSides = 2;
     },
     {Option("/Layout 1")},
     {"<</Duplex"},
     595,
     842},
    {"FoldInTwo",
     [](DocSettings& s, DEVMODEW&) {
         // Fold 2 with stapling yields Finish 1 and no FoldType option, while Fold 1 alone gives a
         // stitched centre fold.
         s.Fold = 2;
         s.Staple = 1;
     },
     {Option("/Finish 1")},
     {"<</FoldType"},
     595,
     842},
    {"CentreFoldStitched",
     [](DocSettings& s, DEVMODEW&) { s.Fold = 1; },
     {Option("/FoldType (CenterFoldIn) /StitchType true")},
     {},
     595,
     842},
    {"StapleOnTheRight",
     [](DocSettings& s, DEVMODEW&) {
         s.Staple = 1;
         s.BindingEdge = kBindRight;
     },
     {Option("/Binding 1"), Option("/Finish 3")},
     {},
     595,
     842},
    {"PunchThreeHoles",
     [](DocSettings& s, DEVMODEW&) { s.Punch = 3; },
     {Option("/PunchMode true /PunchNum 3")},
     {},
     595,
     842},
    {"CoversAndInterleave",
     [](DocSettings& s, DEVMODEW&) {
         // Cover and interleave trays are translated: 258 becomes 1, DMBIN_AUTO 41 and
         // DMBIN_MANUAL 40.
         s.FrontCover = 1;
         s.FCoverTray = 258;
         s.BackCover = 2;
         s.BCoverTray = DMBIN_AUTO;
         s.OHP_Interleave = 1;
         s.OHPIntTray = DMBIN_MANUAL;
     },
     {Option("/FrontCover 1"), Option("/FrontCoverTray 1"), Option("/BackCover 2"),
      Option("/BackCoverTray 41"), Option("/OHPInterleave 1"), Option("/OHPOpTray 40")},
     {},
     595,
     842},
    {"SimpleColourAdjustment",
     [](DocSettings& s, DEVMODEW&) {
         // QualityAdjustMode 0 writes the unnumbered colour options and neither the CoGRP group
         // nor the numbered ColorMatching1 set.
         s.QualityAdjustMode = 0;
         s.ColorMatch_Simple = 3;
         s.PureBlack_Simple = 4;
         s.Screen_Simple = 5;
         s.Smoothing_Simple = 6;
     },
     {Option("/ColorMatching 3"), Option("/Neugray 4"), Option("/Screen 5"),
      Option("/Smoothing 6")},
     {"<</CoGRP", "<</ColorMatching1"},
     595,
     842},
    {"Grayscale",
     [](DocSettings& s, DEVMODEW&) { s.SelectColor = 1; },
     {"<</ProcessColorModel /DeviceGray>>setpagedevice"},
     {},
     595,
     842},
};

TEST_P(FeatureBlockTest, EachSettingReachesThePrinter) {
    for (const FeatureCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh default DEVMODE so it never sees the changes made by an
        // earlier case.
        devmode = DefaultDevMode();
        c.set(Settings(), Public());
        Run run = PrintAndRender();
        EXPECT_THAT(run.lines, IsSupersetOf(c.present));
        for (const std::string& prefix : c.absent)
            EXPECT_THAT(run.lines, Not(Contains(::testing::StartsWith(prefix))));
        EXPECT_TRUE(run.report.Clean()) << run.report.log;
        ASSERT_EQ(run.report.sheets.size(), 1u);
        EXPECT_EQ(run.report.sheets[0].width, c.width);
        EXPECT_EQ(run.report.sheets[0].height, c.height);
        EXPECT_EQ(run.report.sheets[0].duplex, c.duplex);
        EXPECT_EQ(run.report.sheets[0].collate, c.collate);
    }
}

// Output tray 1 becomes Bin1 only with finisher WX319CB or YR902; WX308 or no Finisher option
// gives Bin2. The driver is reloaded per case so the installable option takes effect.
TEST_P(FeatureBlockTest, OutputBinOneDependsOnTheFinisher) {
    struct {
        const char* finisher;
        const char* bin;
    } cases[] = {
        {"WX319CB", "(Bin1)"}, {"YR902", "(Bin1)"}, {"WX308", "(Bin2)"}, {nullptr, "(Bin2)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.finisher ? c.finisher : "no finisher option");
        qdhost::PrinterSettings printer;
        if (c.finisher)
            printer.installableOptions["Finisher"] = c.finisher;
        ReloadDriver(printer);
        Settings().OutTray = 1;
        Run run = PrintAndRender();
        EXPECT_THAT(run.lines, Contains(std::string("<</OutputType ") + c.bin + ">>setpagedevice"));
        EXPECT_TRUE(run.report.Clean());
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, FeatureBlockTest, ::testing::ValuesIn(kRenderBuilds), BuildName);

} // namespace
