// The two caption lines of the page-setting preview (the document's paper and the output
// paper with their sizes) and the copies, with the helpers that name a form paper and
// shorten a line that is too wide.
#pragma once

#include "pages/page_context.h"
#include "settings/fixed_table.h"

// The captions in white over the preview area, in the font.
void DrawPaperCaptions(HDC dc, const RECT& area, const PageContext* context, HFONT font);
// The name of the record's server form (from the printer's paper list) or custom paper
// (from the printer's "CustomPaperData") whose size the record holds; kept for the Basics
// page as well. Empty when none matches.
void LookupCustomPaperName(const PageContext* context, const DocSettings& settings,
                           WCHAR (&name)[kNameChars]);
// Into `fitted` (fittedChars characters with the terminator, at least 4): the text's first
// characters that fit in `available` pixels with "..." after them, as many as the buffer
// holds; "..." alone when none fit.
void FitTextWithEllipsis(HDC dc, const WCHAR* text, int textWidth, int available, WCHAR* fitted,
                         int fittedChars);
