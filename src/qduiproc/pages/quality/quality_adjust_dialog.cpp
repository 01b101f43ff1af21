/*
 * Runs the quality adjustment sub-dialog in its simple or detailed form; one procedure serves
 * both. kAdjustTable maps each byte of the record's quality adjustment run to the form that shows
 * it and the list that edits it. Set-up, change, OK and Default all walk that table and act only
 * on entries whose form matches the record's QualityAdjustMode. In grayscale, the colour-match
 * lists lose the colorimetric row and the pure-black controls are disabled. Each list change
 * writes its byte, runs the constraint check and restores the old byte if the check fails.
 */
#include "option_lists.h"
#include "quality_bytes.h"
#include "quality_dialogs.h"
#include "sub_dialog_frame.h"

#include "pages/page_frame.h"
#include "pages/status_line.h"
#include "pages/sub_dialogs.h"

#include <common/picture_library_ids.h>
#include <common/quality_dialog_ids.h>

namespace {

// The two values of the record's QualityAdjustMode that kAdjustTable's entries carry.
constexpr uint8_t kSimple = 0;
constexpr uint8_t kDetailed = 1;
// The hints and constraint passes of both forms go by the detailed form's id.
constexpr int kDialogId = IDD_QDIMG_QUALITY_DETAILED;
// Grayscale printing offers no colorimetric matching and takes automatic matching instead.
constexpr int32_t kColorimetric = 2;
constexpr int32_t kAutoMatching = 10;

// Byte i of the quality adjustment run: the form that shows it, its list and the option
// table that fills the list.
struct AdjustEntry {
    uint8_t mode;
    int combo;
    const char* table;
};

// Entry i describes byte i, so the order must follow the bytes QualityAdjustByte reads. Some lists
// appear in both forms: IDC_QA_COLOR_MATCH edits byte 0 in the simple form and byte 1 in the
// detailed form. The mode is what tells them apart. An entry left out would be value-initialised
// to the simple form with combo 0 and no table.
constexpr AdjustEntry kAdjustTable[kQualityAdjustBytes] = {
    {kSimple, IDC_QA_COLOR_MATCH, "ColorMatch"},
    {kDetailed, IDC_QA_COLOR_MATCH, "ColorMatch"},
    {kDetailed, IDC_QA_TEXT_COLOR_MATCH, "ColorMatch"},
    {kSimple, IDC_QA_PURE_BLACK, "PureBlack"},
    {kDetailed, IDC_QA_PURE_BLACK, "PureBlack"},
    {kDetailed, IDC_QA_TEXT_PURE_BLACK, "PureBlack"},
    {kSimple, IDC_QA_SCREEN, "Screen"},
    {kDetailed, IDC_QA_SCREEN, "Screen"},
    {kDetailed, IDC_QA_TEXT_SCREEN, "Screen"},
    {kSimple, IDC_QA_SMOOTHING, "Smoothing"},
    {kDetailed, IDC_QA_SMOOTHING, "Smoothing"},
    {kDetailed, IDC_QA_GRAPHICS_COLOR, "Graphic"},
    {kDetailed, IDC_QA_GRAPHICS_SCREEN, "Graphic"},
};

constexpr HelpPair kHelpPairs[] = {
    {2840, 6210}, {2845, 6310}, {2846, 6310}, {2847, 6310}, {2851, 6320}, {2852, 6320},
    {2853, 6320}, {2857, 6330}, {2858, 6330}, {2859, 6330}, {2841, 6250}, {2848, 6310},
    {2849, 6310}, {2850, 6310}, {2854, 6320}, {2855, 6320}, {2856, 6320}, {2860, 6330},
    {2861, 6330}, {2862, 6330}, {2863, 6340}, {2864, 6340}, {2865, 6340}, {2461, 6300},
    {2843, 6350}, {2866, 6350}, {2844, 6360}, {2867, 6360}, {1022, 9510}, {0, 0},
};

bool IsColorMatchCombo(int combo) {
    return combo == IDC_QA_COLOR_MATCH || combo == IDC_QA_TEXT_COLOR_MATCH;
}

// Pure black means nothing in grayscale.
void ShowPureBlackState(HWND dialog, const DocSettings& settings) {
    // Any nonzero SelectColor disables these controls, matching the grey test in
    // FillAdjustmentCombos.
    for (int control : {IDC_QA_TEXT_PURE_BLACK_LABEL, IDC_QA_TEXT_PURE_BLACK,
                        IDC_QA_PURE_BLACK_LABEL, IDC_QA_PURE_BLACK})
        EnableWindow(GetDlgItem(dialog, control), settings.SelectColor == 0);
}

void FillAdjustmentCombos(HWND dialog, DocSettings& settings) {
    bool grey = settings.SelectColor != 0;
    for (size_t i = 0; i < kQualityAdjustBytes; ++i) {
        const AdjustEntry& entry = kAdjustTable[i];
        if (entry.mode != settings.QualityAdjustMode)
            continue;
        bool noColorimetric = grey && IsColorMatchCombo(entry.combo);
        HWND combo = GetDlgItem(dialog, entry.combo);
        if (noColorimetric) {
            FillOptionList(combo, {entry.table, {kColorimetric}, 0});
            // Set-up changes the record itself, so the list, which no longer offers 2, can still
            // show a selection. For example, a byte of 2 in grayscale becomes 10.
            if (QualityAdjustByte(settings, i) == kColorimetric)
                QualityAdjustByte(settings, i) = kAutoMatching;
        } else {
            FillOptionList(combo, {entry.table, {}, 0});
        }
    }
}

void ShowAdjustment(HWND dialog, DocSettings& settings) {
    // Only the current form's bytes are shown, so a list used by both forms shows that form's
    // byte.
    for (size_t i = 0; i < kQualityAdjustBytes; ++i)
        if (kAdjustTable[i].mode == settings.QualityAdjustMode)
            SelectItemById(GetDlgItem(dialog, kAdjustTable[i].combo),
                           QualityAdjustByte(settings, i));
    ShowPureBlackState(dialog, settings);
}

void SetUpAdjustment(HWND dialog, DocSettings* settings) {
    if (!settings)
        return;
    FillAdjustmentCombos(dialog, *settings);
    ShowAdjustment(dialog, *settings);
}

INT_PTR AdjustmentChanged(HWND dialog, int control) {
    PageContext* context = StoredPageContext(dialog);
    DocSettings* settings = GetDocSettings(context);
    if (!settings)
        return 1;
    for (size_t i = 0; i < kQualityAdjustBytes; ++i) {
        // A list is matched together with the mode. For example, IDC_QA_PURE_BLACK edits byte 3 in
        // the simple form and byte 4 in the detailed form.
        if (kAdjustTable[i].combo != control || kAdjustTable[i].mode != settings->QualityAdjustMode)
            continue;
        uint8_t& byte = QualityAdjustByte(*settings, i);
        uint8_t old = byte;
        HWND combo = GetDlgItem(dialog, control);
        int32_t chosen;
        // With no selection the byte stays as it was, but the check still runs.
        if (SelectedItemId(combo, &chosen))
            byte = static_cast<uint8_t>(chosen);
        if (!CheckControlChange({dialog, nullptr, kDialogId, control, false})) {
            byte = old;
            SelectItemById(combo, old);
        }
        break;
    }
    ShowHintText(dialog, context, kDialogId);
    // Pure black's enabled state is reapplied from the record after every change, kept or not.
    ShowPureBlackState(dialog, *settings);
    return 1;
}

// A list without a selection keeps its byte.
INT_PTR AdjustOk(HWND dialog) {
    if (DocSettings* settings = GetDocSettings(StoredPageContext(dialog))) {
        for (size_t i = 0; i < kQualityAdjustBytes; ++i) {
            int32_t chosen;
            if (kAdjustTable[i].mode == settings->QualityAdjustMode &&
                SelectedItemId(GetDlgItem(dialog, kAdjustTable[i].combo), &chosen))
                QualityAdjustByte(*settings, i) = static_cast<uint8_t>(chosen);
        }
    }
    EndDialog(dialog, 1);
    return 1;
}

INT_PTR AdjustDefault(HWND dialog) {
    PageContext* context = StoredPageContext(dialog);
    DocSettings* settings = GetDocSettings(context);
    const DocSettings* defaults = GetDefaultDocSettings(context);
    if (!settings || !defaults)
        return 1;
    // The constraint check runs over the copied bytes before the lists show them.
    CopyQualityAdjustBytes(*settings, *defaults);
    CheckWholeDialog(dialog, kDialogId);
    ShowAdjustment(dialog, *settings);
    return 1;
}

INT_PTR Command(HWND dialog, int control, int code) {
    switch (control) {
    case IDOK:
        return AdjustOk(dialog);
    case IDC_QA_DEFAULT:
        return AdjustDefault(dialog);
    }
    // A list of either form is acted on only for CBN_SELCHANGE; AdjustmentChanged then picks the
    // byte by the record's mode.
    for (const AdjustEntry& entry : kAdjustTable)
        if (entry.combo == control)
            return code == CBN_SELCHANGE ? AdjustmentChanged(dialog, control) : 0;
    return 0;
}

// The Help button's topic is 6200.
constexpr SubDialogFrame kFrame = {
    kDialogId, "Dlg_QualityAdjust", {kHelpPairs, 6200}, SetUpAdjustment, Command};

INT_PTR CALLBACK QualityAdjustDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return SubDialogMessage(kFrame, dialog, message, wParam, lParam);
}

} // namespace

INT_PTR RunQualityAdjustDialog(HWND owner, const PageContext* context, uint8_t mode) {
    // Any mode other than 1 opens the simple template, yet the handlers choose their bytes by the
    // record's QualityAdjustMode and not by this argument.
    int templateId = mode == kDetailed ? IDD_QDIMG_QUALITY_DETAILED : IDD_QDIMG_QUALITY_SIMPLE;
    return RunImageDialog(owner, context, templateId, QualityAdjustDialogProc);
}
