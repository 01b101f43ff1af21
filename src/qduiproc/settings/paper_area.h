// The printable area of a paper and the automatic zoom that follows from the document and
// output papers, with the fixed limits of zoom, user-defined and long papers.
#pragma once

#include <common/doc_settings.h>

#include <cstdint>

inline constexpr int32_t kZoomMin = 25; // percent
inline constexpr int32_t kZoomMax = 400;
// Long paper: at least this long, with a width in the long-paper range (0.1 mm).
inline constexpr int32_t kLongPaperWidthMin = 2100;
inline constexpr int32_t kLongPaperWidthMax = 2970;
inline constexpr int32_t kLongPaperLengthMin = 4573;
inline constexpr int32_t kLongPaperLengthMax = 12000;

struct PaperArea {
    int32_t width; // 0.1 mm
    int32_t length;
    int32_t margins[4]; // left, top, right, bottom
};

// The size and margins of a paper id as the record gives it: custom papers and server forms
// from the record's form size, the user-defined size from the record (the output user size
// when `output` is set), half sheets from their whole sheet, others from the paper table.
// False, with the area untouched, for an id that nothing knows.
bool GetPaperPrintableArea(const DocSettings& record, int32_t id, bool output, PaperArea* area);
// The zoom that fits the document's printable area onto the output paper's, 25..400; 100
// when the output paper is the document's own or either area is unknown.
int32_t ComputeAutoZoom(const DocSettings& record);
