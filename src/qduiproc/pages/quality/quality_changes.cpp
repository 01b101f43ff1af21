/*
 * Handles the Quality page's controls by writing each change into the sheet's DocSettings record
 * and asking the constraint engine, through CheckControlChange, whether the new value may stand.
 * When it may not, the old value and the control's state are put back. Each handler then reports
 * through FinishControlChange and repaints the page. The exposure list, the colour radios, the
 * adjustment radios and the glossy box each map to one byte of the record, and ShowQualityChoices
 * redraws all four from it. The default button and the two sub-dialog buttons work on the same
 * record, found through the page's stored context.
 */
#include "document_page_messages.h"
#include "option_lists.h"
#include "quality_bytes.h"
#include "quality_dialogs.h"
#include "quality_page.h"

#include "pages/page_frame.h"
#include "pages/settings_untitled.h"
#include "pages/status_line.h"
#include "preview/picture_panel.h"

#include <page_control_ids.h>
#include <page_template_ids.h>

namespace {

// CheckRadioButton checks the second button when secondChecked is true, else the first, and clears
// every button whose id lies between them.
void ShowRadioPair(HWND page, int first, int second, bool secondChecked) {
    CheckRadioButton(page, first, second, secondChecked ? second : first);
}

// SelectColor 0 shows Color; any other value shows Grayscale.
void ShowColorRadios(HWND page, uint8_t selectColor) {
    ShowRadioPair(page, IDC_COLOR, IDC_GRAYSCALE, selectColor != 0);
}

// Only mode 1 shows Detailed; 0 and every other value show Simple.
void ShowAdjustRadios(HWND page, uint8_t mode) {
    ShowRadioPair(page, IDC_ADJUST_SIMPLE, IDC_ADJUST_DETAILED, mode == 1);
}

void ShowGlossy(HWND page, uint8_t glossy) {
    CheckDlgButton(page, IDC_GLOSSY, glossy ? BST_CHECKED : BST_UNCHECKED);
}

bool Checked(HWND page, int control) {
    return IsDlgButtonChecked(page, control) == BST_CHECKED;
}

// Bundles the page, its tooltip, the Quality dialog id and the control into the ControlChange that
// CheckControlChange and FinishControlChange both take.
ControlChange ChangeOf(HWND page, int control) {
    return ControlChange{page, QualityTooltip(), IDD_QUALITY, control, true};
}

} // namespace

void ShowQualityChoices(HWND page, const DocSettings& settings) {
    SelectItemById(GetDlgItem(page, IDC_EXPOSURE), settings.Exposure);
    ShowColorRadios(page, settings.SelectColor);
    ShowAdjustRadios(page, settings.QualityAdjustMode);
    ShowGlossy(page, settings.GlossyMode);
}

void FillExposureList(HWND page) {
    FillOptionList(GetDlgItem(page, IDC_EXPOSURE), {"Exposure", {}, 0});
}

INT_PTR ExposureChanged(HWND page) {
    PageContext* context = StoredPageContext(page);
    DocSettings* settings = GetDocSettings(context);
    if (!settings)
        return 1;
    HWND list = GetDlgItem(page, IDC_EXPOSURE);
    // The old value is kept so that a refused change can be undone and a real change can be told
    // apart from reselecting the same item.
    uint8_t old = settings->Exposure;
    int32_t chosen;
    // With no selection the record keeps its value, which then counts as unchanged.
    if (SelectedItemId(list, &chosen))
        settings->Exposure = static_cast<uint8_t>(chosen);
    ControlChange change = ChangeOf(page, IDC_EXPOSURE);
    // A refused value is taken back in both the record and the list's selection.
    if (!CheckControlChange(change)) {
        settings->Exposure = old;
        SelectItemById(list, old);
    }
    bool changed = settings->Exposure != old;
    // Another kind of document starts from the default adjustment.
    if (const DocSettings* defaults = changed ? GetDefaultDocSettings(context) : nullptr) {
        // The mode and the thirteen bytes come from the defaults together, and the adjustment
        // radios are redrawn to show the new mode.
        settings->QualityAdjustMode = defaults->QualityAdjustMode;
        CopyQualityAdjustBytes(*settings, *defaults);
        ShowAdjustRadios(page, settings->QualityAdjustMode);
    }
    // A refused change has already restored the old value, so it reports no change here.
    FinishControlChange(change, changed);
    RedrawPage(page);
    return 1;
}

INT_PTR QualityRadioChanged(HWND page, int control) {
    DocSettings* settings = GetDocSettings(StoredPageContext(page));
    if (!settings)
        return 1;
    // Color and Grayscale edit SelectColor, and the two adjustment radios edit QualityAdjustMode;
    // one reference lets the rest of the handler serve both pairs.
    bool color = control == IDC_COLOR || control == IDC_GRAYSCALE;
    uint8_t& field = color ? settings->SelectColor : settings->QualityAdjustMode;
    uint8_t old = field;
    // Reads the pair's state, not the clicked id: Color checked gives 0, else 1; Detailed checked
    // gives 1, else 0.
    uint8_t read =
        color ? (Checked(page, IDC_COLOR) ? 0 : 1) : (Checked(page, IDC_ADJUST_DETAILED) ? 1 : 0);
    field = read;
    ControlChange change = ChangeOf(page, control);
    if (!CheckControlChange(change)) {
        field = old;
        // Only the pair that was clicked is redrawn with the old value.
        color ? ShowColorRadios(page, old) : ShowAdjustRadios(page, old);
    }
    // The sheet hears of the click even when the engine put the old value back.
    FinishControlChange(change, read != old);
    RedrawPage(page);
    return 1;
}

INT_PTR GlossyChanged(HWND page) {
    DocSettings* settings = GetDocSettings(StoredPageContext(page));
    if (!settings)
        return 1;
    uint8_t old = settings->GlossyMode;
    settings->GlossyMode = Checked(page, IDC_GLOSSY) ? 1 : 0;
    ControlChange change = ChangeOf(page, IDC_GLOSSY);
    if (!CheckControlChange(change)) {
        settings->GlossyMode = old;
        ShowGlossy(page, old);
    }
    // After a refusal the old value is back in place, so this comparison reports no change.
    FinishControlChange(change, settings->GlossyMode != old);
    RedrawPage(page);
    return 1;
}

INT_PTR QualityDefault(HWND page) {
    PageContext* context = StoredPageContext(page);
    DocSettings* settings = GetDocSettings(context);
    const DocSettings* defaults = GetDefaultDocSettings(context);
    if (!settings || !defaults)
        return 1;
    // Becomes true only when at least one of the four fields differed from the defaults.
    bool copied = false;
    // Only these four fields are reset; the thirteen adjustment bytes keep their values.
    for (uint8_t DocSettings::*field :
         {&DocSettings::Exposure, &DocSettings::SelectColor, &DocSettings::QualityAdjustMode,
          &DocSettings::GlossyMode}) {
        if (settings->*field != defaults->*field) {
            settings->*field = defaults->*field;
            copied = true;
        }
    }
    // The controls are redrawn from the record even when nothing was copied.
    ShowQualityChoices(page, *settings);
    return FinishPageDefault(page, QualityTooltip(), IDD_QUALITY, copied);
}

INT_PTR AdjustmentButton(HWND page) {
    PageContext* context = StoredPageContext(page);
    DocSettings* settings = GetDocSettings(context);
    // The page counts as changed only after OK (1); Cancel (2) and a dialog that could not be made
    // (-1) leave it as it was.
    if (settings && RunQualityAdjustDialog(page, context, settings->QualityAdjustMode) == 1)
        MarkPageChanged(page, true);
    return 1;
}

// The fonts are not part of the page's picture: the page is not repainted.
INT_PTR FontButton(HWND page) {
    if (RunFontSettingsDialog(page, StoredPageContext(page)) != 1)
        return 1;
    // PSM_CHANGED tells the property sheet that the page changed, which enables its Apply button;
    // no constraint check runs for fonts.
    SendMessageW(GetParent(page), PSM_CHANGED, reinterpret_cast<WPARAM>(page), 0);
    // The settings no longer match a saved favourite, so they are marked as untitled.
    MarkSettingsUntitled(page, GetDocSettings(StoredPageContext(page)));
    return 1;
}
