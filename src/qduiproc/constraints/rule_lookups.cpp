/*
 * Caches where each loaded condition and rule target points in the feature table. Allocate sizes
 * one slot array for the loaded conditions and one for the rules, all marked kNotYet. Condition
 * and Target map an element's address to its slot and call FindKeywordPlace only the first time.
 * Elements outside the loaded arrays are looked up again on each call.
 */
#include "rule_lookups.h"

#include "feature_lookup.h"

#include <functional>

namespace {

// The slot of an element of an array of `count`, or nullptr for one outside it.
template <typename T>
KeywordPlace* SlotOf(const T* element, const T* array, KeywordPlace* slots, size_t count) {
    // std::less gives a total order on pointers, so an element from another array can be compared
    // with the loaded range without undefined behaviour.
    std::less<const T*> before;
    if (!array || before(element, array) || !before(element, array + count))
        return nullptr;
    return &slots[element - array];
}

// The place in the slot, looked up into it the first time.
template <typename Lookup>
KeywordPlace Remembered(KeywordPlace* slot, uint32_t notYet, Lookup lookUp) {
    if (!slot)
        return lookUp();
    if (slot->row == notYet)
        *slot = lookUp();
    return *slot;
}

bool AllocateSlots(ZeroedArray<KeywordPlace>& slots, size_t count, uint32_t notYet) {
    // At least one slot is requested, so zero loaded rules are not mistaken for a failed
    // allocation.
    slots = NewZeroedArray<KeywordPlace>(count ? count : 1);
    if (!slots)
        return false;
    for (size_t i = 0; i < count; ++i)
        slots[i] = KeywordPlace{notYet, 0};
    return true;
}

} // namespace

KeywordPlace FindKeywordPlace(const char16_t* feature,
                              const char16_t (&option)[qd::kRuleKeywordChars]) {
    uint32_t row = FindFeatureByKeyword(feature);
    if (row == kNoFeatureRow)
        return KeywordPlace{row, 0};
    return KeywordPlace{row, OptionIndexFromKeyword(option, FeatureTable[row])};
}

bool RuleLookups::Allocate() {
    // A missing array counts as empty even when the header gives a count for it.
    conditionCount_ = Constraints.conditions ? Constraints.header.conditionCount : 0;
    ruleCount_ = Constraints.rules ? Constraints.header.ruleCount : 0;
    return AllocateSlots(conditions_, conditionCount_, kNotYet) &&
           AllocateSlots(targets_, ruleCount_, kNotYet);
}

KeywordPlace RuleLookups::Condition(const qd::ConstraintCondition& condition) {
    KeywordPlace* slot =
        SlotOf(&condition, Constraints.conditions, conditions_.get(), conditionCount_);
    return Remembered(slot, kNotYet,
                      [&] { return FindKeywordPlace(condition.feature, condition.option); });
}

KeywordPlace RuleLookups::Target(const ConstraintRule& rule) {
    KeywordPlace* slot = SlotOf(&rule, Constraints.rules, targets_.get(), ruleCount_);
    return Remembered(slot, kNotYet, [&] {
        return FindKeywordPlace(rule.targetFeature.feature, rule.targetOption.option);
    });
}
