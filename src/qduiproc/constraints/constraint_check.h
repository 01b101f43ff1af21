// One check of the constraint engine: the page or dialog it runs for, that window's tooltip
// window, the control the user changed (0 for a pass over the whole page), the records of the
// sheet bound for this check only, and the places of the rules' keywords found in it so far.
#pragma once

#include "feature_lookup.h"
#include "feature_values.h"
#include "rule_lookups.h"

#include "settings/constraint_table.h"

#include <span>

struct ConstraintCheck {
    HWND page;
    HWND tooltip;
    int32_t control;
    FeatureBinding binding;
    RuleLookups* lookups = nullptr; // null: every place is looked up each time
};

// Every rule of the rule file.
std::span<const ConstraintRule> AllRules();
// The rules that the sweeps walk: those before the first rule whose kind ends every sweep.
std::span<const ConstraintRule> SweptRules();

// Where a condition's keywords point, and where a rule's target keywords point.
KeywordPlace ConditionPlace(const ConstraintCheck& check, const qd::ConstraintCondition& condition);
KeywordPlace TargetPlace(const ConstraintCheck& check, const ConstraintRule& rule);
// The row of a rule's target feature, or nullptr.
FeatureRow* TargetRow(const ConstraintCheck& check, const ConstraintRule& rule);
// The rule's target option in the target's row; all false without a row.
RuleOption TargetOption(const ConstraintCheck& check, const ConstraintRule& rule);
