/*
 * Resolves a record's binding edge and corner code from one flip flag: landscape sets it, and 2-up
 * or 6-up inverts it, so landscape 2-up ends unflipped. The edge is the caller's request when
 * given, else the record's. Auto becomes left unflipped or top flipped for booklets and listed
 * papers, and the reverse otherwise.
 */
#include "binding_edge.h"

namespace {

// Papers bound on their long edge when the sheet is upright.
constexpr int16_t kLeftBoundPapers[] = {1,   6,   7,   9,   11,  13,  28,  34, 274,
                                        284, 285, 287, 290, 291, 292, 293, 294};

bool IsLeftBoundPaper(int16_t paper) {
    for (int16_t id : kLeftBoundPapers)
        if (id == paper)
            return true;
    return false;
}

int AutoEdge(const DocSettings& record, bool flip) {
    if (record.Nup == kNupBooklet)
        return flip ? kBindTop : kBindLeft;
    int16_t paper =
        record.OutPaperSize == kOutPaperOriginal ? record.PaperSize : record.OutPaperSize;
    if (IsLeftBoundPaper(paper))
        return flip ? kBindTop : kBindLeft;
    return flip ? kBindLeft : kBindTop;
}

int CornerOf(int edge, bool flip) {
    if (edge == kBindTop)
        return flip ? 2 : 6;
    if (edge == kBindRight)
        return flip ? 5 : 1;
    // Left and any edge other than top or right share this pair.
    return flip ? 4 : 0;
}

} // namespace

int ResolveBindingEdge(const DocSettings* record, int* corner) {
    int edge = corner && *corner >= 0 ? *corner : record->BindingEdge;
    bool flip = record->Orientation == kOrientationLandscape;
    if (record->Nup == kNup2 || record->Nup == kNup6)
        flip = !flip;
    if (edge == kBindAuto)
        edge = AutoEdge(*record, flip);
    if (corner)
        *corner = CornerOf(edge, flip);
    return edge;
}
