// The content of a capability file as the compiler and the dump see it: sections in chain
// order, each with its item layout, its items, its default and, for ranges, its limits.
#pragma once

#include "common/cap_format.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vpdc {

struct CapItem {
    std::string keyword;
    std::u16string text; // the display text; a watermark's name
    // Option items; paper items use `id` too.
    int32_t id = 0;
    int16_t extra = 0;
    uint32_t present = 1;
    // Paper items, 0.1 mm and points.
    int32_t width = 0;
    int32_t length = 0;
    int32_t widthPoints = 0;
    int32_t lengthPoints = 0;
    std::array<int32_t, 4> margins{};
    // Resolution items (dots per inch) and watermark items (position -100..100).
    int32_t x = 0;
    int32_t y = 0;
    int32_t resolutionExtra = 0;
    // Watermark items.
    std::u16string watermarkText;
    std::u16string font;
    int16_t style = 1;
    uint16_t size = 0;
    uint32_t color = 0;
    int16_t angle = 0;
    uint16_t frame = 1;
};

struct CapSection {
    std::string name;
    qd::CapLayout layout = qd::CapLayout::Text;
    std::vector<CapItem> items;
    std::optional<std::string> defaultKeyword;
    // Range sections.
    int32_t minimum = 0;
    int32_t maximum = 0;
    int32_t defaultValue = 0;
    // The section's next offset is the end offset: the sections behind it are written but
    // no reader reaches them.
    bool endsChain = false;
};

struct CapModel {
    std::vector<CapSection> sections;
};

// The item layout that the readers expect of a section by its name; Text for the names no
// reader gives another layout.
qd::CapLayout KnownLayout(const std::string& sectionName);

} // namespace vpdc
