// The built T610 capability file against the tables that read it: every section a reader
// names is there, the text sections fill their tables row for row, the option sections
// agree with the built-in rows, every feature keyword resolves, every message number the
// pages and the rule set use has its text, and every text fits the room it is copied into.
#include <atomic_file.h>
#include <temp_root.h>

#include "common/cap_reader.h"
#include "common/cap_table_rooms.h"
#include "common/feature_keywords.h"
#include "common/message_tables.h"
#include "common/option_table_rows.h"
#include "common/page_title.h"
#include "common/text_table_rows.h"

#include <gmock/gmock.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Reads the driver's built capability file through the qd reader calls and checks it against the
// tables compiled into the driver. SetUp loads the file for each test and wraps it in a CapImage.
// Texts walks a section's text chain and Items its option item array, both turning keyword and
// text offsets into strings; Items also records each item's offset so IdOf can read a field at a
// fixed distance from it. Knows, Messages and Range build on these to check keyword resolution,
// message numbering and numeric ranges, and the tests compare presence, row order, ids, room
// limits, defaults and message texts.
struct Item {
    std::string keyword;
    std::u16string text;
    uint32_t offset; // of the item in the item array (of the text item for text sections)
};

// The built file as the readers see it: each section's texts from its text chain and its
// items from its item array.
class T610DataTest : public ::testing::Test {
protected:
    // image_ points into bytes_, so bytes_ must not be reassigned or resized while image_ is in
    // use.
    void SetUp() override {
        bytes_ = vpdc::ReadWholeFile(qdtest::DriverDir() + "/QDDEVCAP.VPD");
        image_ = qd::CapImage{bytes_.data(), static_cast<uint32_t>(bytes_.size())};
    }

    // Zero means the section was not found; presence checks and Knows rely on that.
    uint32_t Section(const char* name) const { return qd::FindCapSection(image_, name); }

    // Items built here carry offset 0; only Items fills a real offset.
    std::vector<Item> Texts(const char* section) const {
        std::vector<Item> texts;
        qd::CapTextWalk walk = qd::BeginCapTexts(image_, Section(section));
        qd::CapTextItem text;
        while (qd::NextCapText(&walk, &text))
            texts.push_back({Keyword(text.keyword), Text(text.text), 0});
        return texts;
    }

    // An absent option block gives an empty list. The loop stops at the first index CapItemOffset
    // rejects. Items whose keyword or text word cannot be read are skipped silently, so the result
    // can be shorter than the array.
    std::vector<Item> Items(const char* section) const {
        std::vector<Item> items;
        qd::CapOptionBlock block;
        uint32_t at = 0, keyword = 0, text = 0;
        if (!qd::ReadCapOptionBlock(image_, Section(section), &block))
            return items;
        for (uint32_t i = 0; qd::CapItemOffset(image_, block, i, &at); ++i)
            if (qd::ReadCapU32(image_, at + qd::kCapItemKeyword, &keyword) &&
                qd::ReadCapU32(image_, at + qd::kCapItemText, &text))
                items.push_back({Keyword(keyword), Text(text), at});
        return items;
    }

    // Whether the keyword names a section or any item of the file.
    bool Knows(const std::string& keyword) const {
        // A section name counts as known before any item is searched.
        if (Section(keyword.c_str()))
            return true;
        // The section walk is bounded by kMaxCapSections. Each section's texts are then searched
        // for the keyword.
        qd::CapSectionWalk walk = qd::BeginCapSections(image_, qd::kMaxCapSections);
        uint32_t offset = 0;
        qd::CapSectionRecord record;
        while (qd::NextCapSection(&walk, &offset, &record)) {
            // One extra byte leaves room for the terminator after the longest section name.
            char name[qd::kCapSectionNameBytes + 1];
            qd::ReadCapSectionName(image_, offset, name);
            for (const Item& item : Texts(name))
                if (item.keyword == keyword)
                    return true;
        }
        return false;
    }

    // Keys each text by the first number in its keyword, so a keyword such as Cst5 gives 5. A
    // repeated number fails the test, and emplace keeps the first text.
    std::map<uint32_t, std::u16string> Messages(const char* section) const {
        std::map<uint32_t, std::u16string> messages;
        for (const Item& item : Texts(section)) {
            uint32_t number = qd::FirstNumberInText(item.keyword.c_str());
            EXPECT_TRUE(messages.emplace(number, item.text).second)
                << section << " repeats message " << number;
        }
        return messages;
    }

    // Reads the unsigned word at the item's offset plus idOffset and returns it as signed. A
    // failed read returns 0.
    int32_t IdOf(const Item& item, size_t idOffset) const {
        uint32_t id = 0;
        qd::ReadCapU32(image_, item.offset + static_cast<uint32_t>(idOffset), &id);
        return static_cast<int32_t>(id);
    }

    // Zero-initialised, so a section without a range yields all zeros along with the reported
    // failure.
    qd::CapRangeBlock Range(const char* section) const {
        qd::CapRangeBlock range{};
        EXPECT_TRUE(qd::ReadCapRange(image_, Section(section), &range)) << section;
        return range;
    }

    std::vector<unsigned char> bytes_;
    qd::CapImage image_{};

private:
    // A keyword that does not fit 64 bytes, or cannot be copied, becomes empty, which the keyword
    // comparisons then reject.
    std::string Keyword(uint32_t offset) const {
        char keyword[64];
        return qd::CopyCapKeyword(image_, offset, keyword, sizeof keyword) ? keyword : "";
    }
    // A failed copy gives an empty text, which the non-empty checks catch.
    std::u16string Text(uint32_t offset) const {
        char16_t text[400];
        return qd::CopyCapText(image_, offset, text, 400) ? text : u"";
    }
};

TEST_F(T610DataTest, HoldsEverySectionItsReadersName) {
    const char* const names[] = {"PaperSize",
                                 "InTray",
                                 "Copies",
                                 "Collate",
                                 "Property_0",
                                 "Dlg_SaveEasySet",
                                 "Dlg_EditEasySet",
                                 "Dlg_EasySetOpt",
                                 "Property_1",
                                 "Dlg_UserPaper",
                                 "Dlg_UserSetting",
                                 "StoreJob",
                                 "Property_2",
                                 "Dlg_SetNupStyle",
                                 "Nup",
                                 "NupStyle",
                                 "DoubleSides",
                                 "BindingEdge",
                                 "Property_3",
                                 "FrontCover",
                                 "FCoverTray",
                                 "BackCover",
                                 "BCoverTray",
                                 "OHP_Interleave",
                                 "OHPIntTray",
                                 "Property_5",
                                 "Dlg_Watermark",
                                 "WM_Font",
                                 "WM_Style",
                                 "WM_Color",
                                 "WM_Box",
                                 "WaterMark",
                                 "Property_6",
                                 "Dlg_FontSetting",
                                 "FontDownload",
                                 "Property_7",
                                 "Property_10",
                                 "DeviceOption",
                                 "OpMemory",
                                 "OpHDD",
                                 "OpDuplex",
                                 "OpPunchHole",
                                 "PrnModel",
                                 "OpInTray",
                                 "OpOutTray",
                                 "OpPunchKit",
                                 "OpMailBinKit",
                                 "OpSaddleKit",
                                 "Property_11",
                                 "ChgMessageStr",
                                 "CstMessageStr",
                                 "ToolChipStr",
                                 "HintStr",
                                 "MessageStr",
                                 "ViewTipsStr",
                                 "Paper_Width",
                                 "Paper_Length",
                                 "PaperType",
                                 "OutTray",
                                 "Fold",
                                 "OutPaperSize",
                                 "Staple",
                                 "Punch",
                                 "Dlg_SecSetting",
                                 "Dlg_BoxSetting",
                                 "Exposure",
                                 "Dlg_QualityAdjust",
                                 "ColorMatch",
                                 "PureBlack",
                                 "Screen",
                                 "Smoothing",
                                 "Graphic",
                                 "Resolution",
                                 "Text_RGBProf",
                                 "Img_RGBProf",
                                 "Graph_RGBProf",
                                 "SimulationProf",
                                 "DestinationProf",
                                 "BindShift_Front",
                                 "BindShift_Back",
                                 "ImgShift_FrontH",
                                 "ImgShift_FrontV",
                                 "ImgShift_BackH",
                                 "ImgShift_BackV"};
    // A zero offset means the named section is missing.
    for (const char* name : names)
        EXPECT_NE(Section(name), 0u) << name;
}

// Each text table spec fixes the count and order of its section's keywords. ASSERT stops the test
// at the first section whose count differs, because the row-by-row loop would index past the
// shorter side.
TEST_F(T610DataTest, TextSectionsFillTheirTablesRowForRow) {
    for (const qd::TextTableSpec& table : qd::TextTableSpecs()) {
        std::vector<Item> texts = Texts(table.section);
        ASSERT_EQ(texts.size(), table.rows.size()) << table.section;
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].keyword, table.rows[i].keyword) << table.section << " row " << i;
            EXPECT_FALSE(texts[i].text.empty()) << table.section << " row " << i;
            EXPECT_LE(texts[i].text.size(), qd::kTextRowChars) << table.rows[i].keyword;
        }
    }
    // A page title reaches the sheet through a buffer of 31 characters.
    for (const char* page : qd::kPageTitleSections)
        EXPECT_LE(Texts(page).at(0).text.size(), 31u) << page;
}

// Every option text must fit kOptionNameChars. Tables marked namesByPosition are matched by
// keyword order. The others are matched by id, keyed by keyword, so order does not matter there
// and the file may hold extra items.
TEST_F(T610DataTest, OptionSectionsAgreeWithTheBuiltInRows) {
    for (const qd::OptionTableSpec& table : qd::OptionTableSpecs()) {
        std::vector<Item> texts = Texts(table.section);
        for (const Item& text : texts)
            EXPECT_LE(text.text.size(), qd::kOptionNameChars)
                << table.section << " " << text.keyword;
        if (table.namesByPosition) {
            ASSERT_EQ(texts.size(), table.rows.size()) << table.section;
            for (size_t i = 0; i < texts.size(); ++i)
                EXPECT_EQ(texts[i].keyword, table.rows[i].keyword) << table.section << " row " << i;
            continue;
        }
        // Any section whose name contains PaperSize, such as OutPaperSize, uses the paper item
        // layout for its id.
        bool papers = std::string(table.section).find("PaperSize") != std::string::npos;
        size_t idOffset = papers ? offsetof(qd::CapPaperItem, id) : offsetof(qd::CapOptionItem, id);
        std::map<std::string, int32_t> ids;
        for (const Item& item : Items(table.section))
            ids[item.keyword] = IdOf(item, idOffset);
        for (const qd::OptionRowSpec& row : table.rows) {
            ASSERT_TRUE(ids.count(row.keyword)) << table.section << " lacks " << row.keyword;
            // The id stored in the file must equal the built-in row's id for that keyword.
            EXPECT_EQ(ids[row.keyword], row.id) << table.section << " " << row.keyword;
        }
    }
}

TEST_F(T610DataTest, ItemCountsFitTheirTables) {
    // Tables given by a row count allow one item fewer than their rows; the others use their room
    // constant as is.
    const std::pair<const char*, size_t> rooms[] = {{"PaperSize", kPaperTableRows - 1},
                                                    {"InTray", kTrayTableRows - 1},
                                                    {"DeviceOption", kDeviceOptionTableRows - 1},
                                                    {"OpMemory", kMemoryOptionRoom},
                                                    {"OpHDD", kEnablingOptionRoom},
                                                    {"OpDuplex", kEnablingOptionRoom},
                                                    {"WM_Font", kWatermarkFontRows - 1},
                                                    {"WaterMark", kWatermarkItems}};
    // Each listed section must have at least one item and no more than its room.
    for (auto [section, room] : rooms) {
        EXPECT_GT(Items(section).size(), 0u) << section;
        EXPECT_LE(Items(section).size(), room) << section;
    }
    // Watermark font names must also fit 31 characters.
    for (const Item& font : Texts("WM_Font"))
        EXPECT_LE(font.text.size(), 31u);
}

TEST_F(T610DataTest, EveryFeatureKeywordResolves) {
    // Each feature keyword must name a section or some text item.
    for (const qd::FeatureKeywords& row : qd::FeatureKeywordRows()) {
        EXPECT_TRUE(Knows(row.keyword)) << row.keyword;
        // Rows without an option section check only the feature keyword.
        if (!row.optionSection)
            continue;
        std::set<std::string> keywords;
        for (const Item& item : Items(row.optionSection))
            keywords.insert(item.keyword);
        // Each option the row names must be an item keyword of its option section.
        for (const char* option : row.options)
            EXPECT_TRUE(keywords.count(option)) << row.keyword << " " << option;
    }
}

TEST_F(T610DataTest, RangesAndDefaultsAreTheDevicesOwn) {
    // Copies, paper width and paper length must have exactly these minimum, maximum and default
    // values.
    qd::CapRangeBlock copies = Range("Copies");
    EXPECT_EQ(std::vector<int32_t>({copies.minimum, copies.maximum, copies.defaultValue}),
              std::vector<int32_t>({1, 9999, 1}));
    qd::CapRangeBlock width = Range("Paper_Width");
    EXPECT_EQ(std::vector<int32_t>({width.minimum, width.maximum, width.defaultValue}),
              std::vector<int32_t>({900, 3110, 2100}));
    qd::CapRangeBlock length = Range("Paper_Length");
    EXPECT_EQ(std::vector<int32_t>({length.minimum, length.maximum, length.defaultValue}),
              std::vector<int32_t>({1400, 12000, 2970}));
    for (const char* shift : {"BindShift_Front", "BindShift_Back", "ImgShift_FrontH",
                              "ImgShift_FrontV", "ImgShift_BackH", "ImgShift_BackV"}) {
        qd::CapRangeBlock range = Range(shift);
        // Each shift range must reach zero or below, default to zero, and reach above zero.
        EXPECT_TRUE(range.minimum <= 0 && range.defaultValue == 0 && range.maximum > 0) << shift;
    }
    // The built-in watermarks follow the no-watermark entry, in their order.
    std::vector<std::u16string> names;
    // Watermark items must keep this order, with the <None> entry first.
    for (const Item& item : Items("WaterMark"))
        names.push_back(item.text);
    EXPECT_THAT(names, ::testing::ElementsAre(u"<None>", u"CONFIDENTIAL", u"TOP SECRET", u"COPY",
                                              u"DO NOT COPY", u"DRAFT", u"FINAL"));
}

// The file's defaults are those of a freshly defaulted settings record, so a record that
// the capability file patched equals one that it did not.
TEST_F(T610DataTest, DefaultsAreThoseOfTheSettingsRecord) {
    // Each pair gives a section and the keyword of the item it must default to.
    const std::pair<const char*, const char*> defaults[] = {{"PaperSize", "A4"},
                                                            {"OutPaperSize", "UsePaperSize"},
                                                            {"InTray", "InTrayAuto"},
                                                            {"Collate", "CollateON"},
                                                            {"PaperType", "Plain"},
                                                            {"OutTray", "OutTrayAuto"},
                                                            {"Fold", "FoldOFF"},
                                                            {"WaterMark", "WM_None"},
                                                            {"Resolution", "600dpi_4bit"},
                                                            {"Text_RGBProf", "Prof_sRGB"},
                                                            {"Img_RGBProf", "Prof_sRGB"},
                                                            {"Graph_RGBProf", "Prof_sRGB"},
                                                            {"WM_Font", "Arial"},
                                                            {"OpMemory", "0MB"},
                                                            {"OpHDD", "DisOpHDD"},
                                                            {"OpDuplex", "EnaOpDuplex"},
                                                            {"OpPunchHole", "OpPunchHole4"}};
    for (auto [section, keyword] : defaults) {
        qd::CapOptionBlock block;
        ASSERT_TRUE(qd::ReadCapOptionBlock(image_, Section(section), &block)) << section;
        uint32_t offset = 0;
        // The block's defaultItem locates a word holding the offset of the default item's keyword,
        // which is then compared by name.
        ASSERT_TRUE(qd::ReadCapU32(image_, block.defaultItem, &offset)) << section;
        EXPECT_TRUE(qd::CapKeywordEquals(image_, offset, keyword)) << section;
    }
    // The second text profile is profile 1, "sRGB", as in the record.
    EXPECT_EQ(Texts("Text_RGBProf").at(1).text, u"sRGB");
}

TEST_F(T610DataTest, MessagesCoverEveryNumberInUse) {
    // The tips set is 1–6, 60–62, 20–24, 30–34, 71–75, 81–85, 40–42 and 90–93. General messages
    // are 0–21.
    std::set<uint32_t> tips = {1, 2, 3, 4, 5, 6, 60, 61, 62};
    for (uint32_t first : {20u, 30u, 71u, 81u})
        for (uint32_t n = first; n < first + 5; ++n)
            tips.insert(n);
    for (uint32_t n : {40u, 41u, 42u, 90u, 91u, 92u, 93u})
        tips.insert(n);
    std::set<uint32_t> general;
    for (uint32_t n = 0; n <= 21; ++n)
        general.insert(n);
    const std::map<std::string, std::set<uint32_t>> used = {
        {"MessageStr", general}, {"ViewTipsStr", tips},  {"HintStr", {0, 1, 2}},
        {"CstMessageStr", {0}},  {"ChgMessageStr", {0}}, {"ToolChipStr", {0}}};
    // used.at throws if a message table is missing from the map, which fails the test.
    for (const qd::MessageTableSpec& table : qd::kMessageTables) {
        std::map<uint32_t, std::u16string> messages = Messages(table.section);
        for (uint32_t n : used.at(table.section))
            EXPECT_TRUE(messages.count(n)) << table.section << " lacks " << n;
        for (const auto& [n, text] : messages) {
            // Each number must be below the table's slot count, so it has a slot to land in.
            EXPECT_LT(n, table.slots) << table.section;
            EXPECT_FALSE(text.empty()) << table.section << " " << n;
            EXPECT_LE(text.size(), qd::kMessageChars) << table.section << " " << n;
            // Only the two watermark tips are formats, filled with one name.
            bool format = table.section == std::string("ViewTipsStr") && (n == 61 || n == 62);
            size_t percent = text.find(u'%');
            EXPECT_EQ(percent != std::u16string::npos, format) << table.section << " " << n;
            if (format) {
                EXPECT_EQ(text.find(u"%s"), percent);
                EXPECT_EQ(text.find(u'%', percent + 1), std::u16string::npos);
            }
        }
    }
}

TEST_F(T610DataTest, TheRuleFileNamesOnlyMessagesTheFileHas) {
    // vpdc refuses a rule file whose messages or keywords do not resolve; the built file
    // exists, so the T610 rule set passed those checks. Its size shows that it has rules.
    std::vector<unsigned char> rules = vpdc::ReadWholeFile(qdtest::DriverDir() + "/QDCSDATA.VPD");
    // The first four bytes are read as a native-order unsigned count. The size check guards the
    // read.
    uint32_t count = 0;
    ASSERT_GE(rules.size(), 4u);
    memcpy(&count, rules.data(), 4);
    // More than 30 shows the rule set is not empty or cut short.
    EXPECT_GT(count, 30u);
}

} // namespace
