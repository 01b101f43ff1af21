// The Quality page's parts: the exposure list, the colour and adjustment radios and the
// hidden glossy box, each bound to its byte of the settings record, and what the page's
// buttons and changes do with them. Prc_DocQualityProc (page_procedures.h) routes to these.
#pragma once

#include "pages/page_context.h"

// The page's tooltip window, made when the page is set up.
HWND QualityTooltip();

// The exposure list, radios and glossy box from the record; the list is not refilled.
void ShowQualityChoices(HWND page, const DocSettings& settings);
// Empties the exposure list and adds every Exposure row, the id as item data.
void FillExposureList(HWND page);

// The command handlers; each answers the page procedure's result.
INT_PTR ExposureChanged(HWND page);
INT_PTR QualityRadioChanged(HWND page, int control);
INT_PTR GlossyChanged(HWND page);
INT_PTR QualityDefault(HWND page);
INT_PTR AdjustmentButton(HWND page);
INT_PTR FontButton(HWND page);

// WM_DRAWITEM of the exposure list: the mode's icon (grey while printing in grayscale) and
// its name.
void DrawExposureItem(HWND page, const DRAWITEMSTRUCT* item);
