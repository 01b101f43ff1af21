/*
 * Keeps one process-wide list of log lines, which LoggingDialogProc fills through Describe and
 * MessageLog::Take empties. Describe turns the messages the tests follow into lines: command codes
 * named per control class, and notifications with the sender's id. For UDN_DELTAPOS it adds the
 * position and signed step, for scrolls the code and thumb position, and for owner-drawn items the
 * control and item ids. UserTest::SetUp resets the interface, empties the log and loads the test
 * module. TearDown resets and empties again and frees the module, so no window or log line carries
 * over between tests.
 */
#include "user_test_fixture.h"

#include <qd/platform.h>

#include <map>

namespace usertest {
namespace {

// A function-local static is built on first use, whichever code logs first.
std::vector<std::string>& Entries() {
    static std::vector<std::string> entries;
    return entries;
}

std::string ClassOf(HWND window) {
    WCHAR name[64] = {};
    // Class names longer than 63 characters are cut.
    GetClassNameW(window, name, 64);
    return qd::ToUtf8(name);
}

// Looks the code up first by the control's class name, then by the code itself.
std::string CommandName(HWND control, WORD code) {
    static const std::map<std::string, std::map<WORD, std::string>> kNames = {
        {"Button",
         {{BN_CLICKED, "BN_CLICKED"},
          {BN_SETFOCUS, "BN_SETFOCUS"},
          {BN_KILLFOCUS, "BN_KILLFOCUS"}}},
        {"Edit",
         {{EN_SETFOCUS, "EN_SETFOCUS"},
          {EN_KILLFOCUS, "EN_KILLFOCUS"},
          {EN_CHANGE, "EN_CHANGE"},
          {EN_UPDATE, "EN_UPDATE"},
          {EN_MAXTEXT, "EN_MAXTEXT"}}},
        {"ComboBox",
         {{CBN_SELCHANGE, "CBN_SELCHANGE"},
          {CBN_SETFOCUS, "CBN_SETFOCUS"},
          {CBN_KILLFOCUS, "CBN_KILLFOCUS"},
          {CBN_DROPDOWN, "CBN_DROPDOWN"},
          {CBN_CLOSEUP, "CBN_CLOSEUP"},
          {CBN_SELENDOK, "CBN_SELENDOK"},
          {CBN_SELENDCANCEL, "CBN_SELENDCANCEL"},
          {CBN_EDITCHANGE, "CBN_EDITCHANGE"},
          {CBN_EDITUPDATE, "CBN_EDITUPDATE"}}},
        {"ListBox",
         {{LBN_SELCHANGE, "LBN_SELCHANGE"},
          {LBN_DBLCLK, "LBN_DBLCLK"},
          {LBN_SETFOCUS, "LBN_SETFOCUS"},
          {LBN_KILLFOCUS, "LBN_KILLFOCUS"}}},
        {"Static", {{STN_CLICKED, "STN_CLICKED"}}},
    };
    // WM_COMMAND from a menu or accelerator carries no control window.
    if (!control)
        return "command";
    auto cls = kNames.find(ClassOf(control));
    if (cls != kNames.end())
        if (auto name = cls->second.find(code); name != cls->second.end())
            return name->second;
    // An unknown code reads as, for example, "Button code 5".
    return ClassOf(control) + " code " + std::to_string(code);
}

std::string NotifyName(const NMHDR& header) {
    static const std::map<UINT, std::string> kNames = {
        {PSN_SETACTIVE, "PSN_SETACTIVE"},
        {PSN_KILLACTIVE, "PSN_KILLACTIVE"},
        {PSN_APPLY, "PSN_APPLY"},
        {PSN_RESET, "PSN_RESET"},
        {PSN_HELP, "PSN_HELP"},
        {PSN_QUERYCANCEL, "PSN_QUERYCANCEL"},
        {UDN_DELTAPOS, "UDN_DELTAPOS"},
        {NM_RELEASEDCAPTURE, "NM_RELEASEDCAPTURE"},
        {TTN_GETDISPINFOW, "TTN_GETDISPINFOW"},
    };
    auto name = kNames.find(header.code);
    std::string text =
        name != kNames.end() ? name->second : "notify " + std::to_string(header.code);
    // For UDN_DELTAPOS the line adds the position and the step, as in "UDN_DELTAPOS 1003 5+1"; a
    // negative step brings its own minus sign, giving "5-1".
    if (header.code == UDN_DELTAPOS) {
        // NMUPDOWN begins with its NMHDR, so the header reached through lParam is the start of the
        // whole structure.
        auto& change = reinterpret_cast<const NMUPDOWN&>(header);
        return text + " " + std::to_string(header.idFrom) + " " + std::to_string(change.iPos) +
               (change.iDelta >= 0 ? "+" : "") + std::to_string(change.iDelta);
    }
    return text + " " + std::to_string(header.idFrom);
}

std::string ScrollName(WORD code) {
    static const char* kCodes[] = {"LINEUP",     "LINEDOWN", "PAGEUP", "PAGEDOWN", "THUMBPOSITION",
                                   "THUMBTRACK", "TOP",      "BOTTOM", "ENDSCROLL"};
    // The SB_ codes run from LINEUP at 0 to ENDSCROLL at 8, so each code is its own index; larger
    // codes print as numbers.
    return code <= 8 ? kCodes[code] : std::to_string(code);
}

} // namespace

void MessageLog::Add(std::string entry) {
    Entries().push_back(std::move(entry));
}

std::vector<std::string> MessageLog::Take() {
    std::vector<std::string> taken;
    // Swapping hands over the entries and leaves the log empty in one step.
    taken.swap(Entries());
    return taken;
}

std::string Describe(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        return "WM_INITDIALOG";
    case WM_DESTROY:
        return "WM_DESTROY";
    case WM_COMMAND:
        return CommandName(reinterpret_cast<HWND>(lParam), HIWORD(wParam)) + " " +
               std::to_string(LOWORD(wParam));
    case WM_NOTIFY:
        return NotifyName(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
        return "WM_MEASUREITEM " + std::to_string(item->CtlID) + " " +
               std::to_string(static_cast<int>(item->itemID));
    }
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        return "WM_DRAWITEM " + std::to_string(item->CtlID) + " " +
               std::to_string(static_cast<int>(item->itemID));
    }
    case WM_DELETEITEM: {
        auto* item = reinterpret_cast<const DELETEITEMSTRUCT*>(lParam);
        return "WM_DELETEITEM " + std::to_string(item->CtlID) + " " + std::to_string(item->itemID) +
               " data " + std::to_string(item->itemData);
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
        // Only the thumb codes carry a position; read as a signed short, a trackbar's -40 prints
        // as -40 rather than 65496.
        return std::string(message == WM_HSCROLL ? "WM_HSCROLL " : "WM_VSCROLL ") +
               std::to_string(GetDlgCtrlID(reinterpret_cast<HWND>(lParam))) + " " +
               ScrollName(LOWORD(wParam)) +
               (LOWORD(wParam) == SB_THUMBPOSITION || LOWORD(wParam) == SB_THUMBTRACK
                    ? " " + std::to_string(static_cast<short>(HIWORD(wParam)))
                    : "");
    case WM_HELP:
        return "WM_HELP " + std::to_string(reinterpret_cast<const HELPINFO*>(lParam)->iCtrlId);
    case WM_CONTEXTMENU:
        // For WM_CONTEXTMENU, wParam is the window that was clicked.
        return "WM_CONTEXTMENU " + std::to_string(GetDlgCtrlID(reinterpret_cast<HWND>(wParam)));
    }
    // An empty line tells LoggingDialogProc not to log the message.
    return "";
}

INT_PTR CALLBACK LoggingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    std::string entry = Describe(dialog, message, wParam, lParam);
    if (!entry.empty())
        MessageLog::Add(entry);
    // TRUE for WM_INITDIALOG lets the dialog set the default focus; FALSE for everything else
    // leaves each message to default handling.
    return message == WM_INITDIALOG;
}

void UserTest::SetUp() {
    // Resetting before the load removes the windows of an earlier test, and the Take drops any
    // lines they logged.
    qd::ResetUserInterface();
    MessageLog::Take();
    // The module's host path is turned into a Windows path first; the ASSERT ends SetUp if the
    // module fails to load.
    module = LoadLibraryW(qd::WindowsPathFromHost(QD_USER_TEST_MODULE).c_str());
    ASSERT_NE(module, nullptr);
}

void UserTest::TearDown() {
    qd::ResetUserInterface();
    MessageLog::Take();
    // module stays null when SetUp's load failed.
    if (module)
        FreeLibrary(module);
}

HWND UserTest::OpenDialog(int templateId, DLGPROC proc, LPARAM param) {
    // With no owner window the dialog is modeless, and ShowWindow makes it visible whatever the
    // template's style.
    HWND dialog = CreateDialogParamW(module, MAKEINTRESOURCEW(templateId), nullptr, proc, param);
    ShowWindow(dialog, SW_SHOW);
    return dialog;
}

std::u16string TextOf(HWND window) {
    // Zeroed so a failed read gives an empty text; longer texts are cut to 511 characters.
    WCHAR text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

} // namespace usertest
