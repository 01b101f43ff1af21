/*
 * Responds to the Basics page's paper-size, output-size, store-job and user-settings controls. The
 * three list handlers share one order. They note the old value and take the new one from the
 * combo, opening the custom-size or job-security dialog where the choice needs it. They then let
 * CheckControlChange accept or refuse the change built by BasicsChange. On refusal they put back
 * the old value, its combo selection and, for a user paper, the user sizes saved on entry.
 */
#include "basics_dialogs.h"
#include "basics_handlers.h"
#include "basics_paper.h"
#include "dialog_controls.h"
#include "user_paper_fields.h"

#include "constraints/apply_constraints.h"
#include "constraints/feature_values.h"
#include "pages/status_line.h"
#include "preview/picture_panel.h"
#include "settings/layout_fixups.h"

#include <page_control_ids.h>
#include <common/picture_library_ids.h>

namespace {

INT_PTR RunCustomSizeFor(const BasicsRecords& records, bool output) {
    // Sets or clears kModeEditsOutputSize, which the custom-size dialog reads to choose between
    // the output and original user sizes. Without a work area the bit is left as it was.
    if (UiWorkArea* work = GetUiWorkArea(records.context)) {
        if (output)
            work->ModeBits |= kModeEditsOutputSize;
        else
            work->ModeBits &= ~kModeEditsOutputSize;
    }
    return RunCustomSizeDialog(records.page, records.context);
}

// The constraint check after a refused paper change, without notices, so that the marks
// follow the old paper again.
void RecheckPaper(const BasicsRecords& records, int control) {
    ConstraintCheck check{records.page, records.state->tooltip, control, {}};
    // When the feature settings cannot be bound, no constraints are applied.
    if (BindFeatureSettings(records.page, &check.binding))
        ApplyConstraints(check, 0, true);
}

void ShowZoomIfAutomatic(const BasicsRecords& records) {
    if (records.settings->Zoom)
        ShowAutomaticZoom(records);
}

} // namespace

void PaperSizeChanged(const BasicsRecords& records) {
    DocSettings& settings = *records.settings;
    int16_t old = settings.PaperSize;
    LRESULT chosen = old;
    SelectedItemData(records.page, IDC_PAPER_SIZE, &chosen);
    // Saved before the dialog can change the user sizes, so that a refused change can restore
    // them.
    UserPaperFields saved = LoadUserPaper(settings, false);
    if (chosen == kPaperUser) {
        if (RunCustomSizeFor(records, false) == IDOK) {
            settings.PaperSize = kPaperUser;
            MarkBasicsChanged(records.page);
        } else {
            // On cancel, the old paper goes back into both the record and the combo.
            settings.PaperSize = old;
            SelectPaperSize(records);
        }
    } else {
        settings.PaperSize = static_cast<int16_t>(chosen);
        // An unchanged non-user choice returns here, with no constraint check and no redraw.
        if (settings.PaperSize == old)
            return;
        WritePaperSize(records);
    }
    ControlChange change = BasicsChange(records.page, IDC_PAPER_SIZE);
    if (!CheckControlChange(change)) {
        settings.PaperSize = old;
        // The saved user sizes are restored only when the old paper was the user paper.
        if (old == kPaperUser)
            StoreUserPaper(settings, false, saved);
        SelectPaperSize(records);
        RecheckPaper(records, IDC_PAPER_SIZE);
    }
    // Tells FinishControlChange whether the paper still differs after any restore.
    FinishControlChange(change, settings.PaperSize != old);
    ShowZoomIfAutomatic(records);
    RedrawPage(records.page);
}

void OutputSizeChanged(const BasicsRecords& records) {
    DocSettings& settings = *records.settings;
    int16_t old = settings.OutPaperSize;
    UserPaperFields saved = LoadUserPaper(settings, true);
    uint8_t oldNup = settings.Nup;
    LRESULT chosen = old;
    SelectedItemData(records.page, IDC_OUTPUT_SIZE, &chosen);
    if (chosen == kPaperUser) {
        if (RunCustomSizeFor(records, true) == IDOK) {
            MarkBasicsChanged(records.page);
        } else {
            // On cancel, both the combo and chosen return to the old size, so the store below
            // keeps it.
            SelectItemByData(records.page, IDC_OUTPUT_SIZE, old);
            chosen = old;
        }
    }
    settings.OutPaperSize = static_cast<int16_t>(chosen);
    // Geometry follows the new output size before the constraint check.
    UpdatePaperGeometry(records.context);
    ShowZoomIfAutomatic(records);
    ControlChange change = BasicsChange(records.page, IDC_OUTPUT_SIZE);
    if (!CheckControlChange(change)) {
        settings.OutPaperSize = old;
        if (old == kPaperUser)
            StoreUserPaper(settings, true, saved);
        SelectItemByData(records.page, IDC_OUTPUT_SIZE, old);
        RecheckPaper(records, IDC_OUTPUT_SIZE);
    }
    ShowZoomIfAutomatic(records);
    ShowHintText(records.page, records.context, kBasicsPageId);
    // When a step above changed Nup, the binding corner and N-up order are fixed to match it.
    if (settings.Nup != oldNup) {
        FixBindingCorner(settings);
        FixNupOrder(settings);
    }
    if (settings.OutPaperSize != old)
        MarkBasicsChanged(records.page);
    RedrawPage(records.page);
}

void StoreJobMethodChanged(const BasicsRecords& records) {
    DocSettings& settings = *records.settings;
    uint8_t old = settings.JobRetention;
    LRESULT chosen = old;
    // When nothing is selected, the record keeps its method.
    if (SelectedItemData(records.page, IDC_STORE_JOB, &chosen))
        settings.JobRetention = static_cast<uint8_t>(chosen);
    ControlChange change = BasicsChange(records.page, IDC_STORE_JOB);
    bool refused = !CheckControlChange(change);
    if (refused) {
        settings.JobRetention = old;
        SelectItemByData(records.page, IDC_STORE_JOB, old);
    }
    ShowHintText(records.page, records.context, kBasicsPageId);
    uint8_t method = settings.JobRetention;
    // Method 3 opens the secured-job dialog, and methods 1 and 2 the stored-job dialog. Method 0,
    // a method above 3, or a refused change opens none.
    if (!refused && method >= 1 && method <= 3) {
        int dialog = method == 3 ? IDD_QDIMG_SECURED_JOB : IDD_QDIMG_STORED_JOB;
        if (RunJobSecurityDialog(records.page, records.context, dialog) == IDOK) {
            MarkBasicsChanged(records.page);
        } else {
            // Cancelling the job dialog returns the method to its old value.
            settings.JobRetention = old;
            SelectItemByData(records.page, IDC_STORE_JOB, old);
        }
    }
    // This can run after a confirmed dialog already marked the page.
    if (settings.JobRetention != old)
        MarkBasicsChanged(records.page);
    RedrawPage(records.page);
}

void UserSettingsClicked(const BasicsRecords& records) {
    if (RunJobSecurityDialog(records.page, records.context, IDD_QDIMG_USER_SETTINGS) == IDOK)
        MarkBasicsChanged(records.page);
    RedrawPage(records.page);
}
