// The status hints of the pages' help line: which hint texts apply now, and which pages and
// dialogs have one. The constraint engine sets them at every check; the pages read them when
// they fill their status line.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr size_t kStatusHintPages = 8;

struct StatusHint {
    int32_t message; // in the HintStr table; 0 ends the table
    int32_t pages[kStatusHintPages];
    int32_t active;
};

struct PageHintFlag {
    int32_t page; // a page or dialog template id; 0 ends the table
    int32_t flag;
};

extern StatusHint StatusHints[3];
extern PageHintFlag PageHintFlags[39];

// The flag of a page or dialog; nullptr for an id without one.
PageHintFlag* FindPageHintFlag(int32_t page);
void ClearPageHintFlags();
// Every hint inactive and every flag clear, as at attach.
void ResetStatusHints();
