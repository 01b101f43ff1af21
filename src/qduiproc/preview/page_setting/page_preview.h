// The page-setting preview of the Basics, Layout and Cover Page pages: a sheet of the output
// paper with the document's pages and marks on it, under captions that name the papers.
#pragma once

#include "pages/page_context.h"

// Composes the preview off-screen from the context's settings and copies it to the DC in one
// operation; the settings are only read.
void PaintPagePreview(HDC dc, const RECT& item, const PageContext* context);
