// The page titles that QDUIPROC hands to the user-interface plug-in.
#pragma once

#include <cstdint>

namespace qd {

// Characters of the title buffer the plug-in passes, the terminator included.
constexpr uint32_t kPageTitleChars = 32;

} // namespace qd
