// Dialogs made from the test module's templates: controls in template order at their
// dialog-unit places, the first focus, owner-drawn measuring before WM_INITDIALOG, the
// dialog manager's keyboard, radio groups, window words, and the order of destruction.
#include "user_test_fixture.h"

#include <qd/platform.h>

#include <gmock/gmock.h>

using namespace usertest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Adds nothing to UserTest; the tests below only share its OpenDialog, TextOf and message-log
// helpers.
class DialogTest : public UserTest {};

// Walks the children from GW_CHILD along GW_HWNDNEXT, so the ids come back in sibling order, which
// for a template dialog is the order of the template's items. A window with no children gives an
// empty vector, and a child without an id adds a 0.
std::vector<int> ChildIds(HWND parent) {
    std::vector<int> ids;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        ids.push_back(GetDlgCtrlID(child));
    return ids;
}

// GetWindowRect answers in screen coordinates. Mapping from the desktop (null) into the dialog
// gives client coordinates, the same space as MapDialogRect's result, so the two can be compared
// directly.
RECT RectInDialog(HWND dialog, int id) {
    RECT rect;
    GetWindowRect(GetDlgItem(dialog, id), &rect);
    // The RECT is read as two POINTs, left-top and right-bottom, which is why the count is 2.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Takes an origin and a size, as a template does, and turns them into a rectangle before
// converting it with the dialog's own font. For example, 100, 92, 80, 40 becomes the unit
// rectangle 100,92 to 180,132 before MapDialogRect scales it.
RECT Units(HWND dialog, LONG x, LONG y, LONG cx, LONG cy) {
    RECT rect{x, y, x + cx, y + cy};
    MapDialogRect(dialog, &rect);
    return rect;
}

// EqualRect returns a BOOL; this wraps it in a bool for EXPECT_TRUE.
bool SameRect(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b);
}

TEST_F(DialogTest, MakesTheControlsInTemplateOrderWithTheirClassesAndTexts) {
    HWND dialog = OpenDialog(IDD_FORM);
    ASSERT_NE(dialog, nullptr);
    // Every template item appears exactly once and in template order, labels and the spin
    // included, ending with OK and Cancel.
    EXPECT_THAT(ChildIds(dialog),
                ElementsAre(IDC_NAME_LABEL, IDC_NAME, IDC_COUNT, IDC_COUNT_SPIN, IDC_PASSWORD,
                            IDC_GROUP, IDC_PORTRAIT, IDC_LANDSCAPE, IDC_COLLATE, IDC_PAPER,
                            IDC_LIST, IDC_SLIDER, IDC_MORE, IDOK, IDCANCEL));
    WCHAR name[32];
    GetClassNameW(GetDlgItem(dialog, IDC_COUNT_SPIN), name, 32);
    // The spin control is the common up-down class, and the dialog itself uses the standard dialog
    // class "#32770".
    EXPECT_EQ(std::u16string(name), u"msctls_updown32");
    GetClassNameW(dialog, name, 32);
    EXPECT_EQ(std::u16string(name), u"#32770");
    EXPECT_EQ(TextOf(dialog), u"Form");
    // The ampersand stays in the text; it marks the mnemonic but is not removed from the window
    // text.
    EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_PORTRAIT)), u"&Portrait");
    EXPECT_EQ(GetParent(GetDlgItem(dialog, IDOK)), dialog);
    EXPECT_TRUE(GetWindowLongW(GetDlgItem(dialog, IDOK), GWL_STYLE) & WS_CHILD);

    // 4242 is an id no child carries: GetDlgItem answers null and leaves
    // ERROR_CONTROL_ID_NOT_FOUND as the last error.
    EXPECT_EQ(GetDlgItem(dialog, 4242), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CONTROL_ID_NOT_FOUND));
}

TEST_F(DialogTest, PlacesControlsInDialogUnitsOfTheTemplateFont) {
    HWND form = OpenDialog(IDD_FORM);
    // The two templates use different fonts, so the same dialog units give different pixel sizes
    // in each.
    HWND classic = OpenDialog(IDD_CLASSIC);
    RECT client;
    GetClientRect(form, &client);
    // The client area, not the window rectangle, is the template's 200 by 160 units.
    EXPECT_TRUE(SameRect(client, Units(form, 0, 0, 200, 160)));
    EXPECT_TRUE(SameRect(RectInDialog(form, IDC_LIST), Units(form, 100, 92, 80, 40)));
    EXPECT_TRUE(SameRect(RectInDialog(classic, IDOK), Units(classic, 65, 40, 50, 14)));

    // The same 4 by 8 unit rectangle goes into both dialogs; the variable names follow the point
    // sizes the message below states.
    RECT nine{0, 0, 4, 8}, eight{0, 0, 4, 8};
    MapDialogRect(form, &nine);
    MapDialogRect(classic, &eight);
    EXPECT_GT(nine.right, eight.right) << "a 9-point dialog unit is wider than an 8-point one";
    EXPECT_GT(nine.bottom, eight.bottom);
    // GetDialogBaseUnits takes no dialog and does not depend on a template; the low word is the
    // width (8) and the high word the height (16).
    EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(8, 16));
}

TEST_F(DialogTest, FirstFocusIsTheFirstTabStopWithItsTextSelected) {
    HWND dialog = OpenDialog(IDD_FORM);
    HWND name = GetDlgItem(dialog, IDC_NAME);
    // No dialog procedure sets the focus here, so the dialog manager gives it to the first tab
    // stop.
    EXPECT_EQ(GetFocus(), name);
    SetWindowTextW(name, u"abc");
    // The focus is cleared first, so WM_NEXTDLGCTL really moves it. An lParam of TRUE makes wParam
    // a handle rather than a direction, and a focus move through the dialog manager selects the
    // whole edit text.
    SetFocus(nullptr);
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(name), TRUE);
    // Both values start at 9, so the checks below show that EM_GETSEL really wrote them; "abc"
    // selected in full gives 0 to 3.
    DWORD start = 9, end = 9;
    SendMessageW(name, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 3u);
}

// Logs the id of the control that the dialog manager passes in wParam as its choice, then moves
// the focus itself. Returning FALSE tells the dialog manager not to set its own focus afterwards;
// returning TRUE would move it back.
INT_PTR CALLBACK FocusOwnControl(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message != WM_INITDIALOG)
        return FALSE;
    MessageLog::Add("INITDIALOG focus " +
                    std::to_string(GetDlgCtrlID(reinterpret_cast<HWND>(wParam))));
    SetFocus(GetDlgItem(dialog, IDCANCEL));
    return FALSE;
}

TEST_F(DialogTest, DialogThatSetsTheFocusItselfKeepsIt) {
    HWND dialog = OpenDialog(IDD_FORM, FocusOwnControl);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDCANCEL));
    // Only WM_INITDIALOG logs anything here, so the log holds exactly one line.
    EXPECT_THAT(MessageLog::Take(), ElementsAre("INITDIALOG focus 1001"));
}

// Owner-drawn items are measured while the controls are being created, which is before the dialog
// procedure sees WM_INITDIALOG. In the log lines the numbers after WM_MEASUREITEM are the control
// id and the item index.
TEST_F(DialogTest, OwnerDrawnListsAreMeasuredBeforeInitDialog) {
    HWND dialog = OpenDialog(IDD_OWNER_DRAWN);
    ASSERT_NE(dialog, nullptr);
    EXPECT_THAT(MessageLog::Take(), ElementsAre("WM_MEASUREITEM 1020 -1", "WM_MEASUREITEM 1020 0",
                                                "WM_MEASUREITEM 1021 -1", "WM_MEASUREITEM 1022 0",
                                                "WM_INITDIALOG", "CBN_SETFOCUS 1020"));
    // Adding to the fixed-height combo logs nothing, because it was measured once already. The
    // variable one is measured for each new item, at index 0 and then 1.
    SendDlgItemMessageW(dialog, IDC_FIXED_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"a"));
    SendDlgItemMessageW(dialog, IDC_VARIABLE_COMBO, CB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(u"a"));
    SendDlgItemMessageW(dialog, IDC_VARIABLE_COMBO, CB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(u"b"));
    EXPECT_THAT(MessageLog::Take(), ElementsAre("WM_MEASUREITEM 1021 0", "WM_MEASUREITEM 1021 1"));
}

TEST_F(DialogTest, TabAndShiftTabFollowTheTabStops) {
    HWND dialog = OpenDialog(IDD_FORM);
    // The disabled password field must drop out of the tab order. The Take that follows clears the
    // log before any key is pressed.
    EnableWindow(GetDlgItem(dialog, IDC_PASSWORD), FALSE);
    MessageLog::Take();
    std::vector<int> visited;
    for (int i = 0; i < 4; ++i) {
        qd::PressKey(VK_TAB);
        visited.push_back(GetDlgCtrlID(GetFocus()));
    }
    // Four Tabs from the first focus land only on these controls: each control skipped here has no
    // tab stop, is disabled, or is a radio button other than the one entered.
    EXPECT_THAT(visited, ElementsAre(IDC_COUNT, IDC_PORTRAIT, IDC_COLLATE, IDC_PAPER));
    // The second argument asks for Shift, so the focus steps back from PAPER to COLLATE.
    qd::PressKey(VK_TAB, true);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDC_COLLATE);
    // Only the edits and the combo box add focus lines here; the radio button and the check box
    // add none.
    EXPECT_THAT(MessageLog::Take(),
                ElementsAre("EN_KILLFOCUS 1001", "EN_SETFOCUS 1002", "EN_KILLFOCUS 1002",
                            "CBN_SETFOCUS 1009", "CBN_KILLFOCUS 1009"));
}

TEST_F(DialogTest, EnterPressesTheDefaultButtonAndEscapeCancels) {
    OpenDialog(IDD_FORM);
    MessageLog::Take();
    qd::PressKey(VK_RETURN);
    qd::PressKey(VK_ESCAPE);
    // Enter clicks the default button and Escape clicks Cancel. The dialog manager reports each as
    // a BN_CLICKED with IDOK (1) and IDCANCEL (2).
    EXPECT_THAT(MessageLog::Take(), ElementsAre("BN_CLICKED 1", "BN_CLICKED 2"));
}

// Reads both radio checks at the moment the click notification arrives, then hands the message on,
// so the usual log lines still follow.
INT_PTR CALLBACK ReadChecksOnClick(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
        MessageLog::Add("clicked " + std::to_string(LOWORD(wParam)) + " portrait " +
                        std::to_string(IsDlgButtonChecked(dialog, IDC_PORTRAIT)) + " landscape " +
                        std::to_string(IsDlgButtonChecked(dialog, IDC_LANDSCAPE)));
    return LoggingDialogProc(dialog, message, wParam, lParam);
}

TEST_F(DialogTest, ClickingARadioButtonChecksItBeforeTellingAndUnchecksItsGroup) {
    HWND dialog = OpenDialog(IDD_FORM, ReadChecksOnClick);
    // This starts the group from a known state before the click: only portrait is checked.
    CheckRadioButton(dialog, IDC_PORTRAIT, IDC_LANDSCAPE, IDC_PORTRAIT);
    MessageLog::Take();
    EXPECT_TRUE(qd::Click(GetDlgItem(dialog, IDC_LANDSCAPE)));
    // The clicked radio button is checked, and its partner unchecked, before the dialog procedure
    // hears BN_CLICKED.
    EXPECT_THAT(
        MessageLog::Take(),
        ElementsAre("EN_KILLFOCUS 1001", "clicked 1007 portrait 0 landscape 1", "BN_CLICKED 1007"));
    // After a click only the checked button of the group keeps WS_TABSTOP, so Tab enters the group
    // at the checked one.
    EXPECT_TRUE(GetWindowLongW(GetDlgItem(dialog, IDC_LANDSCAPE), GWL_STYLE) & WS_TABSTOP);
    EXPECT_FALSE(GetWindowLongW(GetDlgItem(dialog, IDC_PORTRAIT), GWL_STYLE) & WS_TABSTOP);

    // An arrow key inside the group moves both the focus and the check to the previous button.
    qd::PressKey(VK_UP);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_PORTRAIT));
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_PORTRAIT), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_LANDSCAPE), static_cast<UINT>(BST_UNCHECKED));
}

TEST_F(DialogTest, RadioButtonsFromCodeAndDisabledOnesKeepTheirChecks) {
    HWND dialog = OpenDialog(IDD_FORM);
    CheckDlgButton(dialog, IDC_PORTRAIT, BST_CHECKED);
    // CheckDlgButton sets only the one button, so both radio buttons end up checked; only clicks
    // and arrow keys walk the group.
    CheckDlgButton(dialog, IDC_LANDSCAPE, BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_PORTRAIT), static_cast<UINT>(BST_CHECKED));

    EnableWindow(GetDlgItem(dialog, IDC_LANDSCAPE), FALSE);
    // A click on a disabled button does nothing, and qd::Click reports false for it.
    EXPECT_FALSE(qd::Click(GetDlgItem(dialog, IDC_LANDSCAPE)));
    EXPECT_TRUE(qd::Click(GetDlgItem(dialog, IDC_PORTRAIT)));
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_LANDSCAPE), static_cast<UINT>(BST_CHECKED))
        << "a disabled radio button is outside the group walk";
}

TEST_F(DialogTest, CheckBoxTogglesOnEachClick) {
    HWND dialog = OpenDialog(IDD_FORM);
    HWND collate = GetDlgItem(dialog, IDC_COLLATE);
    // The first click checks the box; Space on the focused box unchecks it again.
    qd::Click(collate);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_COLLATE), static_cast<UINT>(BST_CHECKED));
    qd::PressKey(VK_SPACE);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_COLLATE), static_cast<UINT>(BST_UNCHECKED));
    // The two-state box is asked to be indeterminate but reads back as checked, not as
    // BST_INDETERMINATE.
    SendMessageW(collate, BM_SETCHECK, BST_INDETERMINATE, 0);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_COLLATE), static_cast<UINT>(BST_CHECKED))
        << "a two-state box has no third state";
}

// Each case gives a text, whether it is read as signed, and the expected answer. Leading blanks
// are skipped, a minus sign counts only when signed, trailing letters or an empty text fail,
// 2147483648 overflows a signed value, and -2147483648 comes back as the bit pattern 0x80000000. A
// failed read answers 0.
TEST_F(DialogTest, NumbersInControlTexts) {
    HWND dialog = OpenDialog(IDD_FORM);
    struct Case {
        const char16_t* text;
        BOOL isSigned;
        BOOL translated;
        UINT value;
    };
    const Case cases[] = {
        {u"12", TRUE, TRUE, 12},         {u"  -5", TRUE, TRUE, static_cast<UINT>(-5)},
        {u"-5", FALSE, FALSE, 0},        {u"12a", TRUE, FALSE, 0},
        {u"", TRUE, FALSE, 0},           {u"4294967295", FALSE, TRUE, 4294967295u},
        {u"2147483648", TRUE, FALSE, 0}, {u"-2147483648", TRUE, TRUE, 0x80000000u},
    };
    for (const Case& c : cases) {
        SetDlgItemTextW(dialog, IDC_NAME, c.text);
        // This starts at 2, neither TRUE nor FALSE, so each case shows that GetDlgItemInt wrote
        // the flag.
        BOOL translated = 2;
        UINT value = GetDlgItemInt(dialog, IDC_NAME, &translated, c.isSigned);
        EXPECT_EQ(translated, c.translated) << qd::ToUtf8(c.text);
        EXPECT_EQ(value, c.value) << qd::ToUtf8(c.text);
    }
    // The value is passed as the unsigned bit pattern of -42; with the signed flag it is printed
    // back as "-42".
    SetDlgItemInt(dialog, IDC_NAME, static_cast<UINT>(-42), TRUE);
    EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_NAME)), u"-42");
}

// For WM_APP this always stores 42 as the message result and returns wParam as the handled flag,
// so the test picks either path. Among the other messages it claims only WM_INITDIALOG.
INT_PTR CALLBACK AnswerThroughMsgResult(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message != WM_APP)
        return message == WM_INITDIALOG;
    SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 42);
    return wParam != 0;
}

TEST_F(DialogTest, HandledMessagesAnswerWithTheResultLeftInTheWindowWords) {
    HWND dialog = OpenDialog(IDD_FORM, AnswerThroughMsgResult, 7);
    // A TRUE return makes SendMessage answer what DWLP_MSGRESULT holds. A FALSE return gives the
    // default answer, 0, even though 42 is stored.
    EXPECT_EQ(SendMessageW(dialog, WM_APP, TRUE, 0), 42);
    EXPECT_EQ(SendMessageW(dialog, WM_APP, FALSE, 0), 0) << "not handled: the default answer";

    SetWindowLongPtrW(dialog, DWLP_USER, 1234);
    EXPECT_EQ(GetWindowLongPtrW(dialog, DWLP_USER), 1234);
    // DWLP_DLGPROC reads back the procedure that was passed to OpenDialog.
    EXPECT_EQ(GetWindowLongPtrW(dialog, DWLP_DLGPROC),
              reinterpret_cast<LONG_PTR>(AnswerThroughMsgResult));
    EXPECT_EQ(GetWindowLongPtrW(GetDlgItem(dialog, IDOK), GWLP_ID), IDOK);
    // Offset 64 lies outside the dialog's window words: the read answers 0 and sets
    // ERROR_INVALID_INDEX.
    EXPECT_EQ(GetWindowLongPtrW(dialog, 64), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
}

// A subclass as the pages install one on their edits: the previous procedure is kept in a
// window property and put back at WM_DESTROY.
LRESULT CALLBACK RefusePlus(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    // The previous procedure is read on each message from the property, because RefusePlus holds
    // no other state.
    auto previous = reinterpret_cast<WNDPROC>(GetPropW(edit, u"EProc1001"));
    // A '+' is answered here with a beep and never reaches the edit's own procedure, so it never
    // appears in the text.
    if (message == WM_CHAR && wParam == u'+') {
        MessageBeep(10);
        return 1;
    }
    // The property is removed and the old procedure put back before forwarding WM_DESTROY. The
    // rest of the teardown then runs without RefusePlus, which could no longer find its property.
    if (message == WM_DESTROY) {
        RemovePropW(edit, u"EProc1001");
        SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        MessageLog::Add("subclass removed");
    }
    return CallWindowProcW(previous, edit, message, wParam, lParam);
}

TEST_F(DialogTest, SubclassedEditSeesTheTypedCharactersFirst) {
    HWND dialog = OpenDialog(IDD_FORM);
    HWND name = GetDlgItem(dialog, IDC_NAME);
    // The inner call runs first: it installs RefusePlus and returns the edit's old procedure,
    // which SetPropW then stores under the property name.
    SetPropW(name, u"EProc1001",
             reinterpret_cast<HANDLE>(
                 SetWindowLongPtrW(name, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RefusePlus))));
    // Property names compare without case, so the lower-case name finds the same entry.
    EXPECT_EQ(GetPropW(name, u"eproc1001"), GetPropW(name, u"EProc1001"));
    // The edit never receives the '+', so the text is "ab" and one beep with the value passed to
    // MessageBeep is recorded.
    qd::TypeText(name, u"a+b");
    EXPECT_EQ(TextOf(name), u"ab");
    EXPECT_THAT(qd::BeepsSounded(), ElementsAre(10u));
    DestroyWindow(dialog);
    EXPECT_THAT(MessageLog::Take(), ::testing::Contains("subclass removed"));
}

// Logs the window's text with each destroy message and passes every message to DefWindowProcW, so
// creation and text work as for a plain window.
LRESULT CALLBACK LogLifecycle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY || message == WM_NCDESTROY)
        MessageLog::Add(qd::ToUtf8(TextOf(window)) +
                        (message == WM_DESTROY ? " WM_DESTROY" : " WM_NCDESTROY"));
    return DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(DialogTest, DestroyReachesOwnedPopupsFirstThenParentsBeforeChildren) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = LogLifecycle;
    wc.hInstance = module;
    wc.lpszClassName = u"QdLifecycle";
    ASSERT_NE(RegisterClassW(&wc), 0);
    auto make = [&](const char16_t* name, DWORD style, HWND parent) {
        return CreateWindowExW(0, u"QdLifecycle", name, style, 0, 0, 10, 10, parent, nullptr,
                               module, nullptr);
    };
    HWND parent = make(u"parent", WS_POPUP, nullptr);
    HWND first = make(u"first", WS_CHILD, parent);
    // The grandchild is never kept in a variable; it is known only through its logged name.
    make(u"grandchild", WS_CHILD, first);
    make(u"second", WS_CHILD, parent);
    // A popup with a parent handle becomes an owned window, not a child.
    make(u"popup", WS_POPUP, parent);
    MessageLog::Take();
    DestroyWindow(parent);
    // The owned popup is destroyed completely before anything else. After that, WM_DESTROY reaches
    // the parent first and then each child depth-first in sibling order. WM_NCDESTROY runs the
    // other way, children before their parent, with the parent last.
    EXPECT_THAT(MessageLog::Take(),
                ElementsAre("popup WM_DESTROY", "popup WM_NCDESTROY", "parent WM_DESTROY",
                            "first WM_DESTROY", "grandchild WM_DESTROY", "second WM_DESTROY",
                            "grandchild WM_NCDESTROY", "first WM_NCDESTROY", "second WM_NCDESTROY",
                            "parent WM_NCDESTROY"));
    EXPECT_FALSE(IsWindow(first));
    // The class was registered under the module, so unregistering it with a null instance fails.
    // With the module it succeeds, because no window of the class is left.
    EXPECT_FALSE(UnregisterClassW(u"QdLifecycle", nullptr));
    EXPECT_TRUE(UnregisterClassW(u"QdLifecycle", module));
}

TEST_F(DialogTest, ItemsWithDataAreDeletedWhenTheirListGoes) {
    HWND dialog = OpenDialog(IDD_FORM);
    HWND paper = GetDlgItem(dialog, IDC_PAPER);
    HWND list = GetDlgItem(dialog, IDC_LIST);
    for (const char16_t* text : {u"A4", u"Letter", u"Legal"}) {
        LRESULT index = SendMessageW(paper, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        // Item 1 (Letter) gets data 0, and the others get 100 plus their index, so A4 holds 100
        // and Legal holds 102.
        SendMessageW(paper, CB_SETITEMDATA, index, index == 1 ? 0 : 100 + index);
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    // In the list box only Legal, at index 2, gets data (77); the other two keep 0.
    SendMessageW(list, LB_SETITEMDATA, 2, 77);
    MessageLog::Take();
    SendMessageW(paper, CB_DELETESTRING, 0, 0);
    // Deleting one combo item sends WM_DELETEITEM for that item with its data.
    EXPECT_THAT(MessageLog::Take(), ElementsAre("WM_DELETEITEM 1009 0 data 100"));
    DestroyWindow(dialog);
    // On destroy only items with nonzero data are reported. After A4 was removed, Legal sits at
    // index 1 in the combo with 102, and the list reports only its index 2 with 77.
    EXPECT_THAT(MessageLog::Take(),
                ElementsAre("EN_KILLFOCUS 1001", "WM_DESTROY", "WM_DELETEITEM 1009 1 data 102",
                            "WM_DELETEITEM 1010 2 data 77"));
}

} // namespace
