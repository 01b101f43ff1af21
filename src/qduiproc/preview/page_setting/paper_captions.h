// The two caption lines of the page-setting preview (the document's paper and the output
// paper with their sizes) and the copies, with the helpers that name a form paper and
// shorten a line that is too wide.
#pragma once

#include "pages/page_context.h"

#include <string>

// The captions in white over the preview area, in the font.
void DrawPaperCaptions(HDC dc, const RECT& area, const PageContext* context, HFONT font);
// The name of the record's server form (from the printer's paper list) or custom paper
// (from the printer's "CustomPaperData") whose size the record holds; kept for the Basics
// page as well. Empty when none matches.
std::u16string LookupCustomPaperName(const PageContext* context, const DocSettings& settings);
// The text's first characters that fit in `available` pixels with "..." after them; "..."
// alone when none fit.
std::u16string FitTextWithEllipsis(HDC dc, const std::u16string& text, int textWidth,
                                   int available);
