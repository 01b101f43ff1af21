// The plug-in's own reader of the capability file, seen where it shows: the defaults of new
// private records (DevMode OEMDM_DEFAULT) and the paper and tray answers of
// DeviceCapabilities. The file is read once per process, at the first default record or paper
// query.
#include "ui_plugin_fixture.h"

#include <cap_sources.h>
#include <common/doc_settings_defaults.h>

#include <gmock/gmock.h>

#include <array>
#include <cstring>

namespace {

using namespace qdtest;
using ::testing::ElementsAre;

class CapabilityTablesTest : public UiPluginTest {
protected:
    // Country 49 holds for every test unless a test sets another before Load.
    void SetUp() override {
        UiPluginTest::SetUp();
        qd::SetUserCountryCode(49);
    }

    DocSettings DefaultRecord() {
        std::string error;
        qdhost::DevModeBuffer devmode = driver->DefaultDevMode(error);
        // The error text is shown when no default record came back.
        EXPECT_FALSE(devmode.empty()) << error;
        DocSettings record;
        // Takes the first sizeof(DocSettings) bytes of the devmode's private part.
        std::memcpy(&record, devmode.privatePart(), sizeof record);
        return record;
    }

    // Both read WORD entries of DeviceCapabilities in the order the plug-in answers them.
    std::vector<WORD> Bins() { return CapabilityEntries<WORD>(DC_BINS); }
    std::vector<WORD> Papers() { return CapabilityEntries<WORD>(DC_PAPERS); }
};

json TwoPapers(const std::string& defaultKeyword) {
    // Paper ids 9 and 1, whose width and length the default record takes over unchanged.
    return Section("PaperSize",
                   {PaperItem("A4", 9, 2100, 2970, 40), PaperItem("Letter", 1, 2159, 2794, 30)},
                   defaultKeyword);
}

TEST_F(CapabilityTablesTest, LetterCountriesTakeTheFilesLetterRowWhateverItsDefault) {
    UseCapabilitySource({TwoPapers("A4")});
    // Set before Load, so the default record is built for country 1.
    qd::SetUserCountryCode(1);
    Load();
    DocSettings record = DefaultRecord();
    // Letter's id 1, although the file's default is A4.
    EXPECT_EQ(+record.PaperSize, 1);
    EXPECT_EQ(+record.PaperWidth, 2159);
    EXPECT_EQ(+record.PaperLength, 2794);
    int16_t margins[4];
    std::memcpy(margins, record.PaperMargins, sizeof margins);
    // Copied out into a plain array; Letter's margin 30 in the file comes back as 30, 31, 32, 33.
    EXPECT_THAT(margins, ElementsAre(30, 31, 32, 33));
}

TEST_F(CapabilityTablesTest, OtherCountriesTakeA4AndAnUnreadableLocaleTheFilesDefault) {
    UseCapabilitySource({TwoPapers("Letter")});
    Load();
    EXPECT_EQ(+DefaultRecord().PaperSize, 9) << "country 49";
    // Unloading the module lets the next Load read the file again.
    driver.reset();
    // With the locale query failing, the paper still comes out as 9 rather than the Letter row the
    // file marks as default.
    qd::FailLocaleQuery(ERROR_INVALID_PARAMETER);
    Load();
    EXPECT_EQ(+DefaultRecord().PaperSize, 9) << "the built-in A4 names the keyword";
}

TEST_F(CapabilityTablesTest, TheFileIsReadOnceAProcess) {
    UseCapabilitySource({RangeSection("Copies", 1, 99, 3)});
    Load();
    EXPECT_EQ(+DefaultRecord().Copies, 3);
    // The source changes, but the module stays loaded.
    UseCapabilitySource({RangeSection("Copies", 1, 99, 5)});
    EXPECT_EQ(+DefaultRecord().Copies, 3) << "a second default reads nothing";
    driver.reset();
    Load();
    EXPECT_EQ(+DefaultRecord().Copies, 5) << "a module loaded again reads the file again";
}

TEST_F(CapabilityTablesTest, APaperQueryReadsTheFileFirst) {
    UseCapabilitySource({TwoPapers("A4")});
    Load();
    // No default record has been made yet; the paper query alone reads the file and lists its
    // papers in file order.
    EXPECT_THAT(Papers(), ElementsAre(9, 1));
}

TEST_F(CapabilityTablesTest, OptionDefaultsAndLimitsFollowTheFile) {
    UseCapabilitySource({
        TwoPapers("A4"),
        Section("InTray", {OptionItem("Auto", 7), OptionItem("Tray1", 257)}, "Tray1"),
        RangeSection("Copies", 1, 50, 2),
        Section("Collate", {OptionItem("CollateOFF", 0), OptionItem("CollateON", 1)}, "CollateOFF"),
        Section("PaperType", {OptionItem("Plain", 257), OptionItem("Thick", 266)}, "Thick"),
        Section("OutPaperSize", {PaperItem("Original", 357, 0, 0), PaperItem("A3", 8, 2970, 4200)},
                "Original"),
        RangeSection("BindShift_Front", 0, 200, 10),
        RangeSection("ImgShift_BackV", -200, 200, 10),
    });
    Load();
    DocSettings record = DefaultRecord();
    // Tray1's 257, the tray the file marks as default.
    EXPECT_EQ(+record.InTray, 257);
    EXPECT_EQ(+record.Copies, 2);
    EXPECT_EQ(+record.PaperType, 266);
    EXPECT_EQ(+record.OutPaperSize, 357);
    // Original has no size of its own (0 by 0), so the record carries 2100 by 2970, the size of
    // its A4 paper.
    EXPECT_EQ(+record.OutPaperWidth, 2100);
    EXPECT_EQ(+record.OutPaperLength, 2970);
    EXPECT_EQ(+record.BindShift_Front, 10);
    EXPECT_EQ(+record.BindShift_FrontInch, 39);
    EXPECT_EQ(+record.ImgShift_BackV, 10);
    EXPECT_EQ(+record.ImgShift_Inch[3], 4);
    // The file's default is CollateOFF, yet the record holds 1.
    EXPECT_EQ(+record.Collate, 1) << "a new record is always collated";
    DWORD copies = 0;
    // The copy limit is the range's maximum, 50.
    EXPECT_EQ(driver->DeviceCapabilities(DC_COPIES, nullptr, 0, &copies), S_OK);
    EXPECT_EQ(copies, 50u);
}

TEST_F(CapabilityTablesTest, ResolutionAndProfilesFromTheirDefaultItems) {
    json resolutions = json::array();
    // All three items share 600 by 1200 and extra 848, so the record's values come from the
    // default item.
    for (const char* keyword : {"600dpi_1bit", "1200dp", "600dpi_4bit"})
        resolutions.push_back(
            {{"keyword", keyword}, {"text", keyword}, {"dpi", {600, 1200}}, {"extra", 848}});
    UseCapabilitySource(
        {
            Section("Resolution", resolutions, "600dpi_4bit"),
            Section("Text_RGBProf",
                    {TextItem("Prof_Device", "Device"), TextItem("Prof_sRGB", "sRGB"),
                     TextItem("Prof_Photo", "A profile name of more than thirty characters")},
                    "Prof_Photo"),
            Section("Img_RGBProf",
                    {TextItem("Prof_Device", "Device"), TextItem("Prof_sRGB", "sRGB")},
                    "Prof_sRGB"),
        },
        vpdc::CapChecks::FormatOnly);
    Load();
    DocSettings record = DefaultRecord();
    // 600dpi_4bit is the third item, index 2, and the 4 in its keyword gives ResolutionBits.
    EXPECT_EQ(+record.ResolutionIndex, 2);
    EXPECT_EQ(+record.ResolutionX, 600);
    EXPECT_EQ(+record.ResolutionY, 1200);
    EXPECT_EQ(+record.ResolutionExtra, 848);
    EXPECT_EQ(+record.ResolutionBits, 4);
    // The default text profile, third in its list, shows as 128. The image profile's second item
    // shows as its index 1. The long name is cut to its first 30 characters.
    EXPECT_EQ(+record.Text_RGBProf, 128);
    EXPECT_EQ(std::u16string(record.Text_RGBProfName.Name), u"A profile name of more than th");
    EXPECT_EQ(+record.Img_RGBProf, 1);
}

TEST_F(CapabilityTablesTest, ResolutionKeywordWithoutDigitsGivesNoBits) {
    json item = {{"keyword", "600dpi"}, {"text", "600"}, {"dpi", {600, 600}}, {"extra", 0}};
    UseCapabilitySource({Section("Resolution", {item}, "600dpi")});
    Load();
    // "600dpi" has no part like "_4bit" after it, so ResolutionBits stays 0.
    EXPECT_EQ(+DefaultRecord().ResolutionBits, 0);
}

TEST_F(CapabilityTablesTest, WatermarksAreNumberedPastTheNoneEntry) {
    UseCapabilitySource({Section(
        "WaterMark",
        {WatermarkItem("WM_None", "None"), WatermarkItem("WM_A", "A"), WatermarkItem("WM_B", "B")},
        "WM_B")});
    Load();
    DocSettings record = DefaultRecord();
    // WM_B is third in the list, counted from WM_None at 0, so 2.
    EXPECT_EQ(+record.Watermark, 2);
    // The watermark record takes WM_B's fields: name, text, face, size, angle, position and frame.
    EXPECT_EQ(std::u16string(record.WatermarkRecord.Name), u"B");
    EXPECT_EQ(std::u16string(record.WatermarkRecord.Text), u"B text");
    EXPECT_EQ(std::u16string(record.WatermarkRecord.FontFace), u"Arial");
    EXPECT_EQ(+record.WatermarkRecord.PointSize, 60);
    EXPECT_EQ(+record.WatermarkRecord.Angle, 30);
    EXPECT_EQ(+record.WatermarkRecord.PositionX, -10);
    EXPECT_EQ(+record.WatermarkRecord.PositionY, 20);
    EXPECT_EQ(+record.WatermarkRecord.Frame, kWatermarkFrameCircle);
}

TEST_F(CapabilityTablesTest, NoneAsDefaultLeavesTheBuiltInWatermarkRecord) {
    UseCapabilitySource({Section(
        "WaterMark", {WatermarkItem("WM_None", "None"), WatermarkItem("WM_A", "A")}, "WM_None")});
    Load();
    DocSettings record = DefaultRecord();
    // With WM_None as default, Watermark is 0 and the built-in watermark record stays byte for
    // byte.
    EXPECT_EQ(+record.Watermark, 0);
    EXPECT_EQ(std::memcmp(&record.WatermarkRecord, &BuiltInDocSettings.WatermarkRecord,
                          sizeof record.WatermarkRecord),
              0);
}

// An absent default tray is no default: new records keep the built-in tray, as the settings
// core and the renderer do, so that no record asks for a tray the printer lacks.
TEST_F(CapabilityTablesTest, AnAbsentTrayEndsTheTrayListAndIsNoDefault) {
    // Tray2's third argument, 0, marks it absent.
    UseCapabilitySource({Section("InTray",
                                 {OptionItem("Auto", 7), OptionItem("Tray1", 257),
                                  OptionItem("Tray2", 258, 0), OptionItem("Manual", 4)},
                                 "Tray2")});
    Load();
    // The list ends before Tray2, so Manual after it is dropped too.
    EXPECT_THAT(Bins(), ElementsAre(7, 257));
    EXPECT_EQ(+DefaultRecord().InTray, +BuiltInDocSettings.InTray);
}

TEST_F(CapabilityTablesTest, TablesKeepTheirEndRowAndNamesTheirFields) {
    json papers = json::array();
    // Forty papers with ids 300 to 339 and nine trays with ids 500 to 508, more than the tables
    // keep.
    for (int i = 0; i < 40; ++i)
        papers.push_back(PaperItem("P" + std::to_string(i), 300 + i, 2000, 2000 + i));
    papers[0]["text"] = std::string(40, 'N');
    json trays = json::array();
    for (int i = 0; i < 9; ++i)
        trays.push_back(OptionItem("T" + std::to_string(i), 500 + i));
    UseCapabilitySource({Section("PaperSize", papers, "P0"), Section("InTray", trays, "T0")},
                        vpdc::CapChecks::FormatOnly);
    Load();
    // 37 of the 40 papers and 7 of the 9 trays come back.
    EXPECT_EQ(Papers().size(), 37u);
    EXPECT_EQ(Bins().size(), 7u);
    auto names = CapabilityEntries<std::array<WCHAR, 64>>(DC_PAPERNAMES);
    ASSERT_FALSE(names.empty());
    // Each DC_PAPERNAMES entry is 64 WCHARs; the first paper's 40-character name comes back as 31
    // characters.
    EXPECT_EQ(std::u16string(names[0].data()), std::u16string(31, u'N'));
}

TEST_F(CapabilityTablesTest, APaperSectionWithoutItemsLeavesOnlyTheForms) {
    UseCapabilitySource({Section("PaperSize", json::array())});
    Load();
    // A section with an empty item list yields no paper ids.
    EXPECT_THAT(Papers(), ElementsAre());
}

TEST_F(CapabilityTablesTest, WithoutAFileTheBuiltInTablesServe) {
    // No capability file at all.
    RemoveFromDriverFolder("QDDEVCAP.VPD");
    Load();
    auto papers = Papers();
    // The built-in table answers 36 papers ending with 256, and the default paper is 9.
    EXPECT_EQ(papers.size(), 36u);
    EXPECT_EQ(papers.back(), 256) << "the user-defined paper counts";
    EXPECT_EQ(+DefaultRecord().PaperSize, 9);
}

} // namespace
