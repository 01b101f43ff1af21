// Small capability sources for the loader tests, built as JSON for the data compiler.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace qdtest {

using nlohmann::json;

// An empty defaultKeyword adds no "default" key, so a section can be built with no default at all.
inline json Section(const std::string& name, json items, const std::string& defaultKeyword = "") {
    json section = {{"name", name}, {"items", std::move(items)}};
    if (!defaultKeyword.empty())
        section["default"] = defaultKeyword;
    return section;
}

// Braced items always form an array (a single braced json would be taken as itself).
inline json Section(const std::string& name, std::initializer_list<json> items,
                    const std::string& defaultKeyword = "") {
    // Copies each braced item into an explicit array.
    json array = json::array();
    for (const json& item : items)
        array.push_back(item);
    return Section(name, array, defaultKeyword);
}

// A range section has minimum, maximum and default values in place of items.
inline json RangeSection(const std::string& name, int minimum, int maximum, int defaultValue) {
    return {{"name", name}, {"min", minimum}, {"max", maximum}, {"default", defaultValue}};
}

inline json TextItem(const std::string& keyword, const std::string& text) {
    return {{"keyword", keyword}, {"text", text}};
}

// The text is the keyword plus " text". present defaults to 1; passing 0 marks an option that is
// not present.
inline json OptionItem(const std::string& keyword, int id, int present = 1) {
    return {{"keyword", keyword}, {"text", keyword + " text"}, {"id", id}, {"present", present}};
}

// The four margins rise from margin by one each, so a test can tell them apart. The default margin
// is 43.
inline json PaperItem(const std::string& keyword, int id, int width, int length, int margin = 43) {
    return {{"keyword", keyword},
            {"text", keyword + " paper"},
            {"id", id},
            {"size", {width, length}},
            {"margins", {margin, margin + 1, margin + 2, margin + 3}}};
}

// Every watermark gets the same font, style, size, color, angle, position and frame. Only the
// keyword and the name differ, and the text is the name plus " text".
inline json WatermarkItem(const std::string& keyword, const std::string& name) {
    return {{"keyword", keyword},   {"name", name},    {"text", name + " text"},
            {"font", "Arial"},      {"style", "bold"}, {"size", 60},
            {"color", {0, 0, 255}}, {"angle", 30},     {"position", {-10, 20}},
            {"frame", "circle"}};
}

// `count` option items keyword0, keyword1, ... with ids 0, 1, ...
inline json NumberedOptions(const std::string& keyword, int count) {
    // The id equals the position, so the default's id also gives its place.
    json items = json::array();
    for (int i = 0; i < count; ++i)
        items.push_back(OptionItem(keyword + std::to_string(i), i));
    return items;
}

// The texts are "text 0", "text 1" and so on, in keyword order.
inline json NumberedTexts(const std::string& keyword, int count) {
    json items = json::array();
    for (int i = 0; i < count; ++i)
        items.push_back(TextItem(keyword + std::to_string(i), "text " + std::to_string(i)));
    return items;
}

} // namespace qdtest
