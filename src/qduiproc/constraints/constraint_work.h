// The work state of one ApplyConstraints call: a flag per rule for the automatic changes it
// has prepared, the conflict marks of this pass (a slot per rule), the texts of the conflict
// message and the change notice, the controls that stand on the page, and the places of the
// rules' keywords.
#pragma once

#include "page_controls.h"
#include "rule_lookups.h"

#include "settings/checked_size.h"

#include <windows.h>

#include <cstdint>

inline constexpr size_t kCheckTextChars = 1024;

struct ConflictSlot {
    int32_t row; // -1 while the slot is free
    int32_t option;
    bool holds;
};

struct ConstraintWork {
    size_t rules = 0;
    ZeroedArray<int32_t> applied;
    ZeroedArray<ConflictSlot> slots;
    WCHAR conflictText[kCheckTextChars];
    WCHAR noticeText[kCheckTextChars];
    PageControls controls;
    RuleLookups lookups;

    // FALSE when the state for that many rules cannot be allocated.
    bool Allocate(size_t ruleCount);
};
