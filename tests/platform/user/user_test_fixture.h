// What the user library's tests share: the test module with the templates, a fresh interface
// per test, and a log of the messages a dialog procedure received, in readable words
// ("WM_INITDIALOG", "EN_CHANGE 1001", "PSN_APPLY 110", ...).
#pragma once

#include "fixtures/user_template_ids.h"

#include <temp_root.h>

#include <qd/user_control.h>
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

namespace usertest {

// The messages that reach LoggingDialogProc, in order.
class MessageLog {
public:
    static void Add(std::string entry);
    // What was logged since the last call.
    static std::vector<std::string> Take();
};

// A line for the messages the tests follow (notifications, owner drawing, focus, lifecycle),
// or "" for the others.
std::string Describe(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Logs what it receives; answers TRUE to WM_INITDIALOG (default focus) and FALSE otherwise.
INT_PTR CALLBACK LoggingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

class UserTest : public qdtest::RootedTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A modeless dialog from the test module, with the logging procedure, shown.
    HWND OpenDialog(int templateId, DLGPROC proc = LoggingDialogProc, LPARAM param = 0);

    HINSTANCE module = nullptr;
};

// The window text of a window.
std::u16string TextOf(HWND window);

} // namespace usertest
