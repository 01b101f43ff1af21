/*
 * Fills, selects and enables the Layout page's lists. Some rows are offered only for the current
 * edge, orientation or installed hardware. When a stored value is withheld, the fill moves it to
 * its replacement in the record, and RepairComboSelection makes the field match what the list
 * shows. SyncBindingCorner then derives the binding corner from the edge and the sheet's
 * direction.
 */
#include "layout_lists.h"

#include "combo_lists.h"

#include "pages/settings_classes.h"
#include "settings/layout_fixups.h"

#include <common/binding_edge.h>
#include <page_control_ids.h>

namespace {

constexpr int kStripItemHeight = 32;
constexpr uint8_t kStapleOne = 1;
constexpr uint8_t kStapleOneLeft = 2;
constexpr uint8_t kStapleOneRight = 3;

// Whether a staple row is offered for the effective edge; a stored staple that is not
// offered moves to the one that replaces it.
bool OfferStaple(int32_t id, int edge, uint8_t& staple) {
    // Off the top edge the one-left and one-right rows are withheld, and a stored one of them
    // becomes the plain one. With a left edge, staple 2 becomes 1.
    if (edge != kBindTop && (id == kStapleOneLeft || id == kStapleOneRight)) {
        if (staple == id)
            staple = kStapleOne;
        return false;
    }
    // On the top edge the plain one row is withheld, and a stored 1 becomes one-left (2).
    if (edge == kBindTop && id == kStapleOne) {
        if (staple == kStapleOne)
            staple = kStapleOneLeft;
        return false;
    }
    return true;
}

// Whether a binding edge is offered for a booklet; a stored edge that is not offered moves.
bool OfferBookletEdge(int32_t id, DocSettings& settings) {
    // A portrait booklet withholds the top edge. A stored top edge becomes left with corner 0.
    if (settings.Orientation == kOrientationPortrait) {
        if (id != kBindTop)
            return true;
        if (settings.BindingEdge == kBindTop) {
            settings.BindingEdge = kBindLeft;
            settings.BindingCorner = 0;
        }
        return false;
    }
    // A landscape booklet withholds the left and right edges. A stored left or right edge becomes
    // top with corner 6.
    if (id != kBindLeft && id != kBindRight)
        return true;
    if (settings.BindingEdge == kBindLeft || settings.BindingEdge == kBindRight) {
        settings.BindingEdge = kBindTop;
        settings.BindingCorner = 6;
    }
    return false;
}

// Punch rows 1 to 3 (2, 3 and 4 holes) need their hole count installed.
bool OfferPunchRow(size_t row, const DeviceOptions* options) {
    // Keyed on row position, not id. Row 0 and rows past 3 are always offered, and null options
    // withhold rows 1 to 3.
    switch (row) {
    case 1:
        return options && options->OptPunchHole2;
    case 2:
        return options && options->OptPunchHole3;
    case 3:
        return options && options->OptPunchHole4;
    default:
        return true;
    }
}

void FillPlainList(HWND list, const OptionEntry* rows) {
    ResetComboList(list, 0);
    for (const OptionEntry* row = rows; row && !IsEndRow(*row); ++row)
        AddComboItem(list, row->name, row->id, 0);
}

void FillPunchList(HWND page, uint8_t* punch, const DeviceOptions* options) {
    HWND list = GetDlgItem(page, IDC_PUNCH);
    ResetComboList(list, 0);
    const OptionEntry* rows = NamedRows("Punch");
    // Walks by index because OfferPunchRow keys on row position.
    for (size_t i = 0; rows && !IsEndRow(rows[i]); ++i)
        if (OfferPunchRow(i, options))
            AddComboItem(list, rows[i].name, rows[i].id, 0);
    // A withheld stored punch takes the list's selection, or its first row.
    RepairComboSelection(list, punch);
}

// The binding corner of an edge: the first value while the sheet lies landscape.
uint8_t CornerOfEdge(uint8_t edge, bool landscapeSheet, uint8_t corner) {
    // A right edge gives corner 5 on a landscape sheet and 1 on a portrait one. An unknown edge
    // keeps the current corner.
    switch (edge) {
    case kBindAuto:
        return landscapeSheet ? 2 : 0;
    case kBindLeft:
        return landscapeSheet ? 4 : 0;
    case kBindTop:
        return landscapeSheet ? 2 : 6;
    case kBindRight:
        return landscapeSheet ? 5 : 1;
    default:
        return corner;
    }
}

} // namespace

void FillNupList(HWND list, BOOL withoutOneUp, BOOL withBooklet) {
    ResetComboList(list, kStripItemHeight);
    for (const OptionEntry* row = GetNupKeywordTable(withoutOneUp); row && !IsEndRow(*row); ++row)
        if (withBooklet || row->id != kNupBooklet)
            AddComboItem(list, row->name, row->id, kStripItemHeight);
}

void FillDoubleSidesList(HWND page) {
    HWND list = GetDlgItem(page, IDC_DOUBLE_SIDES);
    ResetComboList(list, kStripItemHeight);
    for (const OptionEntry* row = NamedRows("DoubleSides"); row && !IsEndRow(*row); ++row)
        AddComboItem(list, row->name, row->id, kStripItemHeight);
}

void FillBindingEdgeList(HWND page, DocSettings& settings) {
    HWND list = GetDlgItem(page, IDC_BINDING_EDGE);
    ResetComboList(list, kStripItemHeight);
    // Re-enabled on every fill, before the rows are added.
    EnableWindow(list, TRUE);
    for (const OptionEntry* row = NamedRows("BindingEdge"); row && !IsEndRow(*row); ++row)
        if (settings.Nup != kNupBooklet || OfferBookletEdge(row->id, settings))
            AddComboItem(list, row->name, row->id, kStripItemHeight);
}

void FillStapleList(HWND page, DocSettings& settings) {
    // The edge is resolved before the fill, because the offered staple rows depend on it.
    int edge = ResolveBindingEdge(&settings, nullptr);
    HWND list = GetDlgItem(page, IDC_STAPLE);
    ResetComboList(list, 0);
    uint8_t staple = settings.Staple;
    for (const OptionEntry* row = NamedRows("Staple"); row && !IsEndRow(*row); ++row)
        if (OfferStaple(row->id, edge, staple))
            AddComboItem(list, row->name, row->id, 0);
    // A staple moved by OfferStaple to a row the list lacks still falls back to the selection or
    // the first row.
    RepairComboSelection(list, &staple);
    // Written back once, after both the offer step and the repair step have adjusted the local
    // copy.
    settings.Staple = staple;
}

void FillFinishingLists(HWND page, DocSettings& settings, const DeviceOptions* options) {
    FillStapleList(page, settings);
    uint8_t fold = settings.Fold;
    // The fold table is offered without filtering, then the field is repaired against it.
    FillPlainList(GetDlgItem(page, IDC_FOLD), FoldTable.rows);
    RepairComboSelection(GetDlgItem(page, IDC_FOLD), &fold);
    settings.Fold = fold;
    uint8_t punch = settings.Punch;
    FillPunchList(page, &punch, options);
    settings.Punch = punch;
}

void SelectNup(HWND page, uint8_t nup) {
    SelectComboValue(GetDlgItem(page, IDC_NUP), nup);
}

void SelectDoubleSides(HWND page, uint8_t doubleSides) {
    // Record 1 selects list value 0; any other record value selects 1.
    SelectComboValue(GetDlgItem(page, IDC_DOUBLE_SIDES), doubleSides == 1 ? 0 : 1);
}

void SyncBindingCorner(HWND page, DocSettings& settings) {
    uint8_t edge = settings.BindingEdge;
    // An edge the list does not hold takes the selected or first edge before the corner is
    // derived.
    RepairComboSelection(GetDlgItem(page, IDC_BINDING_EDGE), &edge);
    settings.BindingEdge = edge;
    settings.BindingCorner =
        CornerOfEdge(edge, LayoutClassOfNup(settings) == 1, settings.BindingCorner);
}

void ShowLayoutChecks(HWND page, const DocSettings& settings) {
    CheckDlgButton(page, IDC_ROTATE_180, settings.Rotate180 ? BST_CHECKED : BST_UNCHECKED);
    // Stored inverted: CenterErase 0 checks the box.
    CheckDlgButton(page, IDC_CENTER_ERASE, settings.CenterErase ? BST_UNCHECKED : BST_CHECKED);
}

void EnableLayoutControls(HWND page, const DocSettings& settings) {
    // The style button is enabled only for N-up values 1 to 5.
    EnableWindow(GetDlgItem(page, IDC_NUP_STYLE), settings.Nup >= 1 && settings.Nup <= 5);
    EnableWindow(GetDlgItem(page, IDC_BINDING_EDGE), TRUE);
    // Centre erase is enabled only when a fold is chosen.
    EnableWindow(GetDlgItem(page, IDC_CENTER_ERASE), settings.Fold != 0);
}
