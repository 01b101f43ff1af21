// The Quality page's sub-dialogs from the picture library. Each edits the page's settings
// record while it runs and puts the record back as it found it on Cancel. The result is 1
// after OK, 2 after Cancel and -1 when the dialog could not be made.
#pragma once

#include "pages/page_context.h"

// The quality adjustment in the form of the adjustment mode: detailed (1) or simple (any
// other value).
INT_PTR RunQualityAdjustDialog(HWND owner, const PageContext* context, uint8_t mode);
// How TrueType fonts reach the printer: substituted by printer fonts or downloaded, and in
// which format; the driver's own TrueType items follow.
INT_PTR RunFontSettingsDialog(HWND owner, const PageContext* context);
