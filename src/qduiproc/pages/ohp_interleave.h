// Transparency interleave cannot go with several uncollated copies.
#pragma once

#include "page_context.h"

// When at least two copies are set without collation and the interleave is on, turns the
// interleave off, tells the sheet of the change, marks the settings as no favourite and
// repaints the page.
void FixOhpInterleave(HWND page, const PageContext* context);
