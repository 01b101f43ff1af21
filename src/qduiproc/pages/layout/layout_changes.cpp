/*
 * Runs the Layout page's change handlers, which all follow one order. Each saves the old fields,
 * reads the control into the record and asks CheckControlChange. On a refusal it restores the old
 * values and the control's selection. FinishControlChange then reports whether the value really
 * changed, the dependent lists and enable states follow, and the page is redrawn. Without settings
 * a handler returns 1 and does nothing.
 */
#include "layout_changes.h"

#include "combo_lists.h"
#include "layout_lists.h"
#include "layout_reads.h"
#include "nup_style_dialog.h"

#include "pages/page_frame.h"
#include "constraints/hint_areas.h"
#include "pages/status_line.h"
#include "preview/picture_panel.h"
#include "settings/layout_fixups.h"

#include <page_control_ids.h>
#include <page_template_ids.h>

namespace {

ControlChange ChangeOf(HWND page, HWND tooltip, int control) {
    return ControlChange{page, tooltip, IDD_LAYOUT, control, true};
}

bool Checked(HWND page, int control) {
    return IsDlgButtonChecked(page, control) == BST_CHECKED;
}

} // namespace

INT_PTR NupChanged(HWND page, HWND tooltip) {
    const PageContext* context = StoredPageContext(page);
    DocSettings* settings = GetDocSettings(context);
    if (!settings)
        return 1;
    // All three fields are saved because a refusal restores all three, not just N-up.
    uint8_t nup = settings->Nup;
    uint8_t style = settings->NupStyle;
    uint8_t border = settings->BorderLine;
    // A failed read returns before any check, change mark or redraw.
    if (!ReadNup(page, context, *settings))
        return 1;
    ControlChange change = ChangeOf(page, tooltip, IDC_NUP);
    if (!CheckControlChange(change)) {
        settings->Nup = nup;
        settings->NupStyle = style;
        settings->BorderLine = border;
        SelectNup(page, nup);
    }
    // This compares after any restore, so a refused N-up counts as unchanged.
    FinishControlChange(change, settings->Nup != nup);
    if (settings->Nup != nup) {
        // Only an actual N-up change refits the corner and page order and refills the staple list.
        FixBindingCorner(*settings);
        FixNupOrder(*settings);
        FillStapleList(page, *settings);
    }
    // The edge list is refilled even when N-up is unchanged. For a booklet the fill can move the
    // stored edge, so the corner is fixed and the selection synced afterwards.
    FillBindingEdgeList(page, *settings);
    FixBindingCorner(*settings);
    SyncBindingCorner(page, *settings);
    EnableLayoutControls(page, *settings);
    RedrawPage(page);
    return 1;
}

INT_PTR DoubleSidesChanged(HWND page, HWND tooltip) {
    const PageContext* context = StoredPageContext(page);
    DocSettings* settings = GetDocSettings(context);
    if (!settings)
        return 1;
    uint8_t old = settings->DoubleSides;
    if (!ReadDoubleSides(page, context, *settings))
        return 1;
    ControlChange change = ChangeOf(page, tooltip, IDC_DOUBLE_SIDES);
    if (!CheckControlChange(change)) {
        settings->DoubleSides = old;
        SelectDoubleSides(page, old);
    }
    FinishControlChange(change, settings->DoubleSides != old);
    RedrawPage(page);
    return 1;
}

INT_PTR BindingEdgeChanged(HWND page, HWND tooltip) {
    DocSettings* settings = GetDocSettings(StoredPageContext(page));
    if (!settings)
        return 1;
    uint8_t old = settings->BindingEdge;
    uint8_t style = settings->NupStyle;
    if (!ReadBindingEdge(page, *settings))
        return 1;
    ControlChange change = ChangeOf(page, tooltip, IDC_BINDING_EDGE);
    if (!CheckControlChange(change)) {
        // A booklet's page order was set from the refused edge; it returns with the edge.
        settings->BindingEdge = old;
        settings->NupStyle = style;
        SyncBindingCorner(page, *settings);
    }
    FinishControlChange(change, settings->BindingEdge != old);
    // The staple offers depend on the effective edge (top offers one-left and one-right), so the
    // list is refilled only when the edge really moved.
    if (settings->BindingEdge != old)
        FillStapleList(page, *settings);
    RedrawPage(page);
    return 1;
}

INT_PTR CheckChanged(HWND page, HWND tooltip, int box) {
    DocSettings* settings = GetDocSettings(StoredPageContext(page));
    if (!settings)
        return 1;
    // Any box id other than IDC_ROTATE_180 addresses CenterErase.
    uint8_t& field = box == IDC_ROTATE_180 ? settings->Rotate180 : settings->CenterErase;
    uint8_t old = field;
    // Centre erase is stored inverted: 0 while the box is checked.
    bool inverted = box == IDC_CENTER_ERASE;
    // Rotate checked gives true != false, stored as 1. Centre erase checked gives true != true,
    // stored as 0.
    field = Checked(page, box) != inverted ? 1 : 0;
    ControlChange change = ChangeOf(page, tooltip, box);
    if (!CheckControlChange(change)) {
        field = old;
        // Resets both boxes from the record, which puts the refused box back.
        ShowLayoutChecks(page, *settings);
    }
    FinishControlChange(change, field != old);
    RedrawPage(page);
    return 1;
}

INT_PTR FinishingChanged(HWND page, HWND tooltip, int list) {
    DocSettings* settings = GetDocSettings(StoredPageContext(page));
    if (!settings)
        return 1;
    uint8_t& field = FinishingField(*settings, list);
    uint8_t old = field;
    ReadFinishing(page, list, *settings);
    // Captured before a refusal can overwrite the field with the old value.
    uint8_t chosen = field;
    ControlChange change = ChangeOf(page, tooltip, list);
    if (!CheckControlChange(change)) {
        field = old;
        // Reselects the old value. If the list no longer offers it, the field takes the list's
        // current or first item instead.
        RepairComboSelection(GetDlgItem(page, list), &field);
    }
    // The page counts as changed by the choice the user made, even when it was refused.
    FinishControlChange(change, chosen != old);
    // Fold decides whether centre erase is enabled, so the enable states follow every finishing
    // change.
    EnableLayoutControls(page, *settings);
    RedrawPage(page);
    return 1;
}

INT_PTR StyleClicked(HWND page) {
    const PageContext* context = StoredPageContext(page);
    DocSettings* settings = GetDocSettings(context);
    if (!settings)
        return 1;
    // The dialog measures the N-up mark, which the page shares, on itself; the page's place
    // of the mark returns with the page.
    HintArea* mark = FindHintArea(IDC_NUP_MARK);
    // The mark's rectangle is saved before the dialog reuses it, and restored afterwards.
    RECT place = mark ? mark->rect : RECT{};
    INT_PTR result = RunStyleSettingDialog(page, context);
    if (mark)
        mark->rect = place;
    // The N-up selection is refreshed from the record whether the dialog ended with OK or not.
    SelectNup(page, settings->Nup);
    if (result == IDOK) {
        FillBindingEdgeList(page, *settings);
        FixBindingCorner(*settings);
        SyncBindingCorner(page, *settings);
        EnableLayoutControls(page, *settings);
        // Only OK marks the page changed; a cancelled dialog leaves the change state alone.
        MarkPageChanged(page, true);
    }
    RedrawPage(page);
    return 1;
}
