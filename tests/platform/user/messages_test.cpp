// Posted messages and the host's pump, the record of invalidated areas, help and context-menu
// requests climbing to the dialog, and the frame sizes of the fixed metrics.
#include "user_test_fixture.h"

#include <gmock/gmock.h>

using namespace usertest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class MessagesTest : public UserTest {};

TEST_F(MessagesTest, PostedMessagesWaitForThePump) {
    HWND dialog = OpenDialog(IDD_FORM);
    // Discards the entries logged while the dialog opened, so the expectations below see only what
    // this test causes.
    MessageLog::Take();
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_MORE, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_MORE)));
    SendMessageW(dialog, WM_CLOSE, 0, 0);
    EXPECT_THAT(MessageLog::Take(), IsEmpty()) << "nothing is delivered before the pump";
    MSG msg;
    // PM_NOREMOVE leaves the posted command in the queue, so the pump below still delivers it; the
    // low word of wParam carries IDC_MORE.
    EXPECT_TRUE(PeekMessageW(&msg, dialog, WM_COMMAND, WM_COMMAND, PM_NOREMOVE));
    EXPECT_EQ(LOWORD(msg.wParam), IDC_MORE);
    // At least two messages are dispatched: the posted IDC_MORE command and the Cancel command
    // that WM_CLOSE queued.
    EXPECT_GE(qd::PumpMessages(), 2);
    EXPECT_THAT(MessageLog::Take(), ElementsAre("BN_CLICKED 1012", "BN_CLICKED 2"))
        << "WM_CLOSE posts the Cancel button's command";
    // With no window and no range filter, finding nothing shows that the pump drained the whole
    // queue.
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    // Posting fails because the handle names no window.
    EXPECT_FALSE(PostMessageW(reinterpret_cast<HWND>(0x42), WM_NULL, 0, 0));

    PostQuitMessage(3);
    // The quit message makes GetMessageW return FALSE, and its wParam carries the code given to
    // PostQuitMessage.
    EXPECT_FALSE(GetMessageW(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_FALSE(GetMessageW(&msg, nullptr, 0, 0)) << "an empty headless queue ends the loop";
}

TEST_F(MessagesTest, InvalidatedAreasAreRecordedInOrder) {
    HWND dialog = OpenDialog(IDD_FORM);
    HWND list = GetDlgItem(dialog, IDC_LIST);
    RECT part{1, 2, 30, 40};
    InvalidateRect(dialog, &part, FALSE);
    InvalidateRect(list, nullptr, TRUE);
    // Records come back in the order of the InvalidateRect calls; the first keeps the given
    // rectangle and its FALSE erase flag.
    auto records = qd::Invalidations();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].window, dialog);
    EXPECT_TRUE(EqualRect(&records[0].rect, &part));
    EXPECT_FALSE(records[0].erase);
    RECT client;
    GetClientRect(list, &client);
    EXPECT_TRUE(EqualRect(&records[1].rect, &client)) << "no rectangle: the whole client area";
    RECT waiting;
    // Before the pump runs, the list still has an area waiting to be painted.
    EXPECT_TRUE(GetUpdateRect(list, &waiting, FALSE));
    qd::PumpMessages();
    EXPECT_FALSE(GetUpdateRect(list, &waiting, FALSE)) << "the pump painted it";
}

TEST_F(MessagesTest, HelpAndContextMenuRequestsReachTheDialog) {
    HWND dialog = OpenDialog(IDD_FORM);
    MessageLog::Take();
    // The help request shows up as the dialog's WM_HELP with the collate control's id, 1008 in the
    // expected log.
    EXPECT_TRUE(qd::RequestHelp(GetDlgItem(dialog, IDC_COLLATE)));
    EXPECT_TRUE(qd::RightClick(GetDlgItem(dialog, IDC_PAPER)));
    // Once the list is disabled, RightClick returns false and the dialog's entry carries 0 where
    // the other entries have a control id.
    EnableWindow(GetDlgItem(dialog, IDC_LIST), FALSE);
    EXPECT_FALSE(qd::RightClick(GetDlgItem(dialog, IDC_LIST)))
        << "a disabled control leaves the click to its dialog";
    EXPECT_THAT(MessageLog::Take(),
                ElementsAre("WM_HELP 1008", "WM_CONTEXTMENU 1009", "WM_CONTEXTMENU 0"));
}

TEST_F(MessagesTest, FramesFollowTheFixedMetrics) {
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 19);
    // An index that the fixed table does not know reads as 0.
    EXPECT_EQ(GetSystemMetrics(9999), 0);
    RECT rect{0, 0, 100, 50};
    // For a 100 by 50 client rectangle, the left edge moves out by one dialog frame and the top by
    // one frame plus the 19-pixel caption.
    AdjustWindowRectEx(&rect, WS_POPUP | WS_CAPTION | DS_MODALFRAME, FALSE, WS_EX_DLGMODALFRAME);
    EXPECT_EQ(rect.left, -GetSystemMetrics(SM_CXDLGFRAME));
    EXPECT_EQ(rect.top, -GetSystemMetrics(SM_CYDLGFRAME) - GetSystemMetrics(SM_CYCAPTION));
    HWND dialog = OpenDialog(IDD_FORM);
    RECT window, client;
    GetWindowRect(dialog, &window);
    GetClientRect(dialog, &client);
    // client.left is 0, so client.right is the client width; the window is wider by one frame on
    // each side.
    EXPECT_EQ(window.right - window.left, client.right + 2 * GetSystemMetrics(SM_CXDLGFRAME));
}

} // namespace

namespace {

TEST(UserLibraries, FunctionsAreFoundUnderTheirWindowsLibraryNames) {
    struct Case {
        const char16_t* library;
        const char* function;
    };
    const Case cases[] = {{u"USER32.DLL", "MessageBoxW"},
                          {u"COMCTL32.DLL", "InitCommonControlsEx"},
                          {u"COMCTL32.DLL", "CreatePropertySheetPageW"},
                          {u"COMDLG32.DLL", "ChooseColorW"},
                          {u"SHELL32.DLL", "ShellExecuteW"},
                          {u"COMPSTUI.DLL", "CommonPropertySheetUIW"}};
    // Each library is loaded by its Windows file name and must export the named function; the
    // ASSERT stops at the first library that fails to load, and the function name in the message
    // shows which case it was.
    for (const Case& c : cases) {
        HMODULE library = LoadLibraryW(c.library);
        ASSERT_NE(library, nullptr) << c.function;
        EXPECT_NE(GetProcAddress(library, c.function), nullptr) << c.function;
        // Balances the LoadLibraryW of this pass.
        FreeLibrary(library);
    }
}

} // namespace
