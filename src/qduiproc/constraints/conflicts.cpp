/*
 * Handles conflict rules. FindConflicts gathers the messages of conflict rules that target the
 * feature of the control just changed and hold. ReportConflicts shows those messages when some
 * rule's target option is marked as conflicting and is that feature's current value.
 * MarkOptionAvailability keeps the conflict marks read by ReportConflict: a slot per row and
 * option in this pass's ConstraintWork collects whether any conflict rule holds for it.
 */
#include "conflicts.h"

#include "feature_lookup.h"
#include "message_collection.h"
#include "rule_evaluation.h"

namespace {

bool ListsOption(const FeatureRow& row, int32_t option) {
    // The bounds are half-open: with three options, index 3 is already outside.
    return option >= 0 && static_cast<size_t>(option) < row.options.size();
}

bool IsCurrentValue(const ConstraintCheck& check, const FeatureRow& row, int32_t option) {
    const BYTE* field = GetFeatureSetting(row, check.binding);
    // The option index is turned into its id before it is compared with the field's stored value;
    // without a bound field the answer is FALSE.
    return field && OptionIdFromIndex(row, option) == LoadFeatureValue(field, row);
}

} // namespace

bool FindConflicts(const ConstraintCheck& check, WCHAR* text, size_t chars) {
    MessageCollection messages(kConflictMessages, text, chars);
    // When the changed control belongs to no feature, there is nothing to collect.
    uint32_t changed = FindFeatureByControl(check.page, check.control);
    if (changed == kNoFeatureRow)
        return false;
    for (const ConstraintRule& rule : SweptRules()) {
        // Only conflict rules whose target feature keyword is the changed feature's keyword are
        // considered.
        if (rule.kind != qd::kRuleConflict ||
            !RuleKeywordIs(rule.targetFeature.feature, FeatureTable[changed].keyword))
            continue;
        // The rule is evaluated at most once, at its first conflict action that has a message
        // text; rules without such an action are never evaluated.
        int holds = -1; // evaluated at the first conflict action
        for (uint8_t i = 0; i < rule.actionCount; ++i) {
            const qd::ConstraintAction& action = rule.actions[i];
            if (action.code != qd::kActionConflict ||
                !MessageText(kConflictMessages, action.argument))
                continue;
            if (holds < 0)
                holds = RuleHoldsLeniently(check, rule);
            if (holds)
                messages.Add(action.argument);
        }
    }
    return messages.Collected();
}

uint32_t ReportConflict(const ConstraintCheck& check, const FeatureRow& row, int32_t option,
                        const WCHAR* text) {
    // The mark read here is the one MarkOptionAvailability left on the option.
    if (!ListsOption(row, option) || !row.options[option].conflict)
        return kConflictNone;
    uint32_t changed = FindFeatureByControl(check.page, check.control);
    if (changed == kNoFeatureRow)
        return kConflictNoRow;
    // Only the changed control's own row is reported, and only when the marked option is its
    // current value.
    if (&FeatureTable[changed] != &row || !IsCurrentValue(check, row, option))
        return kConflictNone;
    MessageBoxW(check.page, text, MessageSlot(kGeneralMessages, 0), MB_OK | MB_ICONWARNING);
    return kConflictReported;
}

uint32_t ReportConflicts(const ConstraintCheck& check, const WCHAR* text) {
    // This walks every rule, not only the swept ones, and stops at the first report.
    for (const ConstraintRule& rule : AllRules()) {
        const FeatureRow* row = TargetRow(check, rule);
        if (!row)
            continue;
        int32_t option = TargetPlace(check, rule).option;
        // Target options that are not listed, or that are empty, cannot be reported.
        if (option == kOptionNotListed || option == kOptionEmpty)
            continue;
        if (ReportConflict(check, *row, option, text) == kConflictReported)
            return kConflictReported;
    }
    return kConflictNone;
}

void MarkOptionAvailability(ConstraintWork& work, uint32_t row, int32_t option, bool result) {
    FeatureRow& feature = FeatureTable[row];
    if (!ListsOption(feature, option))
        return;
    // The first free slot is claimed for a new row and option, or the slot already holding that
    // pair is reused. Results are ORed: if rule A gives false and rule B true for the same option,
    // the slot holds true and the option stays marked.
    for (size_t i = 0; i < work.rules; ++i) {
        ConflictSlot& slot = work.slots[i];
        if (slot.row == -1)
            slot = ConflictSlot{static_cast<int32_t>(row), option, false};
        else if (slot.row != static_cast<int32_t>(row) || slot.option != option)
            continue;
        slot.holds = slot.holds || result;
        // The mark is rewritten from the slot on each call, so it reflects every conflict rule for
        // this option seen in this pass.
        feature.options[option].conflict = slot.holds;
        return;
    }
}
