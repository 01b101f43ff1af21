// Up-down controls: the buddy found and aligned, positions written into it, arrow clicks with
// UDN_DELTAPOS (which the parent may refuse or change), ranges, wrapping and number bases.
#include "user_test_fixture.h"

#include <gmock/gmock.h>

using namespace usertest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// SpinParent logs each message. For UDN_DELTAPOS it can also rewrite the step to replaceDelta, and
// it returns refuseSteps as the notification's result, so a test steers the parent by setting
// these two globals. SetUp puts both back to 0 before opening the dialog. The fixture opens
// IDD_FORM with SpinParent, keeps the up-down IDC_COUNT_SPIN and its buddy edit IDC_COUNT, and
// empties the log. The tests follow positions set by code, arrow clicks or keys into the buddy's
// text and the parent's log, and check how ranges, bases and wrapping shape those positions.
int refuseSteps = 0;  // UDN_DELTAPOS answers: 1 refuses the step
int replaceDelta = 0; // non-zero: the parent changes the step to this

INT_PTR CALLBACK SpinParent(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Logging comes first, so the entry shows the step as the control sent it, before replaceDelta
    // changes it.
    INT_PTR handled = LoggingDialogProc(dialog, message, wParam, lParam);
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == UDN_DELTAPOS) {
        auto* change = reinterpret_cast<NMUPDOWN*>(lParam);
        if (replaceDelta)
            change->iDelta = replaceDelta;
        // A dialog procedure answers WM_NOTIFY through DWLP_MSGRESULT; a non-zero answer refuses
        // the step.
        SetWindowLongPtrW(dialog, DWLP_MSGRESULT, refuseSteps);
        return TRUE;
    }
    return handled;
}

class UpDownTest : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        refuseSteps = replaceDelta = 0;
        dialog = OpenDialog(IDD_FORM, SpinParent);
        spin = GetDlgItem(dialog, IDC_COUNT_SPIN);
        buddy = GetDlgItem(dialog, IDC_COUNT);
        MessageLog::Take();
    }
    HWND dialog = nullptr;
    HWND spin = nullptr;
    HWND buddy = nullptr;
};

TEST_F(UpDownTest, AutoBuddyIsThePreviousControlAndSitsAtItsRight) {
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(spin, UDM_GETBUDDY, 0, 0)), buddy);
    RECT edit, arrows, planned{50, 22, 90, 36};
    GetWindowRect(buddy, &edit);
    GetWindowRect(spin, &arrows);
    MapDialogRect(dialog, &planned);
    POINT origin{0, 0};
    ClientToScreen(dialog, &origin);
    EXPECT_EQ(edit.left - origin.x, planned.left);
    EXPECT_LT(edit.right - origin.x, planned.right) << "the edit makes room";
    // The arrows overlap the edit by two pixels at the edit's right edge.
    EXPECT_EQ(arrows.right, edit.right + (arrows.right - arrows.left) - 2);
    EXPECT_EQ(arrows.top, edit.top);
    EXPECT_EQ(arrows.bottom, edit.bottom);
    // The low word holds the maximum, 0, and the high word holds the minimum, 100.
    EXPECT_EQ(SendMessageW(spin, UDM_GETRANGE, 0, 0), MAKELONG(0, 100)) << "the default range";
}

TEST_F(UpDownTest, PositionsFromCodeWriteTheBuddyWhichTellsItsChange) {
    // wParam is the minimum, 0, and lParam is the maximum, 20000.
    SendMessageW(spin, UDM_SETRANGE32, 0, 20000);
    // UDM_SETPOS32 returns the previous position.
    EXPECT_EQ(SendMessageW(spin, UDM_SETPOS32, 0, 12345), 0);
    EXPECT_EQ(TextOf(buddy), u"12,345");
    EXPECT_THAT(MessageLog::Take(), ElementsAre("EN_UPDATE 1002", "EN_CHANGE 1002"));
    SendMessageW(spin, UDM_SETPOS32, 0, 12345);
    EXPECT_THAT(MessageLog::Take(), IsEmpty()) << "the same text is not written again";
    // 99999 is held at 20000, which is written with a thousands separator like 12,345.
    EXPECT_EQ(SendMessageW(spin, UDM_SETPOS32, 0, 99999), 12345);
    EXPECT_EQ(TextOf(buddy), u"20,000");
    SendMessageW(spin, UDM_SETBASE, 16, 0);
    SendMessageW(spin, UDM_SETPOS, 0, MAKELPARAM(10, 0));
    EXPECT_EQ(TextOf(buddy), u"0x000A");
}

TEST_F(UpDownTest, ArrowClickAsksThenStepsAndScrolls) {
    // The low word is the maximum, 10, and the high word is the minimum, 1.
    SendMessageW(spin, UDM_SETRANGE, 0, MAKELPARAM(10, 1));
    SendMessageW(spin, UDM_SETPOS, 0, MAKELPARAM(5, 0));
    MessageLog::Take();
    // The click moves focus from edit 1001 to the buddy before the step 5+1 makes the position 6.
    EXPECT_TRUE(qd::ClickUpDown(spin, true));
    EXPECT_THAT(MessageLog::Take(),
                ElementsAre("EN_KILLFOCUS 1001", "EN_SETFOCUS 1002", "UDN_DELTAPOS 1003 5+1",
                            "EN_UPDATE 1002", "EN_CHANGE 1002", "WM_VSCROLL 1003 THUMBPOSITION 6",
                            "WM_VSCROLL 1003 ENDSCROLL"));
    EXPECT_EQ(TextOf(buddy), u"6");
    qd::ClickUpDown(spin, false);
    // Two steps down take the position from 6 to 5 to 4.
    qd::ClickUpDown(spin, false);
    EXPECT_EQ(LOWORD(SendMessageW(spin, UDM_GETPOS, 0, 0)), 4);
}

TEST_F(UpDownTest, ParentRefusesOrChangesTheStep) {
    SendMessageW(spin, UDM_SETRANGE, 0, MAKELPARAM(10, 1));
    SendMessageW(spin, UDM_SETPOS, 0, MAKELPARAM(5, 0));
    // Because the buddy already has focus, the click logs no focus change.
    SetFocus(buddy);
    MessageLog::Take();
    refuseSteps = 1;
    // The refused step leaves the position at 5, yet the parent still gets the scroll lines with
    // position 5.
    qd::ClickUpDown(spin, true);
    EXPECT_THAT(MessageLog::Take(),
                ElementsAre("UDN_DELTAPOS 1003 5+1", "WM_VSCROLL 1003 THUMBPOSITION 5",
                            "WM_VSCROLL 1003 ENDSCROLL"));
    EXPECT_EQ(TextOf(buddy), u"5");
    refuseSteps = 0;
    replaceDelta = 3;
    // The parent's 3 replaces the step of 1, so 5 becomes 8, and then 8 + 3 = 11 is held at 10.
    qd::ClickUpDown(spin, true);
    EXPECT_EQ(TextOf(buddy), u"8");
    qd::ClickUpDown(spin, true);
    EXPECT_EQ(TextOf(buddy), u"10") << "held at the top of the range";
}

TEST_F(UpDownTest, TypedNumberIsReadBeforeEachStep) {
    SendMessageW(spin, UDM_SETRANGE, 0, MAKELPARAM(10, 1));
    qd::TypeText(buddy, u"8");
    MessageLog::Take();
    // The typed 8 is read before the step, so the step goes from 8+1 to 9.
    qd::PressKey(VK_UP);
    EXPECT_THAT(MessageLog::Take(),
                ElementsAre("UDN_DELTAPOS 1003 8+1", "EN_UPDATE 1002", "EN_CHANGE 1002",
                            "WM_VSCROLL 1003 THUMBPOSITION 9"));
    qd::TypeText(buddy, u"99");
    // 99 is past the maximum of 10, so the low word keeps the last position, 9.
    LRESULT position = SendMessageW(spin, UDM_GETPOS, 0, 0);
    EXPECT_EQ(LOWORD(position), 9);
    EXPECT_NE(HIWORD(position), 0) << "a number out of range is an error";
    // An empty text reads as 0, which is below the minimum of 1.
    SetWindowTextW(buddy, u"");
    EXPECT_EQ(SendMessageW(spin, UDM_GETPOS, 0, 0), MAKELONG(9, 1)) << "0 is below the range";
}

TEST_F(UpDownTest, ReversedRangeAndWrapping) {
    // Created hidden with UDS_WRAP, and shown only once its buddy IDC_NAME, its range and its
    // position are set.
    HWND wrap = CreateWindowExW(0, UPDOWN_CLASSW, u"", WS_CHILD | UDS_WRAP | UDS_SETBUDDYINT, 0, 0,
                                10, 20, dialog, reinterpret_cast<HMENU>(1098), module, nullptr);
    SendMessageW(wrap, UDM_SETBUDDY, reinterpret_cast<WPARAM>(GetDlgItem(dialog, IDC_NAME)), 0);
    // Minimum 3 and maximum 1 make a reversed range.
    SendMessageW(wrap, UDM_SETRANGE32, 3, 1);
    SendMessageW(wrap, UDM_SETPOS32, 0, 2);
    ShowWindow(wrap, SW_SHOW);
    qd::ClickUpDown(wrap, true);
    EXPECT_EQ(SendMessageW(wrap, UDM_GETPOS32, 0, 0), 1) << "up goes towards the maximum, 1";
    qd::ClickUpDown(wrap, true);
    EXPECT_EQ(SendMessageW(wrap, UDM_GETPOS32, 0, 0), 3) << "past it: round to the minimum";
}

} // namespace
