// The Configure page and the device behind the printer's port: its network address (read at
// each visit of the page), the buttons that need it, reading the installed options from the
// device, and opening the device's web page.
#pragma once

#include "pages/page_context.h"

// Reads the device's address into the sheet's work area; empty when the port names none.
void ReadDeviceAddress(const PageContext* context);
void ClearDeviceAddress(const PageContext* context);
// Refresh while the device answers, the web button while there is an address; without the
// right to change the settings, the value list and Refresh are disabled.
void EnableDeviceButtons(HWND page, const PageContext* context);
// Reads the installed options from the device into the page's installed options (never the
// memory, and the punch holes only when the device's answer tells them); a device of another
// model gets message 5, a failed query changes nothing.
void DeviceOptionRefresh(HWND page, const PageContext* context, HWND tooltip);
// Opens "http://<address>/" with the shell (an IPv6 address in brackets); TRUE.
BOOL OpenDeviceWebPage(HWND page, const PageContext* context);
