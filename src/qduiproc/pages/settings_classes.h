// Small questions and fix-ups over a sheet's settings that many pages ask: the duplex mode of
// the binding corner, the class of the printed sheet's layout, the N-up option table, the
// layout fix-ups on a page context, and the limits of zoom, paper and copies.
#pragma once

#include "page_context.h"

#include "settings/option_tables.h"
#include "settings/paper_area.h"

// The DoubleSides value of a two-sided job: 3 (short edge) for a binding corner of 4 or more,
// else 2 (long edge).
uint8_t DuplexModeOfCorner(const DocSettings& record);
// LayoutClassOfNup of the context's settings; 0 without settings.
int LayoutClassOfContext(const PageContext* context);
// The N-up option table, which starts with "1up", or without its one-up row (from "2up").
const OptionEntry* GetNupKeywordTable(BOOL withoutOneUp);

// FixBindingCorner and FixNupOrder on the context's settings; 0 without settings.
int FixBindingCornerOfContext(const PageContext* context);
int FixNupOrderOfContext(const PageContext* context);

inline int32_t GetZoomMin() {
    return kZoomMin;
}
inline int32_t GetZoomMax() {
    return kZoomMax;
}
inline int32_t GetUserPaperWidthMin() {
    return UserPaperWidthLimit.minimum;
}
inline int32_t GetUserPaperWidthMax() {
    return UserPaperWidthLimit.maximum;
}
inline int32_t GetUserPaperLengthMin() {
    return UserPaperLengthLimit.minimum;
}
inline int32_t GetUserPaperLengthMax() {
    return UserPaperLengthLimit.maximum;
}
inline int32_t GetLongPaperWidthMin() {
    return kLongPaperWidthMin;
}
inline int32_t GetLongPaperWidthMax() {
    return kLongPaperWidthMax;
}
inline int32_t GetLongPaperLengthMin() {
    return kLongPaperLengthMin;
}
inline int32_t GetLongPaperLengthMax() {
    return kLongPaperLengthMax;
}
// The copies maximum of the capability tables.
inline int32_t GetMaxCopiesOfContext(const PageContext*) {
    return CopiesLimit.maximum;
}
