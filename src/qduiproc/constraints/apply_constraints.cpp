/*
 * Runs one constraint check of a page in a fixed order. Conflicts are reported first, for
 * interactive checks only. Automatic changes are prepared and, after optional confirmation,
 * committed. Then come disabled features and hint-flag clearing, a sweep of every swept rule for
 * enabling controls, conflict marks and status hints, and finally the tooltips, hint icons and a
 * redraw. OnConstrainedControlChange is the entry point: it binds the page's records, then runs
 * either an interactive check for the changed control or a page pass that borrows the first
 * control of a feature standing on the page. The per-call state lives in a ConstraintWork that
 * ApplyConstraints allocates.
 */
#include "apply_constraints.h"

#include "auto_changes.h"
#include "conflicts.h"
#include "constraint_engine.h"
#include "feature_lookup.h"
#include "feature_states.h"
#include "hint_areas.h"
#include "rule_evaluation.h"
#include "status_hints.h"

#include "preview/picture_panel.h"
#include "settings/text_tables.h"

namespace {

// Marks the status hints named by the rule's status actions active or inactive, and flags
// the pages of the active ones.
void UpdateStatusHints(const ConstraintRule& rule, bool result) {
    // The hint list ends at the first entry with a null message; a hint is affected only by a
    // status action whose argument equals that message.
    for (StatusHint* hint = StatusHints; hint->message; ++hint)
        for (uint8_t i = 0; i < rule.actionCount; ++i) {
            const qd::ConstraintAction& action = rule.actions[i];
            if (action.code != qd::kActionStatus || action.argument != hint->message)
                continue;
            hint->active = result;
            // A rule that does not hold only deactivates its hints. Page flags are only ever set
            // here; ClearPageHintFlags resets them before each sweep.
            if (!result)
                continue;
            // A page slot of 0 is skipped, and a page without a flag entry is ignored.
            for (int32_t page : hint->pages)
                if (PageHintFlag* flag = page ? FindPageHintFlag(page) : nullptr)
                    flag->flag = 1;
        }
}

// Walks the actions of a rule of the second sweep, evaluating the rule into `result` at each
// conflict or status action. FALSE when an evaluation fails, which stops the rule.
template <typename OnDisable>
bool SweepActions(const ConstraintCheck& check, const ConstraintRule& rule, bool* result,
                  bool* hasStatus, OnDisable onDisable) {
    // onDisable runs once for each disable action, and the rule is evaluated again at each
    // conflict or status action into the same result.
    for (uint8_t i = 0; i < rule.actionCount; ++i) {
        int32_t code = rule.actions[i].code;
        if (code == qd::kActionDisable)
            onDisable();
        if (code != qd::kActionConflict && code != qd::kActionStatus)
            continue;
        *hasStatus = *hasStatus || code == qd::kActionStatus;
        // A failed evaluation stops the walk and returns FALSE, so the caller neither marks
        // options nor updates hints for this rule.
        if (EvaluateWholeRule(check, rule, result) != kRuleEvaluated)
            return false;
    }
    return true;
}

void SweepRule(const ConstraintCheck& check, ConstraintWork& work, const ConstraintRule& rule,
               bool* result) {
    FeatureRow* row = TargetRow(check, rule);
    RuleOption option = TargetOption(check, rule);
    // Enabling controls and marking options both need a row and an option that the row lists.
    bool targetKnown = row && option.listed;
    bool hasStatus = false;
    auto enable = [&] {
        if (targetKnown)
            EnableFeatureControls(check.page, *row, option.index);
    };
    switch (rule.kind) {
    // For automatic-change rules, the sweep only enables the target's controls; the values
    // themselves were already committed.
    case qd::kRuleAutoChange:
        if (targetKnown)
            SweepActions(check, rule, result, &hasStatus, enable);
        return;
    case qd::kRuleConflict:
        // The pointer difference row - FeatureTable gives the row's index in FeatureTable.
        if (targetKnown && SweepActions(check, rule, result, &hasStatus, enable))
            MarkOptionAvailability(work, static_cast<uint32_t>(row - FeatureTable), option.index,
                                   *result);
        return;
    // Status-hint rules need no known target; the hints are updated only when the rule has a
    // status action and every evaluation succeeded.
    case qd::kRuleStatusHint:
        if (SweepActions(check, rule, result, &hasStatus, enable) && hasStatus)
            UpdateStatusHints(rule, *result);
        return;
    }
}

void ShowHintAreas(const ConstraintCheck& check, const PageControls& controls) {
    // The area list ends at a zero control, and only the controls present on the page get an icon
    // and a tooltip. The index i goes with the tooltip.
    for (size_t i = 0; HintAreas[i].control; ++i) {
        if (!controls.Has(HintAreas[i].control))
            continue;
        ShowHintIcon(check.page, HintAreas[i].control, nullptr);
        AddHintTooltip(check.page, check.tooltip, HintAreas[i].text, i);
    }
}

bool AskToApply(const ConstraintCheck& check, const WCHAR* notice) {
    // Any answer other than IDNO, including a closed box, counts as consent.
    return MessageBoxW(check.page, notice, MessageSlot(kGeneralMessages, 0),
                       MB_YESNO | MB_ICONQUESTION) != IDNO;
}

} // namespace

uint32_t ApplyConstraints(const ConstraintCheck& request, int displayMessages, bool interactive) {
    ConstraintWork work;
    // When the work state cannot be allocated or the page's controls cannot be read, the check
    // ends as done without touching anything.
    if (!work.Allocate(AllRules().size()) || !work.controls.Read(request.page))
        return kConstraintDone;
    ConstraintCheck check = request;
    // The copy gets this call's lookup cache, so keyword places are found once per call and
    // dropped with the work.
    check.lookups = &work.lookups;
    // A reported conflict returns before any automatic change is prepared or written.
    if (interactive && FindConflicts(check, work.conflictText, kCheckTextChars) &&
        ReportConflicts(check, work.conflictText) == kConflictReported)
        return kConstraintConflict;
    // Declining returns before CommitAutoChanges, so the pending values are never written. With
    // displayMessages 0 no notice is collected, so nothing is asked.
    if (CollectAutoChanges(check, work, displayMessages, interactive) && interactive &&
        !AskToApply(check, work.noticeText))
        return kConstraintDeclined;
    CommitAutoChanges(check, work);
    // This runs after the commit, so it works from the values just written.
    ComputeDisabledFeatures(check, work.controls);
    // The flags are cleared here so that only the status hints activated by the sweep below flag
    // their pages.
    ClearPageHintFlags();
    // One result is shared by every rule of the sweep; each rule's evaluations overwrite it.
    bool result = false;
    for (const ConstraintRule& rule : SweptRules())
        SweepRule(check, work, rule, &result);
    BuildHintTooltips(check, work.controls);
    ShowHintAreas(check, work.controls);
    RedrawPage(check.page);
    return kConstraintDone;
}

uint32_t ApplyConstraintsForPage(const ConstraintCheck& check, uint32_t target,
                                 int displayMessages) {
    // The page id comes from the high word; for example, target 0x00C80000 gives page 200. The
    // first feature row with a slot for that page lends its first control to a single
    // non-interactive check.
    int32_t page = static_cast<int32_t>(HIWORD(target));
    // The table ends at the first row with an empty keyword, and slots of 0 never match.
    for (const FeatureRow* row = FeatureTable; row->keyword[0]; ++row)
        for (int32_t slot : row->pages)
            if (slot && slot == page) {
                ConstraintCheck pass = check;
                pass.control = row->controls[0];
                ApplyConstraints(pass, displayMessages, false);
                return kConstraintDone;
            }
    // When no feature stands on the page, nothing runs, yet the answer is still done.
    return kConstraintDone;
}

uint32_t OnConstrainedControlChange(uint32_t flag, HWND page, HWND tooltip, uint32_t target) {
    RedrawPage(page);
    // The control id comes from the low word, so a page pass has control 0.
    ConstraintCheck check{page, tooltip, static_cast<int32_t>(LOWORD(target)), {}};
    // A nonzero flag still binds the records, then answers no-context without checking.
    if (!BindFeatureSettings(page, &check.binding) || flag)
        return kConstraintNoContext;
    // The setting is read as a signed 16-bit value, so any nonzero value turns the notices on.
    int displayMessages = static_cast<int16_t>(check.binding.options->DisplayConstMsg);
    // A nonzero control means a change by the user, which gets the interactive check with its
    // message boxes.
    if (check.control)
        return ApplyConstraints(check, displayMessages, true);
    return ApplyConstraintsForPage(check, target, displayMessages);
}

void ResetConstraintEngine() {
    ResetFeatureTable();
    ResetHintAreas();
    ResetStatusHints();
}
