// The owner-drawn lists of the Layout page and its style dialog: the N-up, double-sides and
// binding-edge items with a picture of the sheet beside each name, and the finishing items
// with the conflict icon of an option the constraints rule out.
#pragma once

#include <common/doc_settings.h>
#include <windows.h>

// An N-up item: its picture for the record's orientation (a booklet that the constraints
// rule out has pictures of its own) and its name.
void DrawNupItem(const DRAWITEMSTRUCT* item, const DocSettings& settings);
// WM_DRAWITEM of the page's lists; FALSE for any other item.
BOOL DrawLayoutItem(const DRAWITEMSTRUCT* item, const DocSettings& settings);
// WM_MEASUREITEM: the strip lists' items are 32 high, the finishing lists' 16; FALSE for any
// other control.
BOOL MeasureLayoutItem(MEASUREITEMSTRUCT* item);
// A strip item: the background and the picture cell with its text for a drawn item, the focus
// rectangle when only the focus moves and for the empty list's field.
void DrawStripListItem(const DRAWITEMSTRUCT* item, int image, int mask, int cell,
                       const WCHAR* text);
