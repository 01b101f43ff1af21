/*
 * Puts the Layout fields back to the default record. It counts which fields actually differed,
 * then redisplays every Layout list and box from the record. On Windows 2000 or later it also sets
 * reserved flags. Only a real change reruns the constraint pass, refreshes the hint text and marks
 * the page changed. The focus always returns to the Default button.
 */
#include "layout_default.h"

#include "layout_lists.h"

#include "pages/page_frame.h"
#include "pages/status_line.h"
#include "preview/picture_panel.h"

#include <common/os_version_class.h>
#include <page_control_ids.h>
#include <page_template_ids.h>

namespace {

// Copies the field from the default record; TRUE when it differed.
bool CopyDefault(uint8_t& field, uint8_t value) {
    if (field == value)
        return false;
    field = value;
    return true;
}

bool CopyLayoutDefaults(DocSettings& settings, const DocSettings& defaults) {
    bool changed = false;
    if (CopyDefault(settings.Nup, defaults.Nup)) {
        // The second reserved flag follows N-up, but only when N-up itself differed.
        settings.ReservedFlags2863[1] = defaults.ReservedFlags2863[1];
        changed = true;
    }
    changed |= CopyDefault(settings.DoubleSides, defaults.DoubleSides);
    changed |= CopyDefault(settings.BindingEdge, defaults.BindingEdge);
    // The corner is copied every time but never counts as a change.
    settings.BindingCorner = defaults.BindingCorner;
    changed |= CopyDefault(settings.Rotate180, defaults.Rotate180);
    changed |= CopyDefault(settings.CenterErase, defaults.CenterErase);
    changed |= CopyDefault(settings.Staple, defaults.Staple);
    changed |= CopyDefault(settings.Fold, defaults.Fold);
    changed |= CopyDefault(settings.Punch, defaults.Punch);
    return changed;
}

void ShowLayoutSettings(HWND page, DocSettings& settings, const DeviceOptions* options) {
    // The edge list is filled first, since for a booklet it may move the stored edge;
    // SyncBindingCorner then picks up that edge.
    FillBindingEdgeList(page, settings);
    SelectNup(page, settings.Nup);
    SelectDoubleSides(page, settings.DoubleSides);
    SyncBindingCorner(page, settings);
    ShowLayoutChecks(page, settings);
    // Filling the finishing lists can repair staple, fold and punch to values the lists actually
    // offer.
    FillFinishingLists(page, settings, options);
    EnableLayoutControls(page, settings);
}

} // namespace

INT_PTR LayoutDefault(HWND page, HWND tooltip) {
    const PageContext* context = StoredPageContext(page);
    DocSettings* settings = GetDocSettings(context);
    const DocSettings* defaults = GetDefaultDocSettings(context);
    if (!settings || !defaults)
        return 1;
    bool changed = CopyLayoutDefaults(*settings, *defaults);
    ShowLayoutSettings(page, *settings, GetDeviceOptions(context));
    // These flags are set whether or not anything changed, after the page has been redisplayed.
    if (GetOsVersionClass() >= kOsWindows2000) {
        settings->ReservedFlags2863[6] = 1;
        settings->ReservedFlags2863[3] = 1;
        settings->ReservedFlags2863[1] = defaults->ReservedFlags2863[1];
    }
    if (changed) {
        // Changes to the corner or the reserved flags alone do not trigger the pass or the change
        // mark.
        RunPageConstraintPass(page, tooltip, IDD_LAYOUT);
        ShowHintText(page, context, IDD_LAYOUT);
        MarkPageChanged(page, true);
    }
    RedrawPage(page);
    SetFocus(GetDlgItem(page, IDC_DEFAULT));
    return 1;
}
