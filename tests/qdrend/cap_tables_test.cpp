// The renderer's capability reader on files made in the test: the four sections it reads,
// the tables and defaults they fill, and the files that are missing, damaged or too long for
// the bounded walk.
#include <job_context.h>
#include <render_tables.h>
#include <temp_root.h>
#include <vpdc.h>

#include <common/cap_format.h>
#include <common/doc_settings_defaults.h>
#include <common/unit_conversions.h>

#include <qd/platform.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace qdtest;

namespace {

// A source that shows how the reader bounds a file is compiled with the format checks alone.
std::vector<uint8_t> Compile(const std::string& json,
                             vpdc::CapChecks checks = vpdc::CapChecks::Readers) {
    std::vector<unsigned char> bytes = vpdc::CompileCapSource("fixture.json", json, checks);
    // Copies the compiler's unsigned char bytes into the uint8_t vector that Read takes.
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Builds one paper item whose keyword doubles as its text, with `points` spliced in right after
// the size and margins of margin, margin+1, margin+2, margin+3 so each side can be told apart; a
// margin of 50 gives [50, 51, 52, 53], which the defaults test checks as PaperMargins[0] 50 and
// [3] 53.
std::string Paper(const char* keyword, int id, int width, int length, int margin,
                  const char* points = "") {
    return std::string(R"({"keyword": ")") + keyword + R"(", "text": ")" + keyword +
           R"(", "id": )" + std::to_string(id) + R"(, "size": [)" + std::to_string(width) + ", " +
           std::to_string(length) + "]" + points + R"(, "margins": [)" + std::to_string(margin) +
           ", " + std::to_string(margin + 1) + ", " + std::to_string(margin + 2) + ", " +
           std::to_string(margin + 3) + "]}";
}

// Reads into the fixture's own tables and defaults rather than the module's globals, and each test
// starts from the built-in values.
class CapTablesTest : public RootedTest {
protected:
    void SetUp() override {
        // Starting from the built-in paper table, copy minimum and copy limit lets a test see that
        // a section the reader skips leaves the built-in value in place.
        tables = {kBuiltInPaperTable, kBuiltInCopyMinimum, kBuiltInCopyLimit};
        // The global template is reset before it is copied, and again in TearDown, because
        // LoadPaperAndTrayTables in the first test writes the globals.
        ResetDocSettingsTemplate();
        defaults = DocSettingsTemplate;
    }
    void TearDown() override { ResetDocSettingsTemplate(); }

    void Read(const std::vector<uint8_t>& bytes) {
        // The size is narrowed to uint32_t for the span the reader takes.
        ReadCapabilityTables({bytes.data(), static_cast<uint32_t>(bytes.size())}, tables, defaults);
    }

    void ReadT610() {
        // The capability file of the driver folder, the one the T610 tests read.
        std::string file = ReadHostFile(qdtest::DriverDir() + "/QDDEVCAP.VPD");
        Read(std::vector<uint8_t>(file.begin(), file.end()));
    }

    // Counts rows up to the first one with Id 0, capped at kPaperTableRows, so a row with Id 0
    // ends the count even if later rows are filled.
    int UsedRows() const {
        int rows = 0;
        while (rows < kPaperTableRows && tables.papers.Rows[rows].Id != 0)
            ++rows;
        return rows;
    }

    RenderTables tables;
    DocSettings defaults;
};

TEST_F(CapTablesTest, WithoutTheFileEverythingStaysBuiltIn) {
    // This load writes the module's globals, not the fixture's tables, and 9999 is the built-in
    // copy limit.
    LoadPaperAndTrayTables();
    EXPECT_EQ(std::memcmp(&ModuleTables.papers, &kBuiltInPaperTable, sizeof kBuiltInPaperTable), 0);
    EXPECT_EQ(ModuleTables.copyLimit, 9999);
    EXPECT_EQ(std::memcmp(&DocSettingsTemplate, &BuiltInDocSettings, sizeof BuiltInDocSettings), 0);
}

TEST_F(CapTablesTest, TheT610FileListsTheBuiltInPapersAndOneMore) {
    ReadT610();
    ASSERT_EQ(UsedRows(), 37);
    int builtIn = 0;
    // The builtIn index advances only on rows other than the extra paper 289, so that paper may
    // sit at any position while the other 36 must match the built-in rows in order.
    for (int row = 0; row < 37; ++row) {
        const PaperTableRow& read = tables.papers.Rows[row];
        if (read.Id == 289)
            continue;
        SCOPED_TRACE(read.Keyword);
        EXPECT_EQ(std::memcmp(&read, &kBuiltInPaperTable.Rows[builtIn++], sizeof read), 0);
    }
    EXPECT_EQ(builtIn, 36);
    EXPECT_EQ(std::memcmp(&defaults, &BuiltInDocSettings, sizeof defaults), 0)
        << "the T610 defaults are the built-in ones";
}

// The full-bleed papers of the file (keyword ending in F, margins of 2.6 mm) are exactly the
// papers the renderer prints in wide mode, and each row's points are what the renderer makes
// of its size: kept fractions for a wide paper, rounded for the others.
TEST_F(CapTablesTest, TheT610FileIsWideWhereTheRendererIs) {
    ReadT610();
    int wide = 0;
    for (int row = 0; row < UsedRows(); ++row) {
        const PaperTableRow& paper = tables.papers.Rows[row];
        if (paper.Id == kPaperUser)
            continue;
        SCOPED_TRACE(paper.Keyword);
        std::string keyword = paper.Keyword;
        // A keyword ending in F marks full bleed; those rows have margins of 26 tenths of a
        // millimetre and the others 43.
        bool fullBleed = keyword.back() == 'F';
        wide += fullBleed;
        EXPECT_EQ(IsWidePaper(paper.Id), fullBleed);
        for (int32_t margin : paper.Margins)
            EXPECT_EQ(margin, fullBleed ? 26 : 43);
        // The wide rule truncates, while TenthMmToPoints rounds: a length of 2970 gives 2970 * 72
        // / 254 = 841 when wide, but 842 rounded, as the defaults test expects for A4.
        auto points = [&](int32_t v) { return fullBleed ? v * 72 / 254 : TenthMmToPoints(v); };
        EXPECT_EQ(paper.WidthPoints, points(paper.Width));
        EXPECT_EQ(paper.LengthPoints, points(paper.Length));
    }
    EXPECT_EQ(wide, 8);
}

TEST_F(CapTablesTest, TheFileSetsTheDefaultsOfItsFourSections) {
    Read(Compile(R"({"sections": [
        {"name": "PaperSize", "default": "letter", "items": [)" +
                     Paper("A4", 9, 2100, 2970, 40, R"(, "points": [0, 0])") + ", " +
                     Paper("Letter", 1, 2159, 2794, 50) + R"(]},
        {"name": "InTray", "default": "InTray2", "items": [
            {"keyword": "InTrayAuto", "text": "Auto", "id": 7},
            {"keyword": "InTray2", "text": "Tray2", "id": 258}]},
        {"name": "Copies", "min": 1, "max": 999, "default": 2},
        {"name": "Collate", "default": "CollateOFF", "items": [
            {"keyword": "CollateON", "text": "On", "id": 1},
            {"keyword": "CollateOFF", "text": "Off", "id": 256}]}
    ]})",
                 vpdc::CapChecks::FormatOnly));
    ASSERT_EQ(UsedRows(), 2);
    const PaperTableRow& a4 = tables.papers.Rows[0];
    EXPECT_EQ(std::u16string(a4.DisplayName), u"A4");
    EXPECT_EQ(std::string(a4.Keyword), "A4");
    EXPECT_EQ(a4.WidthPoints, 595) << "computed from 2100 (0.1 mm)";
    EXPECT_EQ(a4.LengthPoints, 842) << "computed from 2970 (0.1 mm)";
    // The default named "letter" resolves to the row keyworded Letter, so that row's id, size and
    // margins fill the paper defaults.
    EXPECT_EQ(+defaults.PaperSize, 1);
    EXPECT_EQ(+defaults.PaperWidth, 2159);
    EXPECT_EQ(+defaults.PaperLength, 2794);
    EXPECT_EQ(+defaults.PaperMargins[0], 50);
    EXPECT_EQ(+defaults.PaperMargins[3], 53);
    EXPECT_EQ(+defaults.InTray, 258);
    EXPECT_EQ(tables.copyMinimum, 1);
    EXPECT_EQ(tables.copyLimit, 999);
    EXPECT_EQ(+defaults.Copies, 2);
    // The CollateOFF id 256 is 0x100, whose low byte is 0.
    EXPECT_EQ(+defaults.Collate, 0) << "the low byte of the default's id";
}

TEST_F(CapTablesTest, SectionNamesMatchWholeWithoutRegardToCase) {
    Read(Compile(R"({"sections": [
        {"name": "PaperSizeX", "kind": "paper", "items": [)" +
                 Paper("B5", 13, 1820, 2570, 43) + R"(]},
        {"name": "papersize", "kind": "paper", "items": [)" +
                 Paper("A5", 11, 1480, 2100, 43) + R"(]}
    ]})"));
    // "PaperSizeX" does not match because names match whole, so only the lowercase "papersize"
    // section fills the table, with A5, id 11.
    ASSERT_EQ(UsedRows(), 1);
    EXPECT_EQ(tables.papers.Rows[0].Id, 11);
}

TEST_F(CapTablesTest, APresentPaperSectionReplacesTheWholeTable) {
    // A paper section with no items still clears every row to zero, and without a default it
    // leaves the paper default built-in.
    Read(Compile(R"({"sections": [{"name": "PaperSize", "items": []}]})"));
    EXPECT_EQ(UsedRows(), 0);
    PaperTable empty = {};
    EXPECT_EQ(std::memcmp(&tables.papers, &empty, sizeof empty), 0);
    EXPECT_EQ(+defaults.PaperSize, +BuiltInDocSettings.PaperSize);
}

TEST_F(CapTablesTest, AtMost38PapersAreTaken) {
    std::string items;
    for (int i = 0; i < 40; ++i)
        items += (i ? ", " : "") + Paper(("P" + std::to_string(i)).c_str(), 300 + i, 1000, 1000, 1);
    Read(Compile(R"({"sections": [{"name": "PaperSize", "items": [)" + items + "]}]}",
                 vpdc::CapChecks::FormatOnly));
    // Forty items with ids 300 to 339 are offered; rows stop at 38, so the last one kept is 300 +
    // 37 = 337 and the final two are dropped.
    EXPECT_EQ(UsedRows(), 38);
    EXPECT_EQ(tables.papers.Rows[37].Id, 337);
}

TEST_F(CapTablesTest, ATrayThatIsNotPresentIsNoDefault) {
    Read(Compile(R"({"sections": [{"name": "InTray", "default": "InTray3", "items": [
        {"keyword": "InTrayAuto", "text": "Auto", "id": 7},
        {"keyword": "InTray3", "text": "Tray3", "id": 259, "present": 0}]}]})"));
    EXPECT_EQ(+defaults.InTray, +BuiltInDocSettings.InTray);
}

// The range block of the Copies section, patched after compiling (the compiler refuses such
// ranges).
void PatchCopies(std::vector<uint8_t>& bytes, int32_t minimum, int32_t maximum) {
    // Scans from the first section for the name "Copies" with its terminator, then writes the
    // minimum 80 bytes and the maximum 84 bytes past the name.
    for (size_t at = qd::kCapFirstSection; at + 52 <= bytes.size(); ++at) {
        if (std::memcmp(bytes.data() + at, "Copies\0", 7) == 0) {
            std::memcpy(bytes.data() + at + 64 + 16, &minimum, 4);
            std::memcpy(bytes.data() + at + 64 + 20, &maximum, 4);
            return;
        }
    }
    FAIL() << "no Copies section";
}

TEST_F(CapTablesTest, ACopyMaximumBelowTheMinimumIsIgnored) {
    struct Case {
        int32_t minimum, maximum;
        uint16_t limit;
    } cases[] = {{1, 999, 999}, {1, 0, 9999}, {50, 20, 9999}, {-3, 0, 9999}, {1, 70000, 9999}};
    for (const Case& c : cases) {
        // The limit is reset on each round, so a rejected case is not masked by the 999 left over
        // from an earlier accepted one.
        tables.copyLimit = kBuiltInCopyLimit;
        std::vector<uint8_t> bytes =
            Compile(R"({"sections": [{"name": "Copies", "min": 1, "max": 999, "default": 1}]})");
        PatchCopies(bytes, c.minimum, c.maximum);
        Read(bytes);
        EXPECT_EQ(tables.copyLimit, c.limit) << c.minimum << ".." << c.maximum;
    }
}

TEST_F(CapTablesTest, TheSectionWalkEndsAfter500Sections) {
    std::string sections;
    // Five hundred filler sections come first, which makes Copies the 501st.
    for (int i = 0; i < 500; ++i)
        sections += R"({"name": "S)" + std::to_string(i) + R"("}, )";
    Read(Compile(R"({"sections": [)" + sections +
                     R"({"name": "Copies", "min": 1, "max": 5, "default": 1}]})",
                 vpdc::CapChecks::FormatOnly));
    // The walk stops before the 501st section, so the Copies range is never read and the built-in
    // limit stays.
    EXPECT_EQ(tables.copyLimit, kBuiltInCopyLimit);
}

TEST_F(CapTablesTest, DamagedFilesEndTheReadWithoutLeavingTheFile) {
    std::vector<uint8_t> whole =
        Compile(R"({"sections": [
        {"name": "InTray", "default": "InTray2", "items": [
            {"keyword": "InTray2", "text": "Tray2", "id": 258}]},
        {"name": "PaperSize", "default": "A4", "items": [)" +
                Paper("A4", 9, 2100, 2970, 40) + ", " + Paper("A3", 8, 2970, 4200, 40) + R"(]},
        {"name": "Copies", "min": 1, "max": 5, "default": 1}]})");
    // Every shorter file, and a chain whose first section points back to itself.
    for (size_t size = 0; size < whole.size(); size += 7)
        Read(std::vector<uint8_t>(whole.begin(), whole.begin() + size));
    std::vector<uint8_t> looped = whole;
    uint32_t first = qd::kCapFirstSection;
    // The four bytes 48 past the first section hold the offset of the next section; writing the
    // section's own offset there makes it point back to itself.
    std::memcpy(looped.data() + first + 48, &first, 4);
    // SetUp restores the built-in tables, which the truncated reads above may have changed.
    SetUp();
    Read(looped);
    // The InTray section comes first, so it is read once before the loop, while PaperSize and
    // Copies behind it are never reached.
    EXPECT_EQ(+defaults.InTray, 258);
    EXPECT_EQ(tables.copyLimit, kBuiltInCopyLimit) << "sections behind the loop are not reached";
}

} // namespace
