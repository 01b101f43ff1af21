// The favourites row of a document page: the owner-drawn combo 1082 lists the sheet's
// favourites in their order (each entry's data is its node) and, while the settings come from
// no favourite, one untitled entry (data 0) behind them; Save (1083) is for the untitled
// settings only, while there is room for one more favourite.
#pragma once

#include "pages/page_context.h"

// Empties the combo and lists the favourites of the sheet.
void FillEasySetCombo(HWND page);
// Selects the entry of the current favourite; without one, the untitled entry, added when the
// combo has none yet.
void SelectCurrentEasySetEntry(HWND page);
// Enables Save while the untitled entry is selected and another favourite fits: 50 in all for
// a user who administers the printer, else 20 personal ones.
void UpdateEasySetSaveButton(HWND page);
// The combo's entries drawn with the mark of shared favourites; a focus change draws the
// focus rectangle.
void DrawEasySetComboItem(HWND page, const DRAWITEMSTRUCT* item);
