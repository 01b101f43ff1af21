// The page titles that QDUIPROC hands to the user-interface plug-in.
#pragma once

#include <cstdint>

namespace qd {

// Characters of the title buffer the plug-in passes, the terminator included.
constexpr uint32_t kPageTitleChars = 32;

// The capability-file sections whose first text is the title of a property page.
inline constexpr const char* kPageTitleSections[] = {
    "Property_1", "Property_2", "Property_3",  "Property_5",
    "Property_6", "Property_7", "Property_10", "Property_11",
};

} // namespace qd
