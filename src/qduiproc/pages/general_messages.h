// The pages' message boxes: the numbered general messages of the capability file, shown
// under the caption that message 0 holds.
#pragma once

#include <windows.h>

// The text of a general message; empty for a number the table does not have.
const WCHAR* GeneralMessage(int number);
// A message box with the text under the general messages' caption; the button pressed.
int ShowGeneralMessage(HWND owner, const WCHAR* text, UINT type);
// Asks under the caption whether to delete the named item: general message `question`, then
// on a line of its own message `label`, " : " and at most 64 characters of the name. Whether
// the user answered Yes; `type` adds the default button.
bool ConfirmNamedDelete(HWND owner, int question, int label, const WCHAR* name, UINT type);
