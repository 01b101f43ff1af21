// What the automatic-change rules do to the page besides changing values: they grey the
// controls of a feature and show a hint mark beside it, with a tooltip, while their cause
// holds.
#pragma once

#include "constraint_check.h"
#include "page_controls.h"

// Clears the hint marks of the page, then sets the disabled flag of every feature on the
// page that a disabling rule's cause holds for, and shows the hint marks of the features whose
// hint rules' causes hold. `controls` are those of the check's page.
void ComputeDisabledFeatures(const ConstraintCheck& check, const PageControls& controls);

// Enables or disables the row's controls by its disabled flag. In a radio group the button of
// option `option` stays enabled.
void EnableFeatureControls(HWND page, const FeatureRow& row, int32_t option);

// Writes the tooltip text of every visible hint mark: the restriction texts of the hint rules
// that hold, each message once in the whole check.
void BuildHintTooltips(const ConstraintCheck& check, const PageControls& controls);
