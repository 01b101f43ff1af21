// The pages' message boxes: the numbered general messages of the capability file, shown
// under the caption that message 0 holds.
#pragma once

#include <windows.h>

// The text of a general message; empty for a number the table does not have.
const WCHAR* GeneralMessage(int number);
// A message box with the text under the general messages' caption; the button pressed.
int ShowGeneralMessage(HWND owner, const WCHAR* text, UINT type);
