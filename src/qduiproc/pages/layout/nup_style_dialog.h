// The N-up style dialog of the Layout page: pages per sheet (2 to 16), the order of the pages
// on the sheet and a border round each page. It edits the sheet's record in place; Cancel
// puts back the record as it was when the dialog opened.
#pragma once

#include "pages/page_context.h"

// The dialog's result: 1 OK, 2 Cancel, -1 when it cannot be shown.
INT_PTR RunStyleSettingDialog(HWND owner, const PageContext* context);
INT_PTR CALLBACK StyleSettingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
