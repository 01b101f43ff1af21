/*
 * Finds rows of the feature table by a page's control or by a rule keyword, and turns a rule's
 * option keyword into an option-list index and then into the value the feature's field stores. Row
 * scans walk FeatureTable until the end row with an empty keyword. ResolveRuleOption combines the
 * two option steps, so callers get OptionIndexFromKeyword's index and OptionIdFromIndex's value
 * with flags that tell an empty, unlisted or unvalued option apart.
 */
#include "feature_lookup.h"

#include "hint_helpers.h"
#include "option_values.h"

namespace {

// Only a radio group's buttons or a row's first control count. For example, a row with controls
// {1000, 1001} matches 1000 but not 1001.
bool ListsControl(const FeatureRow& row, int32_t control) {
    if (row.controlKind != qd::FeatureControl::RadioGroup)
        return row.controls[0] == control;
    for (const RadioOption& button : row.table.radio)
        if (button.control == control)
            return true;
    return false;
}

bool StandsOn(const FeatureRow& row, int32_t page) {
    for (int32_t slot : row.pages)
        if (slot == page)
            return true;
    return false;
}

} // namespace

// Each UTF-16 unit is compared with the keyword's byte widened as unsigned. The first shared zero
// ends a match, so the ASCII keyword is read no further than the rule keyword.
bool RuleKeywordIs(const char16_t* ruleKeyword, const char* keyword) {
    for (size_t i = 0; i < qd::kRuleKeywordChars; ++i) {
        if (ruleKeyword[i] != static_cast<unsigned char>(keyword[i]))
            return false;
        if (ruleKeyword[i] == 0)
            return true;
    }
    return true;
}

bool RuleKeywordEmpty(const char16_t* ruleKeyword) {
    return ruleKeyword[0] == 0;
}

uint32_t FindFeatureByControl(HWND page, int32_t control) {
    // The page's dialog identifier is what the rows' page slots hold, so that is what StandsOn
    // compares.
    int32_t id = static_cast<int32_t>(GetWindowLongPtrW(page, GWLP_ID));
    for (uint32_t i = 0; FeatureTable[i].keyword[0]; ++i)
        if (ListsControl(FeatureTable[i], control) && StandsOn(FeatureTable[i], id))
            return i;
    return kNoFeatureRow;
}

uint32_t FindFeatureByKeyword(const char16_t* keyword) {
    for (uint32_t i = 0; FeatureTable[i].keyword[0]; ++i)
        if (RuleKeywordIs(keyword, FeatureTable[i].keyword))
            return i;
    return kNoFeatureRow;
}

int32_t OptionIndexFromKeyword(const char16_t (&option)[qd::kRuleKeywordChars],
                               const FeatureRow& row) {
    // The empty check comes first, so an empty text gives kOptionEmpty even for a number edit.
    if (RuleKeywordEmpty(option))
        return kOptionEmpty;
    // A number edit has no option list; the parsed number takes the place of an index.
    if (row.controlKind == qd::FeatureControl::NumberEdit)
        return ParseRuleNumber(option);
    for (size_t i = 0; i < row.options.size(); ++i)
        if (RuleKeywordIs(option, row.options[i].keyword))
            return static_cast<int32_t>(i);
    return kOptionNotListed;
}

int32_t OptionIdFromIndex(const FeatureRow& row, int32_t index) {
    if (row.controlKind == qd::FeatureControl::NumberEdit)
        return index;
    // kOptionEmpty (0xFFFD) is positive and would otherwise fall into the range check below as
    // kValueNotInTable; checking it first keeps the two cases apart.
    if (index == kOptionEmpty)
        return kValueOfEmptyOption;
    if (index < 0 || static_cast<size_t>(index) >= row.options.size())
        return kValueNotInTable;
    int32_t value;
    // The list gives the keyword, and the row's option table turns it into the stored value.
    if (!FindOptionValue(row.table, row.options[index].keyword, &value))
        return kValueNotInTable;
    return value;
}

RuleOption ResolveRuleOption(const char16_t (&option)[qd::kRuleKeywordChars], const FeatureRow& row,
                             int32_t index) {
    RuleOption resolved{};
    bool number = row.controlKind == qd::FeatureControl::NumberEdit;
    resolved.empty = RuleKeywordEmpty(option);
    resolved.index = index;
    // An empty keyword still counts as listed, because its index is kOptionEmpty, not
    // kOptionNotListed.
    resolved.listed = number || resolved.index != kOptionNotListed;
    resolved.value = OptionIdFromIndex(row, resolved.index);
    // For a number edit whose text reads 5, the index is 5, the value is 5 and the option is
    // valued. An empty keyword gets index kOptionEmpty, value kValueOfEmptyOption and is never
    // valued.
    resolved.valued =
        resolved.listed && !resolved.empty && (number || resolved.value != kValueNotInTable);
    return resolved;
}
