#include "constraint_check.h"

#include "feature_lookup.h"

namespace {

bool EndsSweeps(int32_t kind) {
    return kind < qd::kRuleSkipped || kind > qd::kRuleSkippedToo;
}

} // namespace

std::span<const ConstraintRule> AllRules() {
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

FeatureRow* TargetRow(const ConstraintRule& rule) {
    uint32_t row = FindFeatureByKeyword(rule.targetFeature.feature);
    return row == kNoFeatureRow ? nullptr : &FeatureTable[row];
}
