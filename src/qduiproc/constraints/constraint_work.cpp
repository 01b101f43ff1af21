/*
 * Allocates the per-rule state of one ApplyConstraints call and resets it.
 */
#include "constraint_work.h"

bool ConstraintWork::Allocate(size_t ruleCount) {
    // At least one element is allocated, even for zero rules.
    size_t room = ruleCount ? ruleCount : 1;
    applied = NewZeroedArray<int32_t>(room);
    slots = NewZeroedArray<ConflictSlot>(room);
    if (!applied || !slots || !lookups.Allocate())
        return false;
    // Each slot starts free, marked by row -1.
    for (size_t i = 0; i < room; ++i)
        slots[i] = ConflictSlot{-1, -1, false};
    rules = ruleCount;
    conflictText[0] = 0;
    noticeText[0] = 0;
    return true;
}
