// Where the keywords of the rules point in the feature table, looked up at most once in a
// check: the rows and their option lists stay as they are, while one check asks for the same
// keywords many times over. The option values are not kept: the option tables follow the
// records bound for each check.
#pragma once

#include "feature_table.h"

#include "settings/checked_size.h"
#include "settings/constraint_table.h"

// A feature keyword's row and the place of an option keyword in that row's option list.
struct KeywordPlace {
    uint32_t row;   // kNoFeatureRow when no row has the feature keyword
    int32_t option; // as OptionIndexFromKeyword gives it; 0 without a row
};

// Looks the keywords up in the feature table.
KeywordPlace FindKeywordPlace(const char16_t* feature,
                              const char16_t (&option)[qd::kRuleKeywordChars]);

// The places of the conditions and targets of the loaded rules, each found on first use.
class RuleLookups {
public:
    // FALSE when the room for the loaded rules cannot be allocated.
    bool Allocate();
    // The place of a condition of a loaded rule; one from elsewhere is looked up each time.
    KeywordPlace Condition(const qd::ConstraintCondition& condition);
    // The place of a loaded rule's target feature and option; the same for another rule.
    KeywordPlace Target(const ConstraintRule& rule);

private:
    static constexpr uint32_t kNotYet = 0xFFFFFFFF;

    ZeroedArray<KeywordPlace> conditions_;
    size_t conditionCount_ = 0;
    ZeroedArray<KeywordPlace> targets_;
    size_t ruleCount_ = 0;
};
