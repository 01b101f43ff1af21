/*
 * Holds the status hint table and the page flag table, both rebuilt from constant templates by
 * ResetStatusHints. FindPageHintFlag walks the flags until it reaches the entry whose page is
 * zero.
 */
#include "status_hints.h"

#include <iterator>

StatusHint StatusHints[3];
PageHintFlag PageHintFlags[39];

namespace {

constexpr StatusHint kStatusHints[3] = {
    {1, {100}, 0},
    {2, {100}, 0},
    {},
};

constexpr int32_t kHintPages[] = {100, 101, 104, 105, 102, 106, 103, 108, 151, 160, 158, 159, 135,
                                  112, 154, 156, 132, 127, 166, 152, 163, 161, 162, 164, 109, 107,
                                  155, 136, 130, 129, 153, 128, 117, 150, 134, 113, 172, 171};
// Keeps the flag table one entry longer than the page list, which leaves room for the ending
// entry.
static_assert(std::size(kHintPages) + 1 == std::size(PageHintFlags));

} // namespace

PageHintFlag* FindPageHintFlag(int32_t page) {
    for (PageHintFlag* entry = PageHintFlags; entry->page; ++entry)
        if (entry->page == page)
            return entry;
    return nullptr;
}

void ClearPageHintFlags() {
    // Clears only the flags and keeps the page ids, so FindPageHintFlag still finds each page.
    for (PageHintFlag& entry : PageHintFlags)
        entry.flag = 0;
}

void ResetStatusHints() {
    for (size_t i = 0; i < std::size(StatusHints); ++i)
        StatusHints[i] = kStatusHints[i];
    for (size_t i = 0; i < std::size(kHintPages); ++i)
        PageHintFlags[i] = PageHintFlag{kHintPages[i], 0};
    PageHintFlags[std::size(kHintPages)] = PageHintFlag{};
}
