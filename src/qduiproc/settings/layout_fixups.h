// The classes of a record's layout and the two fix-ups that keep the binding corner and the
// N-up page order consistent with it after any change.
#pragma once

#include <common/doc_settings.h>

// Orientations other than portrait count as landscape.
// 1 when the printed sheet lies landscape (2 and 6 pages per sheet turn it), 0 when it stands
// upright, -1 for a booklet.
int LayoutClassOfNup(const DocSettings& record);
// Which list of page orders applies: 0 two pages portrait, 1 two pages landscape, 2 four to
// sixteen pages, 3 booklet portrait, 4 booklet landscape, -1 one page per sheet.
int NupOrderClass(const DocSettings& record);

// Each returns 1 when it corrected an automatic choice, else 0.
int FixBindingCorner(DocSettings& record);
int FixNupOrder(DocSettings& record);
