// vpdc against the readers of the capability file: a source holding anything that a reader
// would cut or drop is refused with its section, item and reason, unless only the format is
// to be checked (fixtures that show the readers' own bounds); a source filled up to what the
// readers keep compiles.
#include <source_error.h>
#include <vpdc.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using nlohmann::json;

// A section object of the source: its name and its array of items.
json Section(const std::string& name, json items) {
    return {{"name", name}, {"items", std::move(items)}};
}

// `count` text items keyword0, keyword1, ..., each with a text of `chars` characters.
json Texts(const std::string& keyword, size_t count, size_t chars = 4) {
    json items = json::array();
    for (size_t i = 0; i < count; ++i)
        items.push_back(
            {{"keyword", keyword + std::to_string(i)}, {"text", std::string(chars, 'x')}});
    return items;
}

// The same as option items, each with the id.
json Options(const std::string& keyword, size_t count, int id = 1) {
    // Option items are the text items with the same id added to every one.
    json items = Texts(keyword, count);
    for (json& item : items)
        item["id"] = id;
    return items;
}

json Papers(size_t count, int width = 2100) {
    // Paper items carry id 9, a size of {width, 2970} and four margins of 43; the default width of
    // 2100 fits a 16-bit field.
    json items = Options("P", count, 9);
    for (json& item : items) {
        item["size"] = {width, 2970};
        item["margins"] = {43, 43, 43, 43};
    }
    return items;
}

// One watermark item whose name, text and font have the given lengths, so each length can be
// pushed one past its bound in turn.
json Watermark(size_t nameChars, size_t textChars, size_t fontChars) {
    return {{"keyword", "WM_A"},
            {"name", std::string(nameChars, 'n')},
            {"text", std::string(textChars, 't')},
            {"font", std::string(fontChars, 'f')},
            {"style", "bold"},
            {"size", 48},
            {"color", {255, 0, 0}},
            {"angle", 0},
            {"position", {0, 0}},
            {"frame", "none"}};
}

json Watermarks(size_t count) {
    json items = json::array();
    for (size_t i = 0; i < count; ++i) {
        items.push_back(Watermark(4, 4, 4));
        // Every watermark gets its own keyword, WM_0, WM_1, ..., so only the count of items is at
        // stake.
        items.back()["keyword"] = "WM_" + std::to_string(i);
    }
    return items;
}

// One resolution item whose keyword carries a number before "bit", which the compiler checks
// against a 16-bit field, as the "600dpi_40000bit" refusal shows.
json Resolution(const std::string& keyword) {
    return json::array(
        {{{"keyword", keyword}, {"text", "600 dpi"}, {"dpi", {600, 600}}, {"extra", 0}}});
}

json Message(const std::string& keyword) {
    return {{"keyword", keyword}, {"text", "a message"}};
}

// The source text is the JSON object {"sections": [...]} serialized with nlohmann::json.
std::string Source(const std::vector<json>& sections) {
    return json{{"sections", sections}}.dump();
}

// `count` sections A0, A1, ... without items.
std::string ManySections(size_t count) {
    std::vector<json> sections;
    for (size_t i = 0; i < count; ++i)
        sections.push_back({{"name", "A" + std::to_string(i)}});
    return Source(sections);
}

// One refused source: what it exceeds, the source text, and the exact message expected after the
// file-name prefix.
struct LimitRefusal {
    const char* what;
    std::string source;
    std::string message; // after "src.json: "
};

std::vector<LimitRefusal> Refusals() {
    json title = Texts("Prop", 2);
    // In a Property_ section the first item is a page title (31 characters) and later items are
    // rows (40), as the messages for items[0] and items[1] show.
    title[0]["text"] = std::string(60, 'T');
    json row = Texts("Prop", 2);
    row[1]["text"] = std::string(41, 'R');
    // An id of 257 passes for PaperType, so only the 32-character text is refused here; for
    // Collate, 256 is already outside its 0..255 field.
    json medium = Options("Media", 2, 257);
    medium[1]["text"] = std::string(32, 'M');
    json tray = Options("Tray", 2, 257);
    tray[1]["id"] = 70000;
    json collate = Options("Collate", 1, 256);
    json margin = Papers(1);
    margin[0]["margins"][3] = 40000;
    // The third profile's text is one character past the 30 of a colour profile name.
    json profiles = Texts("Prof", 3);
    profiles[2]["text"] = std::string(31, 'p');
    // Each case goes one past a single bound. The message cases show that the number is read from
    // the keyword's digits, so "Tip03" clashes with "Tip3", and that "hintstr" is matched to
    // HintStr, whose 102 slots end at 101.
    return {
        {"a page title", Source({Section("Property_1", title)}),
         "sections[0] \"Property_1\".items[0].text: 60 characters, more than the 31 of a page "
         "title"},
        {"a text-table row", Source({Section("Property_1", row)}),
         "sections[0] \"Property_1\".items[1].text: 41 characters, more than the 40 of a "
         "text-table row"},
        {"a message number past the slots",
         Source({Section("MessageStr", json::array({Message("Caption"), Message("Msg500")}))}),
         "sections[0] \"MessageStr\".items[1].keyword: \"Msg500\" numbers a message past the 42 "
         "slots of MessageStr (0 to 41)"},
        {"a message section named in another case",
         Source({Section("hintstr", json::array({Message("Hint102")}))}),
         "sections[0] \"hintstr\".items[0].keyword: \"Hint102\" numbers a message past the 102 "
         "slots of HintStr (0 to 101)"},
        {"a message number given twice",
         Source({Section("ToolChipStr",
                         json::array({Message("Tip3"), Message("T4"), Message("Tip03")}))}),
         "sections[0] \"ToolChipStr\".items[2].keyword: \"Tip03\" numbers message 3 again, as "
         "items[0] does; a reader keeps one text of a number"},
        {"more trays than the tray table holds", Source({Section("InTray", Options("T", 9))}),
         "sections[0] \"InTray\".items[7]: InTray holds at most 7 items; its readers drop the "
         "rest"},
        {"more papers than the paper table holds", Source({Section("PaperSize", Papers(38))}),
         "sections[0] \"PaperSize\".items[37]: PaperSize holds at most 37 items; its readers "
         "drop the rest"},
        {"more names than the table has rows", Source({Section("DoubleSides", Texts("D", 3))}),
         "sections[0] \"DoubleSides\".items[2]: DoubleSides holds at most 2 items; its readers "
         "drop the rest"},
        {"more texts than the dialog has rows", Source({Section("Dlg_SecSetting", Texts("S", 4))}),
         "sections[0] \"Dlg_SecSetting\".items[3]: Dlg_SecSetting holds at most 3 items; its "
         "readers drop the rest"},
        {"more watermarks than are read", Source({Section("WaterMark", Watermarks(21))}),
         "sections[0] \"WaterMark\".items[20]: WaterMark holds at most 20 items; its readers "
         "drop the rest"},
        {"an option name", Source({Section("PaperType", medium)}),
         "sections[0] \"PaperType\".items[1].text: 32 characters, more than the 31 of an option "
         "name"},
        {"a watermark text", Source({Section("WaterMark", json::array({Watermark(31, 32, 31)}))}),
         "sections[0] \"WaterMark\".items[0].text: 32 characters, more than the 31 of a "
         "watermark text"},
        {"a watermark name", Source({Section("WaterMark", json::array({Watermark(32, 31, 31)}))}),
         "sections[0] \"WaterMark\".items[0].name: 32 characters, more than the 31 of a "
         "watermark name"},
        {"a colour profile name", Source({Section("Img_RGBProf", profiles)}),
         "sections[0] \"Img_RGBProf\".items[2].text: 31 characters, more than the 30 of a colour "
         "profile name"},
        {"a tray id past 16 bits", Source({Section("InTray", tray)}),
         "sections[0] \"InTray\".items[1].id: 70000 does not fit the settings record's field of "
         "-32768..32767"},
        {"a collation id past 8 bits", Source({Section("Collate", collate)}),
         "sections[0] \"Collate\".items[0].id: 256 does not fit the settings record's field of "
         "0..255"},
        {"a paper width past 16 bits", Source({Section("PaperSize", Papers(1, 40000))}),
         "sections[0] \"PaperSize\".items[0].size[0]: 40000 does not fit the settings record's "
         "field of -32768..32767"},
        {"a paper margin past 16 bits", Source({Section("PaperSize", margin)}),
         "sections[0] \"PaperSize\".items[0].margins[3]: 40000 does not fit the settings "
         "record's field of -32768..32767"},
        {"a colour depth past 16 bits",
         Source({Section("Resolution", Resolution("600dpi_40000bit"))}),
         "sections[0] \"Resolution\".items[0].keyword: names 40000, which does not fit the "
         "settings record's field of -32768..32767"},
        {"a section behind the end of the chain",
         Source({{{"name", "A"}, {"ends_chain", true}}, {{"name", "B"}}}),
         "sections[1]: lies behind the end of the section chain, where no reader finds it"},
        {"more sections than a reader visits", ManySections(501),
         "sections[500]: readers visit at most 500 sections"},
    };
}

// Every source must be refused with its exact message, and the same source must compile with
// FormatOnly, so each refusal comes from a reader-limit check and not from the source's format.
TEST(ReaderLimitsTest, WhatAReaderWouldCutOrDropIsRefused) {
    for (const LimitRefusal& refusal : Refusals()) {
        SCOPED_TRACE(refusal.what);
        try {
            vpdc::CompileCapSource("src.json", refusal.source);
            ADD_FAILURE() << "accepted";
        } catch (const vpdc::SourceError& e) {
            EXPECT_EQ(std::string(e.what()), "src.json: " + refusal.message);
        }
        EXPECT_NO_THROW(
            vpdc::CompileCapSource("src.json", refusal.source, vpdc::CapChecks::FormatOnly));
    }
}

// Each value sits exactly at its bound: a 31-character title and 40-character rows, Msg41 as the
// last of 42 slots, 7 trays with ids -32768 and 32767, collation ids 0 and 255, 37 papers 32767
// wide, 20 watermarks and a colour depth of 32767.
TEST(ReaderLimitsTest, ASourceFilledToTheReadersLimitsCompiles) {
    json title = Texts("Prop", 19, 40);
    title[0]["text"] = std::string(31, 'T');
    json messages = json::array({Message("Caption"), Message("Msg41")});
    json tray = Options("T", 7, -32768);
    tray[6]["id"] = 32767;
    tray[6]["text"] = std::string(31, 'N');
    json collate = Options("Collate", 2, 0);
    collate[1]["id"] = 255;
    // The "Unread" section compiles with 600 items of 400 characters each, so the item counts and
    // text lengths are not bounded for that section.
    std::vector<json> sections = {
        Section("Property_1", title),
        Section("Property_0", Texts("Row", 16, 40)),
        Section("MessageStr", messages),
        Section("ViewTipsStr",
                json::array({{{"keyword", "Tip99"}, {"text", std::string(319, 'v')}}})),
        Section("InTray", tray),
        Section("Collate", collate),
        Section("PaperSize", Papers(37, 32767)),
        Section("WaterMark", Watermarks(20)),
        Section("WM_Font", Texts("F", 32, 31)),
        Section("Text_RGBProf", Texts("Prof", 4, 30)),
        Section("Resolution", Resolution("600dpi_32767bit")),
        Section("Unread", Texts("U", 600, 400)),
    };
    // Padding from the 12 sections above up to 499, then "Last" ending the chain, gives exactly
    // 500 sections; the 501-section case in Refusals is refused at sections[500].
    for (size_t i = sections.size(); i < 499; ++i)
        sections.push_back({{"name", "S" + std::to_string(i)}});
    sections.push_back({{"name", "Last"}, {"ends_chain", true}});
    EXPECT_NO_THROW(vpdc::CompileCapSource("src.json", Source(sections)));
}

} // namespace
