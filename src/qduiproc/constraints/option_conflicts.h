// Whether the constraint engine marked an option of a feature as conflicting, as the option
// lists show it beside the option.
#pragma once

#include <cstdint>

// The icon of the last entry of the feature's option list with the keyword (at most 32 bytes,
// terminator included) that is marked as conflicting; 0 when none is or the feature is not in
// the table.
int32_t ConflictIconOf(const char* feature, const char* option);
