// The watermark edit dialog over the Watermark page: a new watermark (the mode's edit bit
// clear) or the one of the mode's list and index, edited live in the settings' watermark
// record. OK (1) leaves the watermark in the record and the chosen list kind in the mode;
// Cancel (2) puts the whole settings record back as it was when the dialog opened.
#pragma once

#include "pages/page_context.h"

INT_PTR RunWatermarkEditDialog(HWND owner, const PageContext* context);
INT_PTR CALLBACK WatermarkEditDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
