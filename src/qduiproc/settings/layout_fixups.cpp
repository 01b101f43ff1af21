/*
 * Classifies a record's sheet layout from its N-up and orientation, and corrects the binding
 * corner and the N-up page order to fit that layout. Both fix-ups write into the record and return
 * 1 only when they replaced an automatic choice. FixBindingCorner also sets the corner for an
 * explicit edge, but returns 0 in that case.
 */
#include "layout_fixups.h"

namespace {

bool IsPortrait(const DocSettings& r) {
    return r.Orientation == kOrientationPortrait;
}

bool TurnsSheet(uint8_t nup) {
    return nup == kNup2 || nup == kNup6;
}

// The corner of an explicit edge: left, top, right on an upright sheet, then on a turned one.
constexpr uint8_t kEdgeCorners[2][3] = {{0, 6, 1}, {4, 2, 5}};

// Upright: 3 becomes 1, 4 and 5 become 6, and 2, 8, 9 or any value above 11 becomes 0. Turned: 6
// becomes 4, and 0, 1, 7, 8, 9 or any value above 11 becomes 2.
int FixAutoCorner(uint8_t& corner, bool turned) {
    uint8_t fixed = corner;
    if (!turned) {
        if (corner == 2 || corner == 8 || corner == 9 || corner > 11)
            fixed = 0;
        else if (corner == 3)
            fixed = 1;
        else if (corner == 4 || corner == 5)
            fixed = 6;
    } else {
        if (corner <= 1 || corner == 7 || corner == 8 || corner == 9 || corner > 11)
            fixed = 2;
        else if (corner == 6)
            fixed = 4;
    }
    if (fixed == corner)
        return 0;
    corner = fixed;
    return 1;
}

} // namespace

int LayoutClassOfNup(const DocSettings& r) {
    if (r.Nup == kNupBooklet)
        return -1;
    // Portrait one-up gives 0 and landscape one-up gives 1. Two-up or six-up swaps these, so
    // portrait two-up gives 1.
    return TurnsSheet(r.Nup) == IsPortrait(r) ? 1 : 0;
}

int NupOrderClass(const DocSettings& r) {
    if (r.Nup == kNup2)
        return IsPortrait(r) ? 0 : 1;
    if (r.Nup >= 2 && r.Nup <= 5)
        return 2;
    if (r.Nup == kNupBooklet)
        return IsPortrait(r) ? 3 : 4;
    return -1;
}

int FixBindingCorner(DocSettings& r) {
    int layout = LayoutClassOfNup(r);
    // A free corner, corner 11 and booklets are left as they are.
    if (r.BindingCorner == kBindingCornerFree || r.BindingCorner == 11 || layout < 0)
        return 0;
    if (r.BindingEdge >= kBindLeft && r.BindingEdge <= kBindRight) {
        // The table is indexed by the edge minus one. For the first edge, an upright sheet gets
        // corner 0 and a turned sheet gets corner 4.
        r.BindingCorner = kEdgeCorners[layout][r.BindingEdge - 1];
        return 0;
    }
    if (r.BindingEdge != kBindAuto)
        return 0;
    return FixAutoCorner(r.BindingCorner, layout == 1);
}

int FixNupOrder(DocSettings& r) {
    uint8_t& order = r.NupStyle;
    uint8_t fixed = order;
    switch (NupOrderClass(r)) {
    case 0:
        // Portrait two-up keeps orders 0 and 1, changes 3 to 1, and changes anything else to 0.
        fixed = order <= 1 ? order : order == 3 ? 1 : 0;
        break;
    case 1:
        fixed = order == 2 || order == 3 ? order : order == 1 ? 3 : 2;
        break;
    case 2:
        fixed = order >= 4 && order <= 7 ? order : 4;
        break;
    case 3:
        fixed = order == 8 || order == 9 ? order : order == 11 ? 9 : 8;
        // Moving a booklet from order 10 to portrait gives order 8 and also resets the binding to
        // corner 0 with an automatic edge.
        if (order == 10) {
            r.BindingCorner = 0;
            r.BindingEdge = kBindAuto;
        }
        break;
    case 4:
        fixed = order == 10 || order == 11 ? order : 10;
        // The landscape counterpart: orders 8 and 9 become 10, with corner 2 and an automatic
        // edge.
        if (order == 8 || order == 9) {
            r.BindingCorner = 2;
            r.BindingEdge = kBindAuto;
        }
        break;
    default:
        return 0;
    }
    if (fixed == order)
        return 0;
    order = fixed;
    return 1;
}
