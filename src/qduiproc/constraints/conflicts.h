// Conflict rules: the message that refuses an option the user has just chosen when a rule
// forbids it, and the conflict marks of the option lists.
#pragma once

#include "constraint_check.h"
#include "constraint_work.h"

enum ConflictAnswer : uint32_t {
    kConflictNone = 0,
    kConflictReported = 101,
    kConflictNoRow = 0xFFFF, // the changed control has no feature row
};

// Collects the conflict messages of the rules that target the changed control's feature and
// hold; TRUE when any was collected.
bool FindConflicts(const ConstraintCheck& check, WCHAR* text, size_t chars);

// Shows the conflict text when the option at `option` of `row` is marked as conflicting, is
// the changed control's feature and is its current value.
uint32_t ReportConflict(const ConstraintCheck& check, const FeatureRow& row, int32_t option,
                        const WCHAR* text);

// Walks every rule and reports the conflict on the first target option that ReportConflict
// refuses; kConflictReported when one was reported.
uint32_t ReportConflicts(const ConstraintCheck& check, const WCHAR* text);

// Records the result of a conflict rule for the option of the row in this pass and sets the
// option's mark: it stays marked while any conflict rule that targets it holds.
void MarkOptionAvailability(ConstraintWork& work, uint32_t row, int32_t option, bool result);
