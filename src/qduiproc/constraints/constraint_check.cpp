/*
 * Provides the spans of rules that the constraint engine walks and finds where a rule's keywords
 * point in the feature table. The place functions use the check's lookup cache when it has one,
 * and otherwise search on every call. TargetRow and TargetOption build on TargetPlace, turning
 * kNoFeatureRow into a null row or an all-false option.
 */
#include "constraint_check.h"

#include "feature_lookup.h"

namespace {

bool EndsSweeps(int32_t kind) {
    // Kinds from kRuleSkipped to kRuleSkippedToo, inclusive, are swept; any kind below or above
    // that range ends the sweeps.
    return kind < qd::kRuleSkipped || kind > qd::kRuleSkippedToo;
}

} // namespace

std::span<const ConstraintRule> AllRules() {
    // When no rules are loaded, both spans are empty and every sweep does nothing.
    if (!Constraints.rules)
        return {};
    return std::span<const ConstraintRule>(Constraints.rules, Constraints.header.ruleCount);
}

std::span<const ConstraintRule> SweptRules() {
    std::span<const ConstraintRule> rules = AllRules();
    size_t count = 0;
    while (count < rules.size() && !EndsSweeps(rules[count].kind))
        ++count;
    return rules.first(count);
}

KeywordPlace ConditionPlace(const ConstraintCheck& check,
                            const qd::ConstraintCondition& condition) {
    // With the cache attached, each keyword is found at most once per check; without it, every
    // call searches again.
    if (check.lookups)
        return check.lookups->Condition(condition);
    return FindKeywordPlace(condition.feature, condition.option);
}

KeywordPlace TargetPlace(const ConstraintCheck& check, const ConstraintRule& rule) {
    if (check.lookups)
        return check.lookups->Target(rule);
    return FindKeywordPlace(rule.targetFeature.feature, rule.targetOption.option);
}

FeatureRow* TargetRow(const ConstraintCheck& check, const ConstraintRule& rule) {
    uint32_t row = TargetPlace(check, rule).row;
    return row == kNoFeatureRow ? nullptr : &FeatureTable[row];
}

RuleOption TargetOption(const ConstraintCheck& check, const ConstraintRule& rule) {
    KeywordPlace place = TargetPlace(check, rule);
    // Without a row the option is default-constructed; otherwise the rule's option keyword is
    // resolved against the row at the place found.
    if (place.row == kNoFeatureRow)
        return RuleOption{};
    return ResolveRuleOption(rule.targetOption.option, FeatureTable[place.row], place.option);
}
