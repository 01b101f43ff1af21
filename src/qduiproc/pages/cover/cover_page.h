// The owner-drawn items of the Cover Page page's lists.
#pragma once

#include "cover_lists.h"

// A cover or interleave choice: its cell of the list's strip picture and its name.
void DrawCoverTypeItem(const CoverList& list, const DRAWITEMSTRUCT* item);
// A tray: the conflict icon when the constraint engine marked the tray, and its name.
void DrawCoverTrayItem(const CoverList& list, const DRAWITEMSTRUCT* item);
