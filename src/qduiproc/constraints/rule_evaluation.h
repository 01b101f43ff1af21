// A rule's truth over the current settings: each condition compares a feature's value with
// the value of an option, and the rule's postfix tokens combine the conditions' results.
#pragma once

#include "constraint_check.h"

enum RuleEvaluation : uint32_t {
    kRuleEvaluated = 110,         // the truth is in the result
    kRuleNotConcerned = 111,      // no condition names the changed control's feature
    kRuleUnknownKeyword = 0xFFFF, // a condition's feature or option is not in the tables
    kRuleUnknownValue = 0xFFFE,   // a condition's option has no value in its table
};

// Evaluates the first `conditions` conditions of the rule (the others count as true) and its
// tokens. With `concernedOnly` a rule none of whose evaluated conditions names the changed
// control's feature is not evaluated (kRuleNotConcerned).
uint32_t EvaluateRule(const ConstraintCheck& check, const ConstraintRule& rule, size_t conditions,
                      bool concernedOnly, bool* result);
// Over all conditions of the rule.
uint32_t EvaluateWholeRule(const ConstraintCheck& check, const ConstraintRule& rule, bool* result);
// Over the rule's cause: all conditions but the last, which counts as true; a rule of one
// condition is evaluated whole.
uint32_t EvaluateRuleCause(const ConstraintCheck& check, const ConstraintRule& rule, bool* result);
// Over all conditions, where a condition that cannot be resolved, or whose option keyword is
// empty, is false, and an option without a value compares as kValueNotInTable.
bool RuleHoldsLeniently(const ConstraintCheck& check, const ConstraintRule& rule);

// Applies the condition's operator to the field's value and the given value; false without a
// field.
bool TestCondition(const qd::ConstraintCondition& condition, const BYTE* field,
                   const FeatureRow& row, int32_t value);

// The value of the rule's postfix expression over the results of its conditions. False for
// an expression without an end token, one that names a condition the rule does not have or
// an unknown token, and one that over- or under-runs the stack.
bool EvaluateTokens(const ConstraintRule& rule, const bool* results);
