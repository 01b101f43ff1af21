// One check of the constraint engine: the page or dialog it runs for, that window's tooltip
// window, the control the user changed (0 for a pass over the whole page), and the records
// of the sheet bound for this check only.
#pragma once

#include "feature_values.h"

#include "settings/constraint_table.h"

#include <span>

struct ConstraintCheck {
    HWND page;
    HWND tooltip;
    int32_t control;
    FeatureBinding binding;
};

// Every rule of the rule file.
std::span<const ConstraintRule> AllRules();
// The rules that the sweeps walk: those before the first rule whose kind ends every sweep.
std::span<const ConstraintRule> SweptRules();

// The row of a rule's target feature, or nullptr.
FeatureRow* TargetRow(const ConstraintRule& rule);
