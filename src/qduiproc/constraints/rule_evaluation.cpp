/*
 * Evaluates constraint rules against the current settings. Each condition is resolved to a feature
 * row, the bound setting field and the option value it compares with. Compare applies the
 * operator, and EvaluateTokens folds the per-condition results with the rule's postfix tokens on a
 * bounded stack. EvaluateRule is the strict path and returns a failure code at the first condition
 * it cannot resolve. RuleHoldsLeniently counts such conditions as false and answers a plain truth.
 */
#include "rule_evaluation.h"

#include "feature_lookup.h"

#include <algorithm>
#include <climits>

namespace {

constexpr size_t kMostConditions = UCHAR_MAX + 1;

// A condition's feature row, field and the value it compares with.
struct ResolvedCondition {
    uint32_t failure; // 0 when resolved, else the evaluation's answer
    const FeatureRow* row;
    const BYTE* field;
    RuleOption option;
};

ResolvedCondition Resolve(const ConstraintCheck& check, const qd::ConstraintCondition& condition) {
    KeywordPlace place = ConditionPlace(check, condition);
    if (place.row == kNoFeatureRow)
        return ResolvedCondition{kRuleUnknownKeyword, nullptr, nullptr, {}};
    const FeatureRow& row = FeatureTable[place.row];
    ResolvedCondition resolved{0, &row, GetFeatureSetting(row, check.binding),
                               ResolveRuleOption(condition.option, row, place.option)};
    // An unlisted option is an unknown keyword, and a listed, non-empty option without a value is
    // an unknown value. An empty keyword passes with whatever value ResolveRuleOption gave it.
    if (!resolved.option.listed)
        resolved.failure = kRuleUnknownKeyword;
    else if (!resolved.option.empty && !resolved.option.valued)
        resolved.failure = kRuleUnknownValue;
    return resolved;
}

bool NamesFeature(const ConstraintRule& rule, size_t conditions, const char* keyword) {
    for (size_t i = 0; i < conditions; ++i)
        if (RuleKeywordIs(rule.conditions[i].feature, keyword))
            return true;
    return false;
}

bool Compare(uint32_t op, int32_t current, int32_t value) {
    switch (op) {
    case qd::kOpEqual:
        return current == value;
    case qd::kOpNotEqual:
        return current != value;
    case qd::kOpLess:
        return current < value;
    case qd::kOpGreater:
        return current > value;
    case qd::kOpLessOrEqual:
    case qd::kOpLessOrEqualToo:
        return current <= value;
    case qd::kOpGreaterOrEqual:
    case qd::kOpGreaterOrEqualToo:
        return current >= value;
    }
    return false;
}

} // namespace

bool TestCondition(const qd::ConstraintCondition& condition, const BYTE* field,
                   const FeatureRow& row, int32_t value) {
    return field && Compare(condition.op, LoadFeatureValue(field, row), value);
}

bool EvaluateTokens(const ConstraintRule& rule, const bool* results) {
    bool stack[qd::kRuleStackDepth];
    size_t depth = 0;
    for (int32_t i = 0; i < rule.tokenCount; ++i) {
        int32_t token = rule.tokens[i];
        // Example: the tokens 0, 1, And, End over the results true and false push true, push
        // false, fold them to false and return false.
        if (token == qd::kTokenEnd)
            return depth > 0 && stack[depth - 1];
        if (token == qd::kTokenAnd || token == qd::kTokenOr) {
            // An operator needs two operands; with fewer the rule is answered false.
            if (depth < 2)
                return false;
            bool right = stack[--depth];
            bool left = stack[depth - 1];
            stack[depth - 1] = token == qd::kTokenAnd ? left && right : left || right;
            continue;
        }
        // Any other token is read as a condition index and must name a condition of the rule while
        // the stack has room.
        if (token < 0 || token >= rule.conditionCount || depth == qd::kRuleStackDepth)
            return false;
        stack[depth++] = results[token];
    }
    return false;
}

uint32_t EvaluateRule(const ConstraintCheck& check, const ConstraintRule& rule, size_t conditions,
                      bool concernedOnly, bool* result) {
    // Conditions past the rule's own count are never read.
    conditions = std::min<size_t>(conditions, rule.conditionCount);
    if (concernedOnly) {
        // A rule that does not mention the feature of the control just changed is skipped before
        // any of its conditions is resolved.
        uint32_t changed = FindFeatureByControl(check.page, check.control);
        if (changed == kNoFeatureRow)
            return kRuleUnknownKeyword;
        if (!NamesFeature(rule, conditions, FeatureTable[changed].keyword))
            return kRuleNotConcerned;
    }
    bool results[kMostConditions];
    // Conditions left out of the evaluation stay true, so a cause evaluation treats the last
    // condition as met.
    std::fill_n(results, rule.conditionCount, true);
    for (size_t i = 0; i < conditions; ++i) {
        const qd::ConstraintCondition& condition = rule.conditions[i];
        ResolvedCondition resolved = Resolve(check, condition);
        if (resolved.failure)
            return resolved.failure;
        results[i] = TestCondition(condition, resolved.field, *resolved.row, resolved.option.value);
    }
    *result = EvaluateTokens(rule, results);
    return kRuleEvaluated;
}

uint32_t EvaluateWholeRule(const ConstraintCheck& check, const ConstraintRule& rule, bool* result) {
    return EvaluateRule(check, rule, rule.conditionCount, false, result);
}

uint32_t EvaluateRuleCause(const ConstraintCheck& check, const ConstraintRule& rule, bool* result) {
    // Example: a rule of three conditions evaluates the first two; a rule of one condition
    // evaluates that one.
    size_t conditions = rule.conditionCount > 1 ? rule.conditionCount - 1u : rule.conditionCount;
    return EvaluateRule(check, rule, conditions, false, result);
}

bool RuleHoldsLeniently(const ConstraintCheck& check, const ConstraintRule& rule) {
    bool results[kMostConditions];
    for (size_t i = 0; i < rule.conditionCount; ++i) {
        const qd::ConstraintCondition& condition = rule.conditions[i];
        ResolvedCondition resolved = Resolve(check, condition);
        // A condition whose row or listed option is missing, or whose keyword is empty, counts as
        // false instead of ending the evaluation.
        bool known = resolved.row && resolved.option.listed && !resolved.option.empty;
        results[i] =
            known && TestCondition(condition, resolved.field, *resolved.row, resolved.option.value);
    }
    return EvaluateTokens(rule, results);
}
