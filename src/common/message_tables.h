// The numbered message tables that the capability file fills: each text item of a message
// section goes to the slot numbered by the first digits of its keyword. Slot 0 of each
// table is the heading of a collection of messages; MessageStr slot 0 is the caption of
// every message box.
#pragma once

#include <cstdint>
#include <span>

namespace qd {

// Room of a message slot, without the terminator.
constexpr uint32_t kMessageChars = 319;

struct MessageTableSpec {
    const char* section;
    uint32_t slots;
};

inline constexpr MessageTableSpec kMessageTables[] = {
    {"CstMessageStr", 202}, // conflict messages
    {"ToolChipStr", 102},   // tooltips of restricted options
    {"ChgMessageStr", 202}, // automatic-change notices
    {"HintStr", 102},       // status-line hints
    {"MessageStr", 42},     // general messages
    {"ViewTipsStr", 100},   // tooltips of the summary panel
};

} // namespace qd
