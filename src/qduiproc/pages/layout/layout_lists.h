// The lists and buttons of the Layout page as the settings record shows them: which rows
// each list offers (the binding edge and the installed options leave some out), the
// selections, the binding corner that follows the chosen edge, and which buttons are on.
#pragma once

#include "pages/page_context.h"

#include <common/doc_settings.h>
#include <common/device_options.h>

// The N-up list from the N-up table (with 1-up, or from 2-up), each row 32 high; the booklet
// row is left out when `withBooklet` is false.
void FillNupList(HWND list, BOOL withoutOneUp, BOOL withBooklet);
// Double sides from its table, 32 high.
void FillDoubleSidesList(HWND page);
// The binding edges, 32 high. For a booklet a portrait sheet offers no top binding and a
// landscape one only auto and top binding; a stored edge that is not offered moves to the
// nearest one offered, with its binding corner.
void FillBindingEdgeList(HWND page, DocSettings& settings);
// Staple rows for the effective binding edge (top binding: the one-staple corners, any other:
// the single staple), fold rows, and the punch rows of the installed punch kit; each list then
// selects its field (repaired as RepairComboSelection does).
void FillStapleList(HWND page, DocSettings& settings);
void FillFinishingLists(HWND page, DocSettings& settings, const DeviceOptions* options);

// The items of the record's N-up and double sides (the list holds 0 for one-sided, 1 for
// two-sided).
void SelectNup(HWND page, uint8_t nup);
void SelectDoubleSides(HWND page, uint8_t doubleSides);
// Selects the binding edge (repairing the selection) and sets the binding corner for it and
// the sheet's layout.
void SyncBindingCorner(HWND page, DocSettings& settings);
// Rotate 180 and the inverted centre erase box from the record.
void ShowLayoutChecks(HWND page, const DocSettings& settings);
// The style button only for 2-up to 16-up, centre erase only while a fold is chosen; the
// binding edge always.
void EnableLayoutControls(HWND page, const DocSettings& settings);
