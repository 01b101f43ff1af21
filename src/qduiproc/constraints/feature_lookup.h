// Lookups in the feature table: a row by its control or by a rule's keyword, an option's
// index in a row's option list, and the value that an option stands for.
#pragma once

#include "feature_table.h"

#include <common/constraint_format.h>

#include <windows.h>

// Whether a rule keyword (UTF-16, at most 32 characters, ending at its first zero) equals an
// ASCII keyword; compared case-sensitively.
bool RuleKeywordIs(const char16_t* ruleKeyword, const char* keyword);
bool RuleKeywordEmpty(const char16_t* ruleKeyword);

// The first row whose own control (for a radio group: one of its buttons) is the control and
// that stands on the page: the window's identifier is one of the row's page slots, the empty
// ones included. kNoFeatureRow when none.
uint32_t FindFeatureByControl(HWND page, int32_t control);
// The first row with the keyword; kNoFeatureRow when none.
uint32_t FindFeatureByKeyword(const char16_t* keyword);

// The index of the option in the row's option list: kOptionEmpty for an empty keyword,
// kOptionNotListed when the list lacks it; for a number edit the number the text gives.
int32_t OptionIndexFromKeyword(const char16_t (&option)[qd::kRuleKeywordChars],
                               const FeatureRow& row);
// The value that the option at the index stands for: for a number edit the index itself; for
// other rows kValueOfEmptyOption for kOptionEmpty, and kValueNotInTable when the index is
// outside the option list or the option table lacks its keyword.
int32_t OptionIdFromIndex(const FeatureRow& row, int32_t index);

// A rule's option keyword for a row, whose place in the row's option list is `index` (as
// OptionIndexFromKeyword gives it). A number edit takes any number, so only the lookups of
// option lists can fail.
struct RuleOption {
    bool empty;    // the keyword is empty
    bool listed;   // a number, or a keyword of the row's option list
    bool valued;   // listed, not empty, and with a value in the row's option table
    int32_t index; // as OptionIndexFromKeyword gives it
    int32_t value; // as OptionIdFromIndex gives it
};
RuleOption ResolveRuleOption(const char16_t (&option)[qd::kRuleKeywordChars], const FeatureRow& row,
                             int32_t index);
