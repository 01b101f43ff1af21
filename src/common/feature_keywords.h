// The constrained features by keyword, in the order of the feature table: the kind of
// control that shows each, its option keywords in the order of its option list, and the
// capability-file section whose items carry those options (none for the check boxes, radio
// groups, number edits and buttons, whose values are built in). The rule compiler resolves
// every keyword of a rule here; the constraint engine's table takes its keywords from here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace qd {

enum class FeatureControl : int32_t {
    ComboBox = 1,
    ListBox = 2,
    RadioGroup = 3,
    NumberEdit = 4,
    CheckBox = 5,
    PushButton = 6,
};

struct FeatureKeywords {
    const char* keyword;
    FeatureControl control;
    const char* optionSection; // nullptr: the options are not in the capability file
    std::span<const char* const> options;
};

// The 64 rows. A keyword that two rows share resolves to the first of them.
std::span<const FeatureKeywords> FeatureKeywordRows();
// The options of all the rows together.
inline constexpr size_t kFeatureOptionCount = 262;
// The first row with the keyword (compared case-sensitively); nullptr when there is none.
const FeatureKeywords* FindFeatureKeywords(const char* keyword);

} // namespace qd
