// Combo boxes and list boxes: the error answers Windows gives, selections from code that tell
// nobody, what a person's mouse and keys send, searching and sorting, and owner drawing.
#include "user_test_fixture.h"

#include <gmock/gmock.h>

using namespace usertest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Each test starts with the form, whose paper combo and list box both hold A4, Letter and Legal at
// indexes 0 to 2, and with an empty log.
class ListControlsTest : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        dialog = OpenDialog(IDD_FORM);
        for (const char16_t* text : {u"A4", u"Letter", u"Legal"}) {
            SendMessageW(Item(IDC_PAPER), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
            SendMessageW(Item(IDC_LIST), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        }
        MessageLog::Take();
    }
    HWND Item(int id) { return GetDlgItem(dialog, id); }
    HWND dialog = nullptr;
};

TEST_F(ListControlsTest, BadIndexesAnswerTheErrorValue) {
    HWND paper = Item(IDC_PAPER), list = Item(IDC_LIST);
    WCHAR text[32];
    struct Case {
        HWND control;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT answer;
    };
    // Each case is an index past the three items, no selection, or no match. LB_GETSELCOUNT also
    // fails, as asked of a list box that has no multiple selection.
    const Case cases[] = {
        {paper, CB_GETCURSEL, 0, 0, CB_ERR},
        {paper, CB_GETLBTEXT, 3, reinterpret_cast<LPARAM>(text), CB_ERR},
        {paper, CB_GETLBTEXTLEN, static_cast<WPARAM>(-1), 0, CB_ERR},
        {paper, CB_GETITEMDATA, 5, 0, CB_ERR},
        {paper, CB_SETITEMDATA, 5, 1, CB_ERR},
        {paper, CB_DELETESTRING, 3, 0, CB_ERR},
        {paper, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"A3"),
         CB_ERR},
        {paper, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"Z"), CB_ERR},
        {paper, CB_SETCURSEL, static_cast<WPARAM>(-1), 0, CB_ERR},
        {list, LB_GETCURSEL, 0, 0, LB_ERR},
        {list, LB_GETTEXT, 3, reinterpret_cast<LPARAM>(text), LB_ERR},
        {list, LB_GETITEMDATA, 3, 0, LB_ERR},
        {list, LB_DELETESTRING, 9, 0, LB_ERR},
        {list, LB_INSERTSTRING, 9, reinterpret_cast<LPARAM>(u"x"), LB_ERR},
        {list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0, LB_ERR},
        {list, LB_GETSELCOUNT, 0, 0, LB_ERR},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SendMessageW(c.control, c.message, c.wParam, c.lParam), c.answer)
            << "message 0x" << std::hex << c.message;

    // Both controls start from item 1 before an out-of-range SETCURSEL. The combo box drops its
    // selection, while the list box keeps 1.
    SendMessageW(paper, CB_SETCURSEL, 1, 0);
    EXPECT_EQ(SendMessageW(paper, CB_SETCURSEL, 7, 0), CB_ERR);
    EXPECT_EQ(SendMessageW(paper, CB_GETCURSEL, 0, 0), CB_ERR) << "a combo box clears it";
    SendMessageW(list, LB_SETCURSEL, 1, 0);
    EXPECT_EQ(SendMessageW(list, LB_SETCURSEL, 7, 0), LB_ERR);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1) << "a list box keeps it";
}

TEST_F(ListControlsTest, SelectionsFromCodeTellNobody) {
    SendMessageW(Item(IDC_PAPER), CB_SETCURSEL, 2, 0);
    // A start of -1 searches from the first item. "let" matches the start of "Letter" without
    // regard to case, so the selection moves from 2 to 1 and the combo text follows.
    SendMessageW(Item(IDC_PAPER), CB_SELECTSTRING, static_cast<WPARAM>(-1),
                 reinterpret_cast<LPARAM>(u"let"));
    SendMessageW(Item(IDC_LIST), LB_SETCURSEL, 1, 0);
    // None of these selections from code sends a notification.
    EXPECT_THAT(MessageLog::Take(), IsEmpty());
    EXPECT_EQ(SendMessageW(Item(IDC_PAPER), CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(TextOf(Item(IDC_PAPER)), u"Letter");
}

TEST_F(ListControlsTest, ChoosingWithTheMouseClosesTheListAndThenTellsTheChange) {
    HWND paper = Item(IDC_PAPER);
    EXPECT_TRUE(qd::ChooseItem(paper, 1));
    // The first choice also moves the focus from the name edit. After that, the list closes before
    // CBN_SELCHANGE is sent.
    EXPECT_THAT(MessageLog::Take(),
                ElementsAre("EN_KILLFOCUS 1001", "CBN_SETFOCUS 1009", "CBN_DROPDOWN 1009",
                            "CBN_SELENDOK 1009", "CBN_CLOSEUP 1009", "CBN_SELCHANGE 1009"));
    EXPECT_EQ(SendMessageW(paper, CB_GETCURSEL, 0, 0), 1);
    EXPECT_TRUE(qd::ChooseItem(paper, 1));
    EXPECT_THAT(MessageLog::Take(), ElementsAre("CBN_DROPDOWN 1009", "CBN_SELENDOK 1009",
                                                "CBN_CLOSEUP 1009", "CBN_SELCHANGE 1009"))
        << "the same item again still tells the change";
    // Index 9 does not exist: the choice is cancelled, the selection does not change and the list
    // closes.
    EXPECT_FALSE(qd::ChooseItem(paper, 9));
    EXPECT_THAT(MessageLog::Take(),
                ElementsAre("CBN_DROPDOWN 1009", "CBN_SELENDCANCEL 1009", "CBN_CLOSEUP 1009"));
    EXPECT_FALSE(SendMessageW(paper, CB_GETDROPPEDSTATE, 0, 0));
}

TEST_F(ListControlsTest, ArrowKeysOnAClosedComboBoxTellOnlyTheChange) {
    SetFocus(Item(IDC_PAPER));
    MessageLog::Take();
    // Two Downs and then the letter 'a', which goes back to A4, give three selection changes. On a
    // closed combo each change sends only CBN_SELCHANGE.
    qd::PressKey(VK_DOWN);
    qd::PressKey(VK_DOWN);
    qd::TypeKeys(u"a");
    EXPECT_THAT(MessageLog::Take(),
                ElementsAre("CBN_SELCHANGE 1009", "CBN_SELCHANGE 1009", "CBN_SELCHANGE 1009"));
    EXPECT_EQ(SendMessageW(Item(IDC_PAPER), CB_GETCURSEL, 0, 0), 0) << "typing picks A4";
}

TEST_F(ListControlsTest, ListBoxTellsClicksAndKeysOnlyWithNotify) {
    HWND list = Item(IDC_LIST);
    EXPECT_TRUE(qd::ChooseItem(list, 2));
    EXPECT_THAT(MessageLog::Take(),
                ElementsAre("EN_KILLFOCUS 1001", "LBN_SETFOCUS 1010", "LBN_SELCHANGE 1010"));
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 2);
    qd::PressKey(VK_UP);
    EXPECT_THAT(MessageLog::Take(), ElementsAre("LBN_SELCHANGE 1010"));
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1);

    // This list box is created without LBS_NOTIFY, so a click on it reports focus changes but no
    // selection change.
    HWND quiet = CreateWindowExW(0, u"ListBox", u"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, dialog,
                                 reinterpret_cast<HMENU>(1099), module, nullptr);
    SendMessageW(quiet, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"one"));
    MessageLog::Take();
    qd::ChooseItem(quiet, 0);
    EXPECT_THAT(MessageLog::Take(), ElementsAre("LBN_KILLFOCUS 1010", "LBN_SETFOCUS 1099"));
    EXPECT_EQ(SendMessageW(quiet, LB_GETCURSEL, 0, 0), 0);
}

TEST_F(ListControlsTest, SortedListsAndSearchesIgnoreCase) {
    HWND sorted = CreateWindowExW(0, u"ListBox", u"", WS_CHILD | LBS_SORT, 0, 0, 100, 100, dialog,
                                  nullptr, module, nullptr);
    // Sorting ignores case. "Alpha" and "ALPHA" compare equal and keep the order in which they
    // were added.
    for (const char16_t* text : {u"beta", u"Alpha", u"gamma", u"ALPHA"})
        SendMessageW(sorted, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    std::vector<std::u16string> order;
    for (int i = 0; i < 4; ++i) {
        WCHAR text[16];
        SendMessageW(sorted, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        order.push_back(text);
    }
    EXPECT_THAT(order, ElementsAre(u"Alpha", u"ALPHA", u"beta", u"gamma"));
    auto find = [&](UINT message, int start, const char16_t* text) {
        return SendMessageW(sorted, message, static_cast<WPARAM>(start),
                            reinterpret_cast<LPARAM>(text));
    };
    // A start of -1 searches from item 0, and a given start index searches only the items after
    // it. From index 1 the search wraps around to 0.
    EXPECT_EQ(find(LB_FINDSTRING, -1, u"al"), 0);
    EXPECT_EQ(find(LB_FINDSTRING, 0, u"al"), 1);
    EXPECT_EQ(find(LB_FINDSTRING, 1, u"al"), 0) << "the search wraps";
    // The exact search also ignores case, but it needs the whole text; the prefix "gam" does not
    // match.
    EXPECT_EQ(find(LB_FINDSTRINGEXACT, -1, u"GAMMA"), 3);
    EXPECT_EQ(find(LB_FINDSTRINGEXACT, -1, u"gam"), LB_ERR);
}

// Copies the fields out of the DRAWITEMSTRUCT, whose pointer is only read during WM_DRAWITEM.
struct Drawn {
    UINT type, id, item, action, state;
    RECT rect;
    ULONG_PTR data;
};

// A function-local static shared by all tests; a test must clear it before painting.
std::vector<Drawn>& Drawings() {
    static std::vector<Drawn> drawings;
    return drawings;
}

INT_PTR CALLBACK OwnerDrawProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MEASUREITEM) {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        // Every item is 20 pixels high except in the variable combo, where the height is 10 plus
        // the index: item 2 is 12.
        item->itemHeight = item->CtlID == IDC_VARIABLE_COMBO ? 10 + item->itemID : 20;
        return TRUE;
    }
    if (message == WM_DRAWITEM) {
        auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        Drawings().push_back({item->CtlType, item->CtlID, item->itemID, item->itemAction,
                              item->itemState, item->rcItem, item->itemData});
        return TRUE;
    }
    return LoggingDialogProc(dialog, message, wParam, lParam);
}

TEST_F(ListControlsTest, OwnerDrawnItemsAreMeasuredAndDrawnWithTheirState) {
    HWND drawn = OpenDialog(IDD_OWNER_DRAWN, OwnerDrawProc);
    HWND combo = GetDlgItem(drawn, IDC_FIXED_COMBO);
    HWND list = GetDlgItem(drawn, IDC_DRAWN_LIST);
    HWND variable = GetDlgItem(drawn, IDC_VARIABLE_COMBO);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0), 20);
    // An index of -1 asks for the selection field; it was measured at 20 like the items.
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 20);
    for (int i = 0; i < 3; ++i) {
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"item"));
        SendMessageW(combo, CB_SETITEMDATA, i, 500 + i);
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"line"));
        SendMessageW(list, LB_SETITEMDATA, i, 600 + i);
        SendMessageW(variable, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"tall"));
    }
    EXPECT_EQ(SendMessageW(variable, CB_GETITEMHEIGHT, 2, 0), 12);
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    SendMessageW(list, LB_SETCURSEL, 2, 0);
    Drawings().clear();
    // Painting happens only after both selections are set, so the drawn state reflects them.
    qd::Paint(drawn);

    std::vector<Drawn> comboItems, listItems;
    bool buttonDrawn = false, staticDrawn = false;
    for (const Drawn& d : Drawings()) {
        if (d.id == IDC_FIXED_COMBO)
            comboItems.push_back(d);
        if (d.id == IDC_DRAWN_LIST)
            listItems.push_back(d);
        buttonDrawn |= d.id == IDC_DRAWN_BUTTON && d.type == ODT_BUTTON;
        staticDrawn |= d.id == IDC_DRAWN_STATIC && d.type == ODT_STATIC;
    }
    // The closed combo draws only its selection field: item 1 with data 501, flagged as the combo
    // edit and as focused.
    ASSERT_EQ(comboItems.size(), 1u);
    EXPECT_EQ(comboItems[0].item, 1u);
    EXPECT_EQ(comboItems[0].data, 501u);
    EXPECT_TRUE(comboItems[0].state & ODS_COMBOBOXEDIT);
    EXPECT_TRUE(comboItems[0].state & ODS_FOCUS) << "the combo box has the first focus";
    // The list draws all three items stacked at 20 pixels each (tops 0, 20, 40), and only item 2
    // is drawn as selected.
    ASSERT_EQ(listItems.size(), 3u);
    for (UINT i = 0; i < 3; ++i) {
        EXPECT_EQ(listItems[i].item, i);
        EXPECT_EQ(listItems[i].data, 600 + i);
        EXPECT_EQ(listItems[i].rect.top, static_cast<LONG>(20 * i));
        EXPECT_EQ(listItems[i].rect.bottom - listItems[i].rect.top, 20);
        EXPECT_EQ((listItems[i].state & ODS_SELECTED) != 0, i == 2);
        EXPECT_EQ(listItems[i].action, static_cast<UINT>(ODA_DRAWENTIRE));
    }
    EXPECT_TRUE(buttonDrawn);
    EXPECT_TRUE(staticDrawn);

    // A second paint with nothing invalidated draws nothing.
    Drawings().clear();
    qd::Paint(drawn);
    EXPECT_TRUE(Drawings().empty()) << "painted windows are valid until invalidated again";
}

} // namespace
