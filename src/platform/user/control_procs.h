// The window procedures of the built-in control classes.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <optional>
#include <string>

namespace qd::user {

LRESULT CALLBACK ButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK EditProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK StaticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ListBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ComboBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK UpDownProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK TrackbarProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK TooltipProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK TabControlProc(HWND, UINT, WPARAM, LPARAM);

// The text of an edit control as it is shown: password edits show their mask character.
std::u16string EditDisplayText(HWND edit);
// Clicks an item of a combo box's dropped list (the list rolls up); false when the list is
// not dropped or the item does not exist.
bool ComboPickDroppedItem(HWND combo, int index);
// Where the mouse takes a trackbar's thumb (client coordinates) and where it lets it go to
// reach a position.
bool TrackbarThumbPoint(HWND trackbar, int position, POINT& thumb, POINT& target);
// The text of the first tool of a tooltip window that covers the point of the window.
std::optional<std::u16string> TooltipAt(HWND tooltip, HWND window, POINT point);

} // namespace qd::user
