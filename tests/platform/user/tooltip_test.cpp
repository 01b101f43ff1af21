// Tooltip windows: tools added, updated and deleted, the tip a resting mouse brings up
// (rectangles, whole windows, texts from resources and from the tool's window), and settings.
#include "user_test_fixture.h"

#include <gmock/gmock.h>

using namespace usertest;

namespace {

// AnswerTipText answers TTN_GETDISPINFOW by writing "asked for tool " and the tool's id into the
// notification, and hands every other message to LoggingDialogProc. The fixture opens IDD_FORM
// with it and creates a tooltip whose owner is that dialog. Tool fills a TTTOOLINFOW for a
// rectangle of the dialog, with module as the instance that resource texts come from. TipAt asks
// qd::TooltipTextAt what tip a mouse resting at a point of a window would bring up, or nothing.
// The tests add tools, then check tips by point, updated and read texts, deletion, deactivation,
// whole-window tools, callback texts and settings.
INT_PTR CALLBACK AnswerTipText(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == TTN_GETDISPINFOW) {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        // Adding the id to '0' gives a digit only for ids 0 to 9; tool 5 gives "asked for tool 5".
        std::u16string text = u"asked for tool " + std::u16string(1, u'0' + info->hdr.idFrom);
        std::copy(text.begin(), text.end(), info->szText);
        // The copied text carries no terminator, so one is written after it.
        info->szText[text.size()] = 0;
        return TRUE;
    }
    return LoggingDialogProc(dialog, message, wParam, lParam);
}

class TooltipTest : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        dialog = OpenDialog(IDD_FORM, AnswerTipText);
        // The dialog passed as parent becomes the tooltip's owner, which GoesWithItsOwner relies
        // on.
        tooltip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                  dialog, nullptr, module, nullptr);
    }
    TTTOOLINFOW Tool(UINT_PTR id, RECT rect, LPWSTR text) {
        TTTOOLINFOW info{};
        // The V2 size; WindowToolsResourceTextsAndCallbacks also tries the V1 size and a size that
        // is too small.
        info.cbSize = TTTOOLINFOW_V2_SIZE;
        info.uFlags = TTF_SUBCLASS;
        info.hwnd = dialog;
        info.uId = id;
        info.rect = rect;
        info.hinst = module;
        info.lpszText = text;
        return info;
    }
    std::optional<std::u16string> TipAt(HWND window, LONG x, LONG y) {
        return qd::TooltipTextAt(tooltip, window, POINT{x, y});
    }
    HWND dialog = nullptr;
    HWND tooltip = nullptr;
};

TEST_F(TooltipTest, ToolsAreAddedUpdatedAndDeleted) {
    std::u16string first = u"Paper is restricted", second = u"Tray is restricted";
    TTTOOLINFOW a = Tool(0, RECT{10, 10, 30, 30}, first.data());
    TTTOOLINFOW b = Tool(1, RECT{40, 10, 60, 30}, second.data());
    EXPECT_TRUE(SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&a)));
    EXPECT_TRUE(SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&b)));
    EXPECT_EQ(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 2);
    first = u"changed after adding";
    EXPECT_EQ(TipAt(dialog, 15, 15), u"Paper is restricted") << "the tool keeps its own copy";
    // (45, 29) is inside b, whose rectangle runs from y 10 up to but not including 30.
    EXPECT_EQ(TipAt(dialog, 45, 29), u"Tray is restricted");
    // (35, 15) falls in the gap between a, which ends at 30, and b, which starts at 40.
    EXPECT_EQ(TipAt(dialog, 35, 15), std::nullopt);
    // The tools belong to the dialog window, so the same point on the OK button shows nothing.
    EXPECT_EQ(TipAt(GetDlgItem(dialog, IDOK), 15, 15), std::nullopt);

    std::u16string updated = u"Now allowed";
    b.lpszText = updated.data();
    SendMessageW(tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&b));
    EXPECT_EQ(TipAt(dialog, 45, 15), u"Now allowed");
    WCHAR text[8];
    b.lpszText = text;
    // wParam 8 is the buffer's size in characters: seven characters plus the terminator.
    SendMessageW(tooltip, TTM_GETTEXTW, 8, reinterpret_cast<LPARAM>(&b));
    EXPECT_EQ(std::u16string(text), u"Now all") << "cut to the buffer";

    SendMessageW(tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&a));
    EXPECT_EQ(TipAt(dialog, 15, 15), std::nullopt);
    EXPECT_EQ(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 1);
    SendMessageW(tooltip, TTM_ACTIVATE, FALSE, 0);
    EXPECT_EQ(TipAt(dialog, 45, 15), std::nullopt) << "an inactive tooltip shows nothing";
}

TEST_F(TooltipTest, WindowToolsResourceTextsAndCallbacks) {
    HWND ok = GetDlgItem(dialog, IDOK);
    // With TTF_IDISHWND the id is the button's handle, so the tool covers that whole window
    // instead of a rectangle; the text is resource IDS_TIP of module.
    TTTOOLINFOW whole = Tool(reinterpret_cast<UINT_PTR>(ok), RECT{}, MAKEINTRESOURCEW(IDS_TIP));
    whole.uFlags |= TTF_IDISHWND;
    TTTOOLINFOW asked = Tool(5, RECT{0, 0, 5, 5}, LPSTR_TEXTCALLBACKW);
    // A structure of the V1 size is still accepted.
    asked.cbSize = TTTOOLINFOW_V1_SIZE;
    SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&whole));
    SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&asked));
    EXPECT_EQ(TipAt(ok, 3, 3), u"Tip from a resource");
    EXPECT_EQ(TipAt(dialog, 1, 1), u"asked for tool 5");

    TTTOOLINFOW tooSmall = asked;
    // 12 bytes is below either known size, so the tooltip refuses the tool.
    tooSmall.cbSize = 12;
    EXPECT_FALSE(SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tooSmall)));
}

TEST_F(TooltipTest, WidthAndDelays) {
    // TTM_SETMAXTIPWIDTH returns the previous width, which is -1 before any width was set.
    EXPECT_EQ(SendMessageW(tooltip, TTM_SETMAXTIPWIDTH, 0, 1024), -1);
    EXPECT_EQ(SendMessageW(tooltip, TTM_GETMAXTIPWIDTH, 0, 0), 1024);
    SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(0, 0));
    SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(30000, 0));
    EXPECT_EQ(SendMessageW(tooltip, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 0);
    EXPECT_EQ(SendMessageW(tooltip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 30000);
    // TTDT_AUTOMATIC with -1 puts the delays back to their defaults, which the next three checks
    // expect: 500, 5000 and 100 milliseconds.
    SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_AUTOMATIC, MAKELPARAM(-1, 0));
    EXPECT_EQ(SendMessageW(tooltip, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 500);
    EXPECT_EQ(SendMessageW(tooltip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 5000);
    EXPECT_EQ(SendMessageW(tooltip, TTM_GETDELAYTIME, TTDT_RESHOW, 0), 100);
}

TEST_F(TooltipTest, GoesWithItsOwner) {
    EXPECT_EQ(GetWindow(tooltip, GW_OWNER), dialog);
    DestroyWindow(dialog);
    // Destroying the owner destroys the tooltip along with it.
    EXPECT_FALSE(IsWindow(tooltip));
}

} // namespace
