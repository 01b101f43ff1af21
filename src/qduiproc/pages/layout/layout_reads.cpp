/*
 * Copies the Layout page's controls into the sheet's settings record when the page is left.
 * LayoutValidate reads the N-up list first, then double sides and the binding edge, then the two
 * check boxes, and then the staple, fold and punch lists in that order. The first list that cannot
 * be read stops the pass through RefuseLeavingPage, so fields read before it are already written.
 * The booklet helper recomputes binding corner and page order whenever the N-up or the edge is
 * read for a booklet. MarkLayoutWritten finishes a full pass.
 */
#include "layout_reads.h"

#include "combo_lists.h"

#include "pages/driver_items.h"
#include "pages/page_frame.h"
#include "pages/settings_classes.h"

#include <common/os_version_class.h>
#include <initializer_list>
#include <page_control_ids.h>

namespace {

// NupStyle values that SetBookletBinding stores for a booklet, one for each binding it picks.
constexpr uint8_t kBookletLeftStyle = 8;
constexpr uint8_t kBookletRightStyle = 9;
constexpr uint8_t kBookletTopStyle = 10;

// A booklet's binding corner and page order follow its binding edge.
void SetBookletBinding(DocSettings& settings) {
    // Auto counts as top binding on any sheet that is not portrait. For example, auto on landscape
    // gives corner 2 and style 10, and auto on portrait falls to the left case with corner 0 and
    // style 8.
    bool top = settings.BindingEdge == kBindTop ||
               (settings.BindingEdge == kBindAuto && settings.Orientation != kOrientationPortrait);
    if (top) {
        settings.BindingCorner = 2;
        settings.NupStyle = kBookletTopStyle;
    } else if (settings.BindingEdge == kBindRight) {
        settings.BindingCorner = 1;
        settings.NupStyle = kBookletRightStyle;
    } else {
        settings.BindingCorner = 0;
        settings.NupStyle = kBookletLeftStyle;
    }
}

bool Checked(HWND page, int control) {
    return IsDlgButtonChecked(page, control) == BST_CHECKED;
}

} // namespace

// N-up goes to both the record and the driver's pages-per-sheet item. Only a booklet clears the
// border line and re-reads the binding edge, so the corner and the order match the edge shown; an
// empty edge list leaves the stored edge as it was.
BOOL ReadNup(HWND page, const PageContext* context, DocSettings& settings) {
    int32_t nup = 0;
    if (!SelectedComboValue(GetDlgItem(page, IDC_NUP), &nup))
        return FALSE;
    settings.Nup = static_cast<uint8_t>(nup);
    SetDriverPagesPerSheet(context, settings.Nup);
    if (settings.Nup != kNupBooklet)
        return TRUE;
    settings.BorderLine = 0;
    int32_t edge = 0;
    if (SelectedComboValue(GetDlgItem(page, IDC_BINDING_EDGE), &edge)) {
        settings.BindingEdge = static_cast<uint8_t>(edge);
        SetBookletBinding(settings);
    }
    return TRUE;
}

BOOL ReadDoubleSides(HWND page, const PageContext* context, DocSettings& settings) {
    int32_t twoSided = 0;
    if (!SelectedComboValue(GetDlgItem(page, IDC_DOUBLE_SIDES), &twoSided))
        return FALSE;
    // The list gives 0 or non-zero, but the record stores 1 for one-sided and, for two-sided,
    // whatever DuplexModeOfCorner derives from the record's binding corner.
    settings.DoubleSides = twoSided ? DuplexModeOfCorner(settings) : 1;
    SetDriverDuplex(context, settings.DoubleSides);
    return TRUE;
}

BOOL ReadBindingEdge(HWND page, DocSettings& settings) {
    int32_t edge = 0;
    if (!SelectedComboValue(GetDlgItem(page, IDC_BINDING_EDGE), &edge))
        return settings.Nup == kNupBooklet;
    settings.BindingEdge = static_cast<uint8_t>(edge);
    if (settings.Nup == kNupBooklet)
        SetBookletBinding(settings);
    return TRUE;
}

uint8_t& FinishingField(DocSettings& settings, int list) {
    if (list == IDC_STAPLE)
        return settings.Staple;
    if (list == IDC_FOLD)
        return settings.Fold;
    return settings.Punch;
}

BOOL ReadFinishing(HWND page, int list, DocSettings& settings) {
    int32_t value = 0;
    if (!SelectedComboValue(GetDlgItem(page, list), &value))
        return settings.Nup == kNupBooklet;
    FinishingField(settings, list) = static_cast<uint8_t>(value);
    return TRUE;
}

void MarkLayoutWritten(DocSettings& settings) {
    // Before Windows 2000 the reserved flags are left untouched.
    if (GetOsVersionClass() < kOsWindows2000)
        return;
    settings.ReservedFlags2863[1] = 1;
    settings.ReservedFlags2863[3] = 1;
    settings.ReservedFlags2863[6] = 1;
}

// Returns 0 both when there is no record and when every read succeeds.
INT_PTR LayoutValidate(HWND page) {
    const PageContext* context = StoredPageContext(page);
    DocSettings* settings = GetDocSettings(context);
    if (!settings)
        return 0;
    if (!ReadNup(page, context, *settings))
        return RefuseLeavingPage(page, IDC_NUP);
    if (!ReadDoubleSides(page, context, *settings))
        return RefuseLeavingPage(page, IDC_DOUBLE_SIDES);
    if (!ReadBindingEdge(page, *settings))
        return RefuseLeavingPage(page, IDC_BINDING_EDGE);
    settings->Rotate180 = Checked(page, IDC_ROTATE_180) ? 1 : 0;
    // The centre erase box is stored inverted: checked writes 0, unchecked writes 1.
    settings->CenterErase = Checked(page, IDC_CENTER_ERASE) ? 0 : 1;
    for (int list : {IDC_STAPLE, IDC_FOLD, IDC_PUNCH})
        if (!ReadFinishing(page, list, *settings))
            return RefuseLeavingPage(page, list);
    MarkLayoutWritten(*settings);
    return 0;
}
