// The two lists of the Configure page: the installable options, each line its name, a tab
// and its current value (item data: the option's kind), and the values of the option chosen
// there (item data: the value's id).
#pragma once

#include "pages/page_context.h"

// Rebuilds the option list from the page's installed options, keeping its selection and the
// line at its top.
void FillDeviceOptionList(HWND page, const PageContext* context);
// Lists the values of the chosen option with its current value selected. A kit without room
// is cleared and offers its first ("none") value only.
void FillOptionValueList(HWND page, const PageContext* context);
// Stores the chosen value in the chosen option's field; a new output option clears the kits
// it leaves no room for. FALSE when nothing was stored.
BOOL StoreOptionValue(HWND page, const PageContext* context);
// The list's tab stop: past the widest option name, in dialog units.
void SetOptionListTabStop(HWND page);
