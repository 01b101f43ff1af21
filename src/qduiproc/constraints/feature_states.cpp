/*
 * Applies the automatic-change rules that grey features and show hint marks.
 * ComputeDisabledFeatures clears the page's marks and tooltip texts, then sets each affected row's
 * disabled flag and mark visibility. BuildHintTooltips reads that visibility, so it must run
 * afterwards, and it appends restriction texts only to visible marks. EnableFeatureControls then
 * greys a row's windows by the disabled flag set here.
 */
#include "feature_states.h"

#include "hint_areas.h"
#include "hint_helpers.h"
#include "message_collection.h"
#include "rule_evaluation.h"

namespace {

// Per-row outcome of one sweep. `recorded` means some disable or tooltip rule targets the row on
// this page, whether or not its cause holds.
struct RowEffects {
    bool recorded = false;
    bool disable = false;
    bool hint = false;
};

// The row of a rule's target when its own control stands on the page.
FeatureRow* TargetOnPage(const ConstraintCheck& check, const PageControls& controls,
                         const ConstraintRule& rule) {
    // Only the row's first control is tested, so a row counts as being on the page by that control
    // alone.
    FeatureRow* row = TargetRow(check, rule);
    return row && controls.Has(row->controls[0]) ? row : nullptr;
}

// A cause that fails to evaluate is treated as not holding.
bool CauseHolds(const ConstraintCheck& check, const ConstraintRule& rule) {
    bool holds = false;
    return EvaluateRuleCause(check, rule, &holds) == kRuleEvaluated && holds;
}

// Only marks on this page are hidden and emptied; other pages' marks keep their state.
void ClearHintAreas(const PageControls& controls) {
    for (HintArea* entry = HintAreas; entry->control; ++entry)
        if (controls.Has(entry->control)) {
            entry->visible = 0;
            entry->text[0] = 0;
        }
}

// Every entry for the hint control takes the visibility. Rows that share a mark, such as the two
// zoom rows, leave it as set by the last recorded row in table order.
void ShowHintMarks(int32_t hintControl, bool visible) {
    for (HintArea* entry = HintAreas; entry->control; ++entry)
        if (entry->control == hintControl)
            entry->visible = visible;
}

// The heading, message 0, goes in front of the first text only, when the entry's text is still
// empty.
void AddTooltipText(HintArea& entry, int32_t number) {
    if (!entry.text[0])
        if (const WCHAR* heading = MessageText(kToolTipMessages, 0))
            AppendMessageText(entry.text, kHintTextChars, heading);
    AppendMessageText(entry.text, kHintTextChars, MessageText(kToolTipMessages, number));
}

} // namespace

void ComputeDisabledFeatures(const ConstraintCheck& check, const PageControls& controls) {
    ClearHintAreas(controls);
    // Indexed by position in FeatureTable, which is how `row - FeatureTable` finds a row's slot.
    RowEffects effects[kFeatureRowCount];
    for (const ConstraintRule& rule : SweptRules()) {
        if (rule.kind != qd::kRuleAutoChange)
            continue;
        for (uint8_t i = 0; i < rule.actionCount; ++i) {
            int32_t code = rule.actions[i].code;
            FeatureRow* row = nullptr;
            if (code == qd::kActionDisable || code == qd::kActionTooltip)
                row = TargetOnPage(check, controls, rule);
            if (!row)
                continue;
            RowEffects& effect = effects[row - FeatureTable];
            // The row is marked before the cause is checked. A row whose rules all fail is still
            // rewritten below, so its disabled flag and mark are cleared rather than left from the
            // last check.
            effect.recorded = true;
            if (!CauseHolds(check, rule))
                continue;
            // Several rules on one row combine by OR. One holding disable rule greys the row even
            // if another's cause fails.
            if (code == qd::kActionDisable)
                effect.disable = true;
            else
                effect.hint = true;
        }
    }
    // Rows that no rule recorded keep their disabled flag untouched.
    for (size_t i = 0; i < kFeatureRowCount; ++i)
        if (effects[i].recorded) {
            FeatureTable[i].disabled = effects[i].disable;
            ShowHintMarks(FeatureTable[i].hintControl, effects[i].hint);
        }
}

void EnableFeatureControls(HWND page, const FeatureRow& row, int32_t option) {
    // In a radio group, `option` is the button's position in the radio list, not its value. For
    // zoom, position 0 is ZoomAuto, whose value is 1.
    BOOL enable = !row.disabled;
    if (row.controlKind == qd::FeatureControl::RadioGroup) {
        for (size_t i = 0; i < row.table.radio.size(); ++i)
            EnableWindow(GetDlgItem(page, row.table.radio[i].control),
                         static_cast<int32_t>(i) == option ? TRUE : enable);
        return;
    }
    // The control list ends at its first zero slot.
    for (int32_t control : row.controls) {
        if (!control)
            break;
        EnableWindow(GetDlgItem(page, control), enable);
    }
}

void BuildHintTooltips(const ConstraintCheck& check, const PageControls& controls) {
    MessageNumbers added;
    for (const ConstraintRule& rule : SweptRules()) {
        if (rule.kind != qd::kRuleAutoChange)
            continue;
        for (uint8_t i = 0; i < rule.actionCount; ++i) {
            const qd::ConstraintAction& action = rule.actions[i];
            const FeatureRow* row = nullptr;
            // The message must exist before the target is looked up, so a tooltip rule without
            // text never reaches the hint mark.
            if (action.code == qd::kActionTooltip && MessageText(kToolTipMessages, action.argument))
                row = TargetOnPage(check, controls, rule);
            // Rows without a hint mark have nowhere to show a tooltip.
            if (!row || !row->hintControl || !CauseHolds(check, rule))
                continue;
            for (HintArea* entry = HintAreas; entry->control; ++entry)
                if (entry->visible && entry->control == row->hintControl &&
                    added.TakeNew(action.argument))
                    AddTooltipText(*entry, action.argument);
        }
    }
}
