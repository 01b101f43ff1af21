// Trackbars: ranges, page and line sizes, positions from code (silent), and what keys, clicks
// in the channel and drags of the thumb tell the parent.
#include "user_test_fixture.h"

#include <gmock/gmock.h>

using namespace usertest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The fixture opens IDD_FORM, keeps its slider and empties the log, so each test sees only what it
// caused; Position reads TBM_GETPOS. Changes made by messages are checked to leave the log empty.
// Keys, clicks and drags made through the qd input helpers are checked against the WM_HSCROLL or
// WM_VSCROLL lines that LoggingDialogProc wrote for the parent. Each of those lines carries the
// control id, here 1011.
class TrackbarTest : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        dialog = OpenDialog(IDD_FORM);
        slider = GetDlgItem(dialog, IDC_SLIDER);
        MessageLog::Take();
    }
    LRESULT Position() { return SendMessageW(slider, TBM_GETPOS, 0, 0); }
    HWND dialog = nullptr;
    HWND slider = nullptr;
};

TEST_F(TrackbarTest, RangeSizesAndPositionsFromCode) {
    EXPECT_EQ(SendMessageW(slider, TBM_GETRANGEMIN, 0, 0), 0);
    EXPECT_EQ(SendMessageW(slider, TBM_GETRANGEMAX, 0, 0), 100);
    EXPECT_EQ(SendMessageW(slider, TBM_GETPAGESIZE, 0, 0), 20);
    EXPECT_EQ(SendMessageW(slider, TBM_GETLINESIZE, 0, 0), 1);
    SendMessageW(slider, TBM_SETRANGE, TRUE, MAKELPARAM(-100, 100));
    // -100 to 100 spans 200, and a fifth of that is 40.
    EXPECT_EQ(SendMessageW(slider, TBM_GETPAGESIZE, 0, 0), 40) << "a fifth of the range";
    // TBM_SETPAGESIZE returns the page size it replaces.
    EXPECT_EQ(SendMessageW(slider, TBM_SETPAGESIZE, 0, 10), 40);
    SendMessageW(slider, TBM_SETRANGE, TRUE, MAKELPARAM(-50, 50));
    EXPECT_EQ(SendMessageW(slider, TBM_GETPAGESIZE, 0, 0), 10) << "a page set stays";
    // 70 is past the maximum of 50, so the position is held at 50.
    SendMessageW(slider, TBM_SETPOS, TRUE, 70);
    EXPECT_EQ(Position(), 50);
    SendMessageW(slider, TBM_SETRANGEMAX, TRUE, 20);
    EXPECT_EQ(Position(), 20) << "the position follows the range";
    EXPECT_THAT(MessageLog::Take(), IsEmpty());
}

TEST_F(TrackbarTest, KeysMoveByLinesAndPagesAndEndTheTrack) {
    SendMessageW(slider, TBM_SETRANGE, TRUE, MAKELPARAM(-100, 100));
    SendMessageW(slider, TBM_SETPAGESIZE, 0, 10);
    SendMessageW(slider, TBM_SETPOS, TRUE, 0);
    SetFocus(slider);
    // Drops what SetFocus logged, so only the messages from the keys remain.
    MessageLog::Take();
    // From 0, right steps one line to 1, Page Up moves a page of 10 to -9, and Home goes to -100.
    // Left at the minimum moves nothing and logs only ENDSCROLL.
    qd::PressKey(VK_RIGHT);
    qd::PressKey(VK_PRIOR);
    qd::PressKey(VK_HOME);
    qd::PressKey(VK_LEFT);
    EXPECT_THAT(MessageLog::Take(),
                ElementsAre("WM_HSCROLL 1011 LINEDOWN", "WM_HSCROLL 1011 ENDSCROLL",
                            "WM_HSCROLL 1011 PAGEUP", "WM_HSCROLL 1011 ENDSCROLL",
                            "WM_HSCROLL 1011 TOP", "WM_HSCROLL 1011 ENDSCROLL",
                            "WM_HSCROLL 1011 ENDSCROLL"));
    EXPECT_EQ(Position(), -100);
}

TEST_F(TrackbarTest, DraggingTracksThenPlacesTheThumb) {
    // The press first takes focus from edit 1001, hence its EN_KILLFOCUS before the scroll lines.
    EXPECT_TRUE(qd::DragTrackbar(slider, 60));
    EXPECT_THAT(MessageLog::Take(),
                ElementsAre("EN_KILLFOCUS 1001", "WM_HSCROLL 1011 THUMBTRACK 60",
                            "WM_HSCROLL 1011 THUMBPOSITION 60", "WM_HSCROLL 1011 ENDSCROLL",
                            "NM_RELEASEDCAPTURE 1011"));
    EXPECT_EQ(Position(), 60);
    EXPECT_EQ(GetFocus(), slider);
}

TEST_F(TrackbarTest, ClickBesideTheThumbPagesTowardsTheClick) {
    qd::Click(slider);
    EXPECT_THAT(MessageLog::Take(),
                ElementsAre("EN_KILLFOCUS 1001", "WM_HSCROLL 1011 PAGEDOWN",
                            "WM_HSCROLL 1011 ENDSCROLL", "NM_RELEASEDCAPTURE 1011"));
    // One default page of 20, counted from 0.
    EXPECT_EQ(Position(), 20);
}

TEST_F(TrackbarTest, KeysMakeUpForPositionsBetweenPixels) {
    SendMessageW(slider, TBM_SETRANGE, TRUE, MAKELPARAM(-100, 100));
    RECT client;
    GetClientRect(slider, &client);
    // 201 positions spread over fewer pixels leave some values without a pixel of their own, yet
    // each target, -99 and 37 among them, must still be reached.
    ASSERT_LT(client.right, 201) << "fewer pixels than positions";
    for (int target : {-99, 37, 100, 1})
        EXPECT_TRUE(qd::DragTrackbar(slider, target)) << target;
    EXPECT_EQ(Position(), 1);
}

TEST_F(TrackbarTest, VerticalTrackbarTellsWithVerticalScrolls) {
    // Created with id 1097, so its lines in the log can be told apart from the slider's.
    HWND vertical =
        CreateWindowExW(0, TRACKBAR_CLASSW, u"", WS_CHILD | WS_VISIBLE | TBS_VERT, 0, 0, 20, 120,
                        dialog, reinterpret_cast<HMENU>(1097), module, nullptr);
    SendMessageW(vertical, TBM_SETRANGE, TRUE, MAKELPARAM(-100, 100));
    EXPECT_TRUE(qd::DragTrackbar(vertical, -40));
    EXPECT_THAT(MessageLog::Take(), ::testing::Contains(::testing::StartsWith("WM_VSCROLL 1097")));
    EXPECT_EQ(SendMessageW(vertical, TBM_GETPOS, 0, 0), -40);
}

} // namespace
