/*
 * Automatic changes happen in two passes over the swept rules. CollectAutoChanges evaluates each
 * automatic-change rule, stores the new value in the target row's pendingValue, sets the rule's
 * flag in work.applied and gathers the notice texts. CommitAutoChanges then evaluates each rule
 * again as a whole, and for those still holding and flagged it writes the pending value into the
 * record field, shows it in the control and clears the flag. Collect must run before Commit in the
 * same ConstraintWork, because the flags are how the two passes are linked.
 */
#include "auto_changes.h"

#include "feature_lookup.h"
#include "message_collection.h"
#include "rule_evaluation.h"

#include <commctrl.h>

namespace {

size_t RuleIndex(const ConstraintRule& rule) {
    // The index comes from the rule's position in AllRules, so the rule must be an element of that
    // span. SweptRules is a prefix of it, so the indexes agree.
    return static_cast<size_t>(&rule - AllRules().data());
}

// The value an automatic-change rule sets, when it would change the field; FALSE otherwise.
BOOL ChangedValue(const ConstraintCheck& check, const ConstraintRule& rule, const FeatureRow& row,
                  int32_t* value) {
    const BYTE* field = GetFeatureSetting(row, check.binding);
    RuleOption option = TargetOption(check, rule);
    *value = option.value;
    // A change needs a bound field, an option that carries a value and a value that differs from
    // the stored one. For example, if the field already holds 2 and the option sets 2, the answer
    // is FALSE and nothing is pending.
    return field && option.valued && *value != LoadFeatureValue(field, row);
}

void CollectNotices(const ConstraintRule& rule, MessageCollection& notices) {
    for (uint8_t i = 0; i < rule.actionCount; ++i)
        if (rule.actions[i].code == qd::kActionNotice)
            notices.Add(rule.actions[i].argument);
}

// Selects the item of a combo or list box whose item data is the value; an item-less value
// keeps the selection.
void SelectItemByData(HWND list, bool combo, LPARAM data) {
    // Picking the combo or list message constants lets one loop serve both kinds of control.
    UINT count = combo ? CB_GETCOUNT : LB_GETCOUNT;
    UINT getData = combo ? CB_GETITEMDATA : LB_GETITEMDATA;
    LRESULT items = SendMessageW(list, count, 0, 0);
    // The first item whose data matches is selected; when none matches, the selection stays as it
    // was.
    for (LRESULT i = 0; i < items; ++i)
        if (SendMessageW(list, getData, static_cast<WPARAM>(i), 0) == data) {
            SendMessageW(list, combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(i), 0);
            return;
        }
}

// The item data of the DoubleSides list for a field value: the option index of the available
// entry with that value.
LPARAM DoubleSidesItem(int32_t value) {
    // The table ends at the first empty keyword and entries that are not available are skipped.
    // The answer is the entry's option index, not its value, and -1 when nothing matches.
    for (const DoubleSidesEntry* entry = DoubleSidesTable; entry->keyword[0]; ++entry)
        if (entry->available && entry->value == value)
            return entry->index;
    return -1;
}

bool ShowValue(HWND page, const FeatureRow& row, int32_t value) {
    HWND control = GetDlgItem(page, row.controls[0]);
    switch (row.controlKind) {
    case qd::FeatureControl::ComboBox:
        SelectItemByData(control, true,
                         row.table.source == OptionSource::DoubleSides ? DoubleSidesItem(value)
                                                                       : value);
        return true;
    case qd::FeatureControl::ListBox:
        SelectItemByData(control, false, value);
        return true;
    case qd::FeatureControl::RadioGroup:
        for (const RadioOption& button : row.table.radio)
            CheckDlgButton(page, button.control,
                           button.value == value ? BST_CHECKED : BST_UNCHECKED);
        return true;
    case qd::FeatureControl::NumberEdit:
        // The value is written as a signed number.
        SetDlgItemInt(page, row.controls[0], static_cast<UINT>(value), TRUE);
        return true;
    case qd::FeatureControl::CheckBox:
        // The value is used directly as the check state, so 0 clears the box and 1 checks it.
        CheckDlgButton(page, row.controls[0], static_cast<UINT>(value));
        return true;
    // A push button cannot show a value, so ShowValue reports failure for it.
    case qd::FeatureControl::PushButton:
        break;
    }
    return false;
}

} // namespace

bool CollectAutoChanges(const ConstraintCheck& check, ConstraintWork& work, int displayMessages,
                        bool interactive) {
    MessageCollection notices(kChangeMessages, work.noticeText, kCheckTextChars);
    for (const ConstraintRule& rule : SweptRules()) {
        bool holds = false;
        FeatureRow* row = TargetRow(check, rule);
        // A rule is skipped when it is not an automatic change, has no target row, or cannot be
        // evaluated; only the rule's conditionCount conditions count here.
        if (rule.kind != qd::kRuleAutoChange || !row ||
            EvaluateRule(check, rule, rule.conditionCount, interactive, &holds) != kRuleEvaluated)
            continue;
        int32_t value;
        if (!holds || !ChangedValue(check, rule, *row, &value))
            continue;
        // The value waits in the shared feature row until CommitAutoChanges writes it into the
        // record.
        row->pendingValue = value;
        work.applied[RuleIndex(rule)] = 1;
        // Notices are gathered only when displayMessages is nonzero, so with 0 the function
        // answers FALSE and the caller asks nothing.
        if (displayMessages)
            CollectNotices(rule, notices);
    }
    return notices.Collected();
}

void CommitAutoChanges(const ConstraintCheck& check, ConstraintWork& work) {
    for (const ConstraintRule& rule : SweptRules()) {
        FeatureRow* row = TargetRow(check, rule);
        // Unlike collection, the commit also requires the target option to be listed in the row.
        if (rule.kind != qd::kRuleAutoChange || !row || !TargetOption(check, rule).listed)
            continue;
        CommitPendingValue(check, rule, *row, &work.applied[RuleIndex(rule)]);
    }
}

uint32_t CommitPendingValue(const ConstraintCheck& check, const ConstraintRule& rule,
                            FeatureRow& row, int32_t* applied) {
    bool holds = false;
    // The rule is evaluated again as a whole; when that fails, the function answers 0 and the
    // applied flag stays set.
    if (EvaluateWholeRule(check, rule, &holds) != kRuleEvaluated)
        return 0;
    BYTE* field = GetFeatureSetting(row, check.binding);
    // A rule that no longer holds, was never prepared or has no field counts as done, and nothing
    // is written.
    if (!holds || *applied != 1 || !field)
        return 1;
    StoreFeatureValue(row, field, row.pendingValue);
    // The control shows the value read back from the field after the store, not the pending value
    // itself.
    bool shown = ShowValue(check.page, row, LoadFeatureValue(field, row));
    *applied = 0;
    return shown ? 1 : 0;
}
