// The capability loader: the T610 file, the default paper by locale, trays that are not
// present, the default watermark, punch holes and the out-tray class, sections with more
// items than their tables hold, and the sections a file leaves out.
#include "cap_sources.h"
#include "settings_fixture.h"

#include "settings/cap_loader.h"
#include "settings/installed_option_tables.h"
#include "settings/module_attach.h"
#include "settings/option_tables.h"
#include "settings/paper_lookup.h"
#include "settings/text_tables.h"
#include "settings/watermark_tables.h"

#include <common/doc_settings_defaults.h>
#include <qd/kernel_control.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

using namespace qdtest;

// Each test loads capability sources into the shared settings tables; ResetSettingsCore clears
// them between loads.
class CapLoaderTest : public SettingsCoreTest {};

TEST_F(CapLoaderTest, TheT610FileFillsTheTablesAndDefaults) {
    // Loads the shipped capability file, so every count and text below belongs to that file.
    LoadT610();
    ASSERT_EQ(PaperTable.Count(), 37u);
    EXPECT_EQ(Text(PaperTable.rows[9].name), u"8 1/2x14");
    EXPECT_EQ(PaperTable.rows[33].id, 289) << "8half13half, a paper the built-in rows lack";
    EXPECT_EQ(TrayTable.Count(), 7u);
    EXPECT_EQ(Text(TrayTable.rows[6].name), u"Bypass Tray");
    EXPECT_EQ(MediaTable.Count(), 14u);
    EXPECT_EQ(OutPaperTable.Count(), 40u);
    // Unary + promotes the narrow fields to int, so gtest compares and prints them as numbers.
    EXPECT_EQ(+DocSettingsTemplate.PaperSize, 9);
    EXPECT_EQ(+DocSettingsTemplate.OutPaperSize, 357);
    EXPECT_EQ(+DocSettingsTemplate.Watermark, 0);
    EXPECT_EQ(DefaultWatermarks.Count(), 6u);
    EXPECT_EQ(Text(NoWatermarkText), u"<None>");
    EXPECT_EQ(+DefaultDeviceOptions.PrnModel, 2) << "ModelT610";
    EXPECT_EQ(+DefaultDeviceOptions.PunchHoleBits, 7);
    EXPECT_EQ(+DefaultDeviceOptions.OutTrayClass, 2);
    EXPECT_EQ(DeviceOptionTable.Count(), 10u);
    EXPECT_EQ(Text(FindTextTable("Property_1")[0].text), u"Basics");
    EXPECT_EQ(Text(MessageSlot(kGeneralMessages, 0)), u"T610 Series");
    EXPECT_EQ(Text(FindNamedOptionTable("Staple")->rows[0].name), u"Off");
}

struct LocaleCase {
    // When the country is 0, the test makes the locale query fail instead of setting a country.
    int country; // 0: the locale cannot be read
    const char* fileDefault;
    bool letterRow;
    int16_t paper;
    int16_t width;
    int16_t leftMargin;
};

class LocaleDefaultTest : public CapLoaderTest, public ::testing::WithParamInterface<LocaleCase> {};

// Each paper row has its own left margin (A4 40, B5 30, Letter 50), so the margin shows which
// row's size and margins reached the template.
TEST_P(LocaleDefaultTest, TheLocaleChoosesLetterOrA4) {
    const LocaleCase& c = GetParam();
    json papers = {PaperItem("A4", 9, 2100, 2970, 40), PaperItem("B5", 13, 1820, 2570, 30)};
    if (c.letterRow)
        papers.push_back(PaperItem("Letter", 1, 2159, 2794, 50));
    // SetUserCountryCode and FailLocaleQuery set what the loader sees when it reads the user's
    // locale.
    if (c.country)
        qd::SetUserCountryCode(c.country);
    else
        qd::FailLocaleQuery(ERROR_INVALID_PARAMETER);
    LoadSource({Section("PaperSize", papers, c.fileDefault)});
    EXPECT_EQ(+DocSettingsTemplate.PaperSize, c.paper);
    EXPECT_EQ(+DocSettingsTemplate.PaperWidth, c.width);
    EXPECT_EQ(+DocSettingsTemplate.PaperMargins[0], c.leftMargin);
}

// Traces: country 49 keeps A4 (9, 2100, 40). Countries 1 and 2 take Letter (1, 2159, 50) whatever
// the file's default says. Country 44 takes A4 even though the file names Letter. So the locale,
// not the file default, picks between Letter and A4.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocaleDefaultTest,
    ::testing::Values(LocaleCase{49, "A4", true, 9, 2100, 40},
                      LocaleCase{1, "A4", true, 1, 2159, 50},
                      LocaleCase{2, "B5", true, 1, 2159, 50},
                      LocaleCase{44, "Letter", true, 9, 2100, 40},
                      // Letter without its row: the id only, the size stays built in.
                      LocaleCase{1, "A4", false, 1, 2100, 43},
                      // An unreadable locale keeps the template's A4.
                      LocaleCase{0, "B5", true, 9, 2100, 40}));

// InTray2 has present 0. The table stops there, keeping InTrayAuto and InTray1, and InTray3 is
// dropped even though it is present. The default InTray1 gives the template tray 257.
TEST_F(CapLoaderTest, ATrayThatIsNotPresentEndsTheTrayTable) {
    LoadSource({Section("InTray",
                        {OptionItem("InTrayAuto", 7), OptionItem("InTray1", 257),
                         OptionItem("InTray2", 258, 0), OptionItem("InTray3", 259)},
                        "InTray1")});
    EXPECT_EQ(TrayTable.Count(), 2u);
    EXPECT_EQ(TrayTable.rows[1].id, 257);
    EXPECT_EQ(+DocSettingsTemplate.InTray, 257);
}

class WatermarkDefaultTest : public CapLoaderTest,
                             public ::testing::WithParamInterface<const char*> {};

// WM_None is the no-watermark entry. It gives only NoWatermarkText, so DRAFT is row 0 and FINAL
// row 1. Choosing FINAL stores 2, one more than its row, while 0 means none and keeps the built-in
// record.
TEST_P(WatermarkDefaultTest, TheDefaultIsARowOrNone) {
    LoadSource({Section("WaterMark",
                        {WatermarkItem("WM_Draft", "DRAFT"), WatermarkItem("WM_None", "(none)"),
                         WatermarkItem("WM_Final", "FINAL")},
                        GetParam())});
    ASSERT_EQ(DefaultWatermarks.Count(), 2u) << "the no-watermark entry is no row";
    EXPECT_EQ(Text(DefaultWatermarks.rows[1].Name), u"FINAL");
    EXPECT_EQ(Text(NoWatermarkText), u"(none)");
    const WatermarkRecord& chosen = DocSettingsTemplate.WatermarkRecord;
    if (std::string(GetParam()) == "WM_None") {
        EXPECT_EQ(+DocSettingsTemplate.Watermark, 0);
        EXPECT_EQ(memcmp(&chosen, &BuiltInDocSettings.WatermarkRecord, sizeof chosen), 0);
        return;
    }
    EXPECT_EQ(+DocSettingsTemplate.Watermark, 2);
    EXPECT_EQ(memcmp(&chosen, &DefaultWatermarks.rows[1], sizeof chosen), 0);
    EXPECT_EQ(Text(chosen.Text), u"FINAL text");
    // The item's color {0, 0, 255} is stored as a COLORREF, with the third value in the third
    // byte, as RGB(0, 0, 255) gives 0x00FF0000.
    EXPECT_EQ(+chosen.Color, 0x00FF0000u);
    // The first value of the item's position {-10, 20}.
    EXPECT_EQ(+chosen.PositionX, -10);
    EXPECT_EQ(+chosen.Frame, kWatermarkFrameCircle);
}

INSTANTIATE_TEST_SUITE_P(Defaults, WatermarkDefaultTest, ::testing::Values("WM_None", "WM_Final"));

struct PunchCase {
    std::vector<std::string> keywords;
    const char* defaultKeyword;
    uint16_t bits;
};

class PunchHoleTest : public CapLoaderTest, public ::testing::WithParamInterface<PunchCase> {};

// Item ids are positions, so only keywords and order matter. The expected bits show OpPunchHole2,
// 3 and 4 counting as 1, 2 and 4 only in first, second and third place, gathered up to the
// default's place. For example, default OpPunchHole3 gives 1 + 2 = 3.
TEST_P(PunchHoleTest, BitsGatheredUpToTheDefault) {
    json items = json::array();
    for (size_t i = 0; i < GetParam().keywords.size(); ++i)
        items.push_back(OptionItem(GetParam().keywords[i], static_cast<int>(i)));
    LoadSource({Section("OpPunchHole", items, GetParam().defaultKeyword)});
    EXPECT_EQ(+DefaultDeviceOptions.PunchHoleBits, GetParam().bits);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PunchHoleTest,
    ::testing::Values(
        PunchCase{{"OpPunchHole2", "OpPunchHole3", "OpPunchHole4"}, "OpPunchHole3", 3},
        PunchCase{{"OpPunchHole2", "OpPunchHole3", "OpPunchHole4"}, "OpPunchHole4", 7},
        PunchCase{{"OpPunchHole2", "OpPunchHole3", "OpPunchHole4"}, "OpPunchHole2", 1},
        // Each item stands for its place: 4 holes in second place counts for nothing.
        PunchCase{{"OpPunchHole2", "OpPunchHole4"}, "OpPunchHole4", 1},
        PunchCase{{"NoPunch", "OpPunchHole3"}, "OpPunchHole3", 2}));

// Pairs of option count and expected class: 1 to 3 options give 1, 4 gives 0, and 5 or 6 give 2.
// The default is always the last item, so OpOutTray must equal count - 1.
TEST_F(CapLoaderTest, TheOutTrayClassFollowsTheNumberOfOutputOptions) {
    const std::pair<int, uint16_t> cases[] = {{1, 1}, {2, 1}, {3, 1}, {4, 0}, {5, 2}, {6, 2}};
    for (auto [count, expected] : cases) {
        // The loads write into shared tables, so each count starts from a reset.
        ResetSettingsCore();
        LoadSource({Section("OpOutTray", NumberedOptions("OpOutTray", count),
                            "OpOutTray" + std::to_string(count - 1))});
        EXPECT_EQ(+DefaultDeviceOptions.OutTrayClass, expected) << count;
        EXPECT_EQ(+DefaultDeviceOptions.OpOutTray, count - 1) << "the default's position";
    }
}

// The keywords differ in case ("ophdd", "ENAOPHDD", "enaophdd"), yet each is matched to its
// section and rows. Option rows are paired with installed-option sections by keyword.
TEST_F(CapLoaderTest, ConfigureOptionsGetTheirKindsAndLists) {
    LoadSource(
        {Section("DeviceOption",
                 {OptionItem("OpMemory", 9), OptionItem("ophdd", 9), OptionItem("OpDuplex", 9),
                  OptionItem("PrnModel", 9), OptionItem("OpOutTray", 9),
                  OptionItem("OpSaddleKit", 9), OptionItem("OpPunchHole", 9),
                  OptionItem("OpStapler", 9)},
                 "OpMemory"),
         Section("OpMemory",
                 {OptionItem("0MB", 0), OptionItem("512MB", 0), OptionItem("Plenty", 0)}, "512MB"),
         Section("OpHDD", {OptionItem("DisOpHDD", 0), OptionItem("enaophdd", 0)}, "ENAOPHDD"),
         Section("OpDuplex", {OptionItem("DisOpDuplex", 5), OptionItem("EnaOpDuplex", 5)},
                 "DisOpDuplex")});
    // The expected kind and section for each DeviceOption item in order. nullptr marks rows that
    // must get no table.
    const std::pair<int32_t, const char*> kinds[] = {
        {0, "OpMemory"},   {1, "OpHDD"},        {12, "OpDuplex"}, {21, "PrnModel"},
        {23, "OpOutTray"}, {26, "OpSaddleKit"}, {0, nullptr},     {0, nullptr}};
    ASSERT_EQ(DeviceOptionTable.Count(), std::size(kinds));
    for (size_t i = 0; i < std::size(kinds); ++i) {
        const DeviceOptionRow& row = DeviceOptionTable.rows[i];
        EXPECT_EQ(row.kind, kinds[i].first) << row.keyword;
        if (kinds[i].second)
            EXPECT_STREQ(row.table ? row.table->section : "", kinds[i].second);
        else
            EXPECT_EQ(row.table, nullptr) << row.keyword;
    }
    const InstalledOptionTable& memory = *FindInstalledOptionTable("OpMemory");
    // The value comes from the keyword's leading number: "512MB" gives 512.
    EXPECT_EQ(+memory.rows[1].value, 512);
    EXPECT_EQ(+memory.rows[2].value, 0) << "a keyword without a leading number";
    EXPECT_EQ(+DefaultDeviceOptions.OpMemory, 512);
    // enaophdd, the second row, holds 1, and the default ENAOPHDD chooses it.
    EXPECT_EQ(FindInstalledOptionTable("OpHDD")->rows[1].value, 1);
    EXPECT_EQ(+DefaultDeviceOptions.OpHDD, 1);
    EXPECT_EQ(+DefaultDeviceOptions.OpDuplex, 0);
}

// Sections with more items than their tables hold: the items past the room are dropped and
// every table keeps its end row.
struct OverflowCase {
    // The section builder and the row counter are functions. Each case therefore builds its JSON
    // and reads its table only when it runs, after the fixture's reset.
    const char* name;
    std::function<json()> section;
    std::function<size_t()> rows;
    size_t expected;
};

// Every paper has the same size, margin 43 and id 1000 + i. Only the number of items matters; P0
// is the default.
json ManyPapers(const char* name, int count) {
    json items = json::array();
    for (int i = 0; i < count; ++i)
        items.push_back(PaperItem("P" + std::to_string(i), 1000 + i, 1000, 2000));
    return Section(name, items, "P0");
}

json ManyWatermarks(int count) {
    json items = json::array();
    for (int i = 0; i < count; ++i)
        items.push_back(WatermarkItem("WM_" + std::to_string(i), "MARK" + std::to_string(i)));
    return Section("WaterMark", items, "WM_0");
}

// Walks the rows until the end row's empty keyword and counts rows whose text is not empty. The
// section must have a text table, since the result of FindTextTable is read directly.
size_t TextRowsWithText(const char* section) {
    size_t n = 0;
    for (const TextTableEntry* row = FindTextTable(section); row->keyword[0]; ++row)
        n += row->text[0] != 0;
    return n;
}

// Each case gives more items than the room, and the expected count is what remains. For example,
// 45 papers leave 37 rows and 60 output papers leave 47.
const OverflowCase kOverflows[] = {
    {"PaperSize", [] { return ManyPapers("PaperSize", 45); }, [] { return PaperTable.Count(); },
     37},
    {"OutPaperSize", [] { return ManyPapers("OutPaperSize", 60); },
     [] { return OutPaperTable.Count(); }, 47},
    {"InTray", [] { return Section("InTray", NumberedOptions("T", 10), "T0"); },
     [] { return TrayTable.Count(); }, 7},
    {"PaperType", [] { return Section("PaperType", NumberedOptions("M", 30), "M0"); },
     [] { return MediaTable.Count(); }, 23},
    {"DeviceOption", [] { return Section("DeviceOption", NumberedOptions("Op", 15), "Op0"); },
     [] { return DeviceOptionTable.Count(); }, 12},
    {"OpMemory", [] { return Section("OpMemory", NumberedOptions("MB", 12), "MB0"); },
     [] { return FindInstalledOptionTable("OpMemory")->Count(); }, 9},
    {"OpHDD", [] { return Section("OpHDD", NumberedOptions("H", 4), "H0"); },
     [] { return FindInstalledOptionTable("OpHDD")->Count(); }, 2},
    {"WatermarkFonts", [] { return Section("WM_Font", NumberedTexts("F", 40), "F0"); },
     [] { return WatermarkFontTable.Count(); }, 32},
    {"Watermarks", [] { return ManyWatermarks(25); }, [] { return DefaultWatermarks.Count(); }, 20},
    {"BasicsTexts", [] { return Section("Property_1", NumberedTexts("X", 30)); },
     [] { return TextRowsWithText("Property_1"); }, 19},
    {"Staple", [] { return Section("Staple", NumberedTexts("S", 9)); },
     [] { return FindNamedOptionTable("Staple")->Count(); }, 5},
};

class OverflowTest : public CapLoaderTest, public ::testing::WithParamInterface<OverflowCase> {};

TEST_P(OverflowTest, ExtraItemsAreDropped) {
    LoadSource({GetParam().section()}, vpdc::CapChecks::FormatOnly);
    EXPECT_EQ(GetParam().rows(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Sections, OverflowTest, ::testing::ValuesIn(kOverflows),
                         [](const auto& info) { return std::string(info.param.name); });

// A slot is chosen by the first run of digits in the keyword. Caption has none and goes to slot 0,
// Note3b7 goes to 3 and Msg12 to 12. Msg42 and Msg99999999999 land past the general table, whose
// last slot is 41. Cst0201 fills conflict slot 201.
TEST_F(CapLoaderTest, MessagesGoToTheSlotOfTheirKeywordsNumber) {
    std::string longText(400, 'x');
    LoadSource({Section("MessageStr", {TextItem("Caption", "Printer"), TextItem("Msg12", "twelve"),
                                       TextItem("Note3b7", "three"), TextItem("Msg41", longText),
                                       TextItem("Msg42", "past the slots"),
                                       TextItem("Msg99999999999", "far past")}),
                Section("CstMessageStr", {TextItem("Cst0201", "last slot")})},
               vpdc::CapChecks::FormatOnly);
    EXPECT_EQ(Text(MessageSlot(kGeneralMessages, 0)), u"Printer");
    EXPECT_EQ(Text(MessageSlot(kGeneralMessages, 12)), u"twelve");
    EXPECT_EQ(Text(MessageSlot(kGeneralMessages, 3)), u"three");
    // The 400-character text is cut to 319 characters.
    EXPECT_EQ(Text(MessageSlot(kGeneralMessages, 41)).size(), 319u);
    EXPECT_EQ(MessageSlot(kGeneralMessages, 42), nullptr);
    EXPECT_EQ(Text(MessageSlot(kConflictMessages, 201)), u"last slot");
    // MessageStr items never reach the change messages, so slot 12 there stays empty.
    EXPECT_EQ(Text(MessageSlot(kChangeMessages, 12)), u"");
}

// The slots are read only after the reset, so a slot the reset missed still shows its text;
// the view tip is the last slot of all.
TEST_F(CapLoaderTest, AResetClearsEveryMessageTheFileFilled) {
    // One message in each of three tables, including the very last view tip slot. The reset must
    // empty all three.
    LoadSource({Section("MessageStr", {TextItem("Caption", "Printer")}),
                Section("CstMessageStr", {TextItem("Cst0201", "conflict")}),
                Section("ViewTipsStr", {TextItem("Tip99", "last slot")})});
    ResetSettingsCore();
    EXPECT_EQ(Text(MessageSlot(kGeneralMessages, 0)), u"");
    EXPECT_EQ(Text(MessageSlot(kConflictMessages, 201)), u"");
    EXPECT_EQ(Text(MessageSlot(kViewTipMessages, 99)), u"");
}

// Texts fill rows by position. Property_1's second text of 50 characters is cut to 40. Staple's
// text becomes only the first row's name, and that row keeps its built-in keyword StapleOFF.
// Property_0 places EasySetDefaults ninth and EasySetUntitled tenth. Dlg_FontSetting gives 11
// texts, one short of the row that holds NoPrinterFontText.
TEST_F(CapLoaderTest, TextsFillRowsByPositionAndCarrySingleTexts) {
    // Under code page 1252, é has a byte of its own and Ω does not, so Ω becomes the default
    // character '?'.
    qd::SetAnsiCodePage(1252);
    LoadSource(
        {Section("Property_1", {TextItem("A", "Basics"), TextItem("B", std::string(50, 'p'))}),
         Section("Staple", {TextItem("S", "No staple")}),
         Section("Property_0",
                 {TextItem("ViewPrinter", "Printer"), TextItem("a", ""), TextItem("b", ""),
                  TextItem("c", ""), TextItem("d", ""), TextItem("e", ""), TextItem("f", ""),
                  TextItem("g", ""), TextItem("EasySetDefaults", "D\u00e9faut \u03a9"),
                  TextItem("EasySetUntitled", "Sans titre")}),
         Section("Dlg_FontSetting", NumberedTexts("F", 11)),
         Section("Property_7",
                 {TextItem("Prop_Version", "Version"), TextItem("Version", "Release 2")})},
        vpdc::CapChecks::FormatOnly);
    const TextTableEntry* basics = FindTextTable("Property_1");
    EXPECT_EQ(Text(basics[0].text), u"Basics");
    EXPECT_EQ(basics[0].control, 100);
    EXPECT_EQ(Text(basics[1].text), std::u16string(40, u'p'));
    EXPECT_EQ(Text(basics[2].text), u"") << "rows past the section's items keep their text";
    const NamedOptionRows& staple = *FindNamedOptionTable("Staple");
    EXPECT_EQ(Text(staple.rows[0].name), u"No staple");
    EXPECT_STREQ(staple.rows[0].keyword, "StapleOFF");
    EXPECT_EQ(Text(staple.rows[1].name), u"Staple1") << "built-in names are the keywords";
    // The literal is split because f is a hex digit and "\xe9faut" would be read as one escape.
    EXPECT_STREQ(DefaultEasySetName, "D\xe9"
                                     "faut ?")
        << "with the code page's default character";
    EXPECT_EQ(Text(NoMatchEasySetText), u"Sans titre");
    EXPECT_EQ(Text(NoPrinterFontText), u"<Not use>") << "the twelfth text is missing";
    EXPECT_EQ(Text(VersionLineText), u"Release 2");
}

// A4 is the only paper, and the output size UsePaperSize carries a 0 by 0 size. The output width
// is still expected as 2100, the A4 row's width. The template also takes the range defaults and
// the default of each option section.
TEST_F(CapLoaderTest, RangesAndOptionDefaultsPatchTheTemplate) {
    LoadSource(
        {Section("PaperSize", {PaperItem("A4", 9, 2100, 2970)}, "A4"),
         RangeSection("Copies", 1, 999, 5), RangeSection("Paper_Width", 800, 3000, 2000),
         RangeSection("Paper_Length", 1000, 11000, 2900),
         Section("Collate", {OptionItem("CollateOFF", 0), OptionItem("CollateON", 1)},
                 "CollateOFF"),
         Section("PaperType", {OptionItem("Plain", 257), OptionItem("Thick1", 266)}, "Thick1"),
         Section("OutTray", {OptionItem("OutTrayAuto", 0), OptionItem("OutBin1", 14)}, "OutBin1"),
         Section("Fold", {OptionItem("FoldOFF", 0), OptionItem("Fold_Fold", 3)}, "Fold_Fold"),
         Section("OutPaperSize", {PaperItem("UsePaperSize", 357, 0, 0)}, "UsePaperSize")});
    const DocSettings& t = DocSettingsTemplate;
    EXPECT_EQ(CopiesLimit.maximum, 999);
    EXPECT_EQ(+t.Copies, 5);
    EXPECT_EQ(UserPaperWidthLimit.minimum, 800);
    EXPECT_EQ(UserPaperLengthLimit.maximum, 11000);
    EXPECT_EQ(+t.Collate, 0);
    EXPECT_EQ(+t.PaperType, 266);
    EXPECT_EQ(+t.OutTray, 14);
    EXPECT_EQ(+t.Fold, 3);
    EXPECT_EQ(+t.OutPaperSize, 357);
    EXPECT_EQ(+t.OutPaperWidth, 2100);
    // The PaperType section's two items replace the media table.
    EXPECT_EQ(MediaTable.Count(), 2u);
}

// A source with only an unrelated section must leave the template, option defaults, tables, limits
// and watermark font exactly built in.
TEST_F(CapLoaderTest, AbsentSectionsKeepTheBuiltInTables) {
    LoadSource({Section("Unrelated", {TextItem("X", "x")})});
    EXPECT_EQ(memcmp(&DocSettingsTemplate, &BuiltInDocSettings, sizeof(DocSettings)), 0);
    EXPECT_EQ(PaperTable.Count(), 36u);
    EXPECT_EQ(PaperTable.rows[1].width, 2100);
    EXPECT_EQ(PaperTable.rows[1].widthPoints, 595);
    EXPECT_EQ(PaperTable.rows[28].margins[0], 26) << "A4F";
    EXPECT_EQ(TrayTable.Count(), 7u);
    EXPECT_EQ(DefaultWatermarks.Count(), 6u);
    EXPECT_EQ(Text(DefaultWatermarks.rows[0].Name), u"CONFIDENTIAL");
    EXPECT_EQ(DeviceOptionTable.Count(), 6u);
    EXPECT_EQ(memcmp(&DefaultDeviceOptions, &kBuiltInDeviceOptions, sizeof(DeviceOptions)), 0);
    EXPECT_EQ(Text(DefaultWatermarkFont), u"MS UI Gothic");
    EXPECT_EQ(CopiesLimit.maximum, 9999);
}

// Loads growing prefixes of the file, 509 bytes apart and starting from an empty one, with a reset
// before each. However a cut falls, the paper table must never pass its room.
TEST_F(CapLoaderTest, ACutFileIsReadOnlyInsideItself) {
    std::vector<unsigned char> whole = T610Bytes();
    for (size_t size = 0; size < whole.size(); size += 509) {
        ResetSettingsCore();
        std::vector<unsigned char> cut(whole.begin(), whole.begin() + size);
        LoadDevCapImage(qd::CapImage{cut.data(), static_cast<uint32_t>(cut.size())}, &PaperTable);
        EXPECT_LE(PaperTable.Count(), PaperTableRows::kRoom);
    }
}

} // namespace
