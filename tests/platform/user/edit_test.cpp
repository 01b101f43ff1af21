// Edit controls: what typing, pasting and WM_SETTEXT do to the text and which notifications
// they send, the text limit, number-only and password edits, and the selection.
#include "user_test_fixture.h"

#include <gmock/gmock.h>

using namespace usertest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Each test gets a fresh form dialog. The creation messages are drained, so every log check starts
// from the test's own actions.
class EditTest : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        dialog = OpenDialog(IDD_FORM);
        MessageLog::Take();
    }
    HWND Item(int id) { return GetDlgItem(dialog, id); }
    // EM_GETSEL writes the start and end through the two pointers; this returns them as a pair.
    std::pair<DWORD, DWORD> Selection(HWND edit) {
        DWORD start = 0, end = 0;
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }
    HWND dialog = nullptr;
};

TEST_F(EditTest, EachTypedCharacterSendsUpdateThenChange) {
    qd::TypeText(Item(IDC_NAME), u"ab");
    EXPECT_EQ(TextOf(Item(IDC_NAME)), u"ab");
    // Each accepted character gives one EN_UPDATE followed by one EN_CHANGE.
    EXPECT_THAT(MessageLog::Take(), ElementsAre("EN_UPDATE 1001", "EN_CHANGE 1001",
                                                "EN_UPDATE 1001", "EN_CHANGE 1001"));
    qd::TypeKeys(u"\b");
    EXPECT_EQ(TextOf(Item(IDC_NAME)), u"a");
    EXPECT_THAT(MessageLog::Take(), ElementsAre("EN_UPDATE 1001", "EN_CHANGE 1001"));
    // Home moves the caret before the remaining 'a', so the first Delete empties the text. The
    // second Delete has nothing to remove and logs nothing, so only one pair is left in the log.
    qd::PressKey(VK_HOME);
    qd::PressKey(VK_DELETE);
    EXPECT_EQ(TextOf(Item(IDC_NAME)), u"");
    qd::PressKey(VK_DELETE);
    EXPECT_THAT(MessageLog::Take(), ElementsAre("EN_UPDATE 1001", "EN_CHANGE 1001"))
        << "deleting nothing changes nothing";
}

// Two WM_SETTEXTs with the same text still give two notification pairs in a single-line edit.
TEST_F(EditTest, SetTextNotifiesSingleLineEditsEvenWithTheSameText) {
    SetWindowTextW(Item(IDC_NAME), u"same");
    SetWindowTextW(Item(IDC_NAME), u"same");
    EXPECT_THAT(MessageLog::Take(), ElementsAre("EN_UPDATE 1001", "EN_CHANGE 1001",
                                                "EN_UPDATE 1001", "EN_CHANGE 1001"));
    HWND classic = OpenDialog(IDD_CLASSIC);
    MessageLog::Take();
    SetDlgItemTextW(classic, IDC_NOTES, u"line one\r\nline two");
    EXPECT_THAT(MessageLog::Take(), IsEmpty()) << "multi-line edits stay silent";
    HWND notes = GetDlgItem(classic, IDC_NOTES);
    // "line one\r\n" is 10 characters, so the second line starts at index 10. EM_LINELENGTH given
    // index 12, which lies inside that line, answers the 8 characters of "line two".
    EXPECT_EQ(SendMessageW(notes, EM_GETLINECOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessageW(notes, EM_LINEINDEX, 1, 0), 10);
    EXPECT_EQ(SendMessageW(notes, EM_LINELENGTH, 12, 0), 8);
}

TEST_F(EditTest, LimitRefusesTypingThatDoesNotFitButNotSetText) {
    HWND name = Item(IDC_NAME);
    // A limit of 3 means the fourth typed character is refused and EN_MAXTEXT is sent; it is the
    // last line in the log.
    SendMessageW(name, EM_LIMITTEXT, 3, 0);
    EXPECT_EQ(SendMessageW(name, EM_GETLIMITTEXT, 0, 0), 3);
    qd::TypeText(name, u"abcd");
    EXPECT_EQ(TextOf(name), u"abc");
    EXPECT_EQ(MessageLog::Take().back(), "EN_MAXTEXT 1001");
    // Backspace frees one place, so the 'x' fits and replaces the 'c'.
    qd::TypeKeys(u"\b"
                 u"x");
    EXPECT_EQ(TextOf(name), u"abx");
    // WM_SETTEXT is not held to the limit.
    SetWindowTextW(name, u"longer than three");
    EXPECT_EQ(TextOf(name), u"longer than three");
    // A limit of 0 resets it to the largest value, read back as 0x7FFFFFFE.
    SendMessageW(name, EM_LIMITTEXT, 0, 0);
    EXPECT_EQ(SendMessageW(name, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
}

TEST_F(EditTest, NumberEditTakesOnlyDigitsFromTheKeyboard) {
    HWND count = Item(IDC_COUNT);
    // Only the digits are kept, so there are just two update/change pairs. The leading focus lines
    // come from TypeText moving the focus from the name edit.
    qd::TypeText(count, u"1a2-");
    EXPECT_EQ(TextOf(count), u"12");
    EXPECT_THAT(MessageLog::Take(),
                ElementsAre("EN_KILLFOCUS 1001", "EN_SETFOCUS 1002", "EN_UPDATE 1002",
                            "EN_CHANGE 1002", "EN_UPDATE 1002", "EN_CHANGE 1002"));
    // The paste keeps the letter, and a single-line edit keeps only the text before the line
    // break.
    qd::Paste(count, u"x9\r\nrest");
    EXPECT_EQ(TextOf(count), u"x9") << "a paste is not filtered; one line is taken";
}

TEST_F(EditTest, PasswordEditShowsItsMaskAndKeepsItsText) {
    HWND password = Item(IDC_PASSWORD);
    // The window text holds the real characters, while the display shows one mask character per
    // character.
    qd::TypeText(password, u"secret");
    EXPECT_EQ(TextOf(password), u"secret");
    EXPECT_EQ(qd::DisplayedText(password), u"******");
    EXPECT_EQ(SendMessageW(password, EM_GETPASSWORDCHAR, 0, 0), u'*');

    HWND name = Item(IDC_NAME);
    SetWindowTextW(name, u"clip");
    SendMessageW(name, EM_SETSEL, 0, -1);
    SendMessageW(name, WM_COPY, 0, 0);
    SendMessageW(password, EM_SETSEL, 0, -1);
    // Copying from a password edit does nothing, so the clipboard still holds "clip" when it is
    // pasted into the emptied name edit.
    SendMessageW(password, WM_COPY, 0, 0);
    SetWindowTextW(name, u"");
    SendMessageW(name, WM_PASTE, 0, 0);
    EXPECT_EQ(TextOf(name), u"clip") << "a password is never copied";
    // A password character of 0 turns masking off, and the real text is displayed.
    SendMessageW(password, EM_SETPASSWORDCHAR, 0, 0);
    EXPECT_EQ(qd::DisplayedText(password), u"secret");
}

TEST_F(EditTest, SelectionIsKeptInOrderAndWithinTheText) {
    HWND name = Item(IDC_NAME);
    SetWindowTextW(name, u"hello");
    struct Case {
        int start, end;
        DWORD wantStart, wantEnd;
    };
    // A start with an end of -1 selects to the end of the text. A reversed pair is put back in
    // order (3,1 becomes 1,3). Positions past the 5 characters are held to 5.
    const Case cases[] = {{0, -1, 0, 5}, {3, 1, 1, 3}, {2, 99, 2, 5}, {9, 9, 5, 5}, {1, 1, 1, 1}};
    for (const Case& c : cases) {
        SendMessageW(name, EM_SETSEL, c.start, c.end);
        EXPECT_EQ(Selection(name), std::make_pair(c.wantStart, c.wantEnd))
            << c.start << ", " << c.end;
    }
    SendMessageW(name, EM_SETSEL, 1, 4);
    // A start of -1 removes the selection and leaves the caret at the old end, 4.
    SendMessageW(name, EM_SETSEL, static_cast<WPARAM>(-1), 0);
    EXPECT_EQ(Selection(name), std::make_pair(DWORD{4}, DWORD{4})) << "-1 drops the selection";
    // With null pointers EM_GETSEL answers start and end packed in one value, start in the low
    // word.
    EXPECT_EQ(SendMessageW(name, EM_GETSEL, 0, 0), MAKELONG(4, 4));

    SendMessageW(name, EM_SETSEL, 1, 4);
    // The range 1 to 4 ("ell") is replaced by "EY", giving "h" + "EY" + "o". The caret lands after
    // the insert, at 3, and the modify flag is set.
    SendMessageW(name, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(u"EY"));
    EXPECT_EQ(TextOf(name), u"hEYo");
    EXPECT_EQ(Selection(name), std::make_pair(DWORD{3}, DWORD{3}));
    EXPECT_TRUE(SendMessageW(name, EM_GETMODIFY, 0, 0));
}

} // namespace
