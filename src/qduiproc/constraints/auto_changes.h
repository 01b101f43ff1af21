// Automatic changes: the values that rules set when they hold, first prepared into the
// rows' pending values with a notice for the user, then written into the records and shown
// in the controls.
#pragma once

#include "constraint_check.h"
#include "constraint_work.h"

// Prepares the change of every automatic-change rule that holds and would change its target
// feature, and collects their notices when `displayMessages` is not 0. An interactive check
// looks only at the rules that concern the changed control. TRUE when a notice was collected.
bool CollectAutoChanges(const ConstraintCheck& check, ConstraintWork& work, int displayMessages,
                        bool interactive);

// Writes the prepared changes of the rules that still hold into the records and the controls.
void CommitAutoChanges(const ConstraintCheck& check, ConstraintWork& work);

// Writes the row's pending value into its field when the rule holds and prepared it, and shows
// the value the field then holds in the row's control. 1 when done or nothing was to be done,
// 0 when the rule cannot be evaluated or the control cannot show a value.
uint32_t CommitPendingValue(const ConstraintCheck& check, const ConstraintRule& rule,
                            FeatureRow& row, int32_t* applied);
