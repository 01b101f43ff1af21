// Property sheets: pages made when first shown, activation and leaving (a page that refuses
// keeps the sheet), OK and Apply (PSN_KILLACTIVE, then PSN_APPLY to every page made, in page
// order), changes counted per page, Cancel, Help, titles, the page callbacks and the order in
// which a sheet goes away.
#include "user_test_fixture.h"

#include <gmock/gmock.h>

#include <map>

using namespace usertest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// What each page answers, by template id.
std::map<int, LRESULT>& KillActiveAnswers() {
    // Answers are keyed by template id. operator[] inserts 0 for a page with no entry, so by
    // default a page lets itself be left and applies without error.
    static std::map<int, LRESULT> answers;
    return answers;
}
std::map<int, LRESULT>& ApplyAnswers() {
    static std::map<int, LRESULT> answers;
    return answers;
}
// Every page gives this answer to PSN_QUERYCANCEL, and TRUE keeps the sheet open; SetUp resets it,
// together with both maps, before each test.
LRESULT queryCancelAnswer = 0;

int TemplateOf(HWND page) {
    // From WM_INITDIALOG on, DWLP_USER holds the page's PROPSHEETPAGEW, whose template was given
    // as MAKEINTRESOURCEW, so the pointer value is the id. Before WM_INITDIALOG it reads 0, which
    // is why the first WM_MEASUREITEM entries start with 0.
    auto* psp = reinterpret_cast<PROPSHEETPAGEW*>(GetWindowLongPtrW(page, DWLP_USER));
    return psp ? static_cast<int>(reinterpret_cast<ULONG_PTR>(psp->pszTemplate)) : 0;
}

INT_PTR CALLBACK PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG)
        SetWindowLongPtrW(page, DWLP_USER, lParam);
    std::string entry = Describe(page, message, wParam, lParam);
    if (message == WM_NOTIFY) {
        auto* notice = reinterpret_cast<PSHNOTIFY*>(lParam);
        // A nonzero PSHNOTIFY lParam on PSN_APPLY marks an apply made by OK and is logged as
        // "closing"; Apply Now leaves it at 0.
        if (notice->hdr.code == PSN_APPLY && notice->lParam)
            entry += " closing";
    }
    // Describe returns an empty string for messages the tests ignore, and those are not logged.
    if (!entry.empty())
        MessageLog::Add(std::to_string(TemplateOf(page)) + " " + entry);
    if (message != WM_NOTIFY)
        return message == WM_INITDIALOG;
    LRESULT answer = 0;
    // Any notification not listed here answers 0.
    switch (reinterpret_cast<NMHDR*>(lParam)->code) {
    case PSN_KILLACTIVE:
        answer = KillActiveAnswers()[TemplateOf(page)];
        break;
    case PSN_APPLY:
        answer = ApplyAnswers()[TemplateOf(page)];
        break;
    case PSN_QUERYCANCEL:
        answer = queryCancelAnswer;
        break;
    }
    // A dialog procedure returns the answer to a notification through DWLP_MSGRESULT; returning
    // TRUE tells the sheet to read it there.
    SetWindowLongPtrW(page, DWLP_MSGRESULT, answer);
    return TRUE;
}

UINT CALLBACK PageCallback(HWND, UINT message, PROPSHEETPAGEW* page) {
    // Indexed by the callback message: PSPCB_ADDREF, PSPCB_RELEASE and PSPCB_CREATE are 0, 1 and
    // 2.
    static const char* kNames[] = {"ADDREF", "RELEASE", "CREATE"};
    MessageLog::Add(std::string("callback ") + kNames[message] + " " +
                    std::to_string(reinterpret_cast<ULONG_PTR>(page->pszTemplate)));
    // A nonzero answer to PSPCB_CREATE lets the page window be made.
    return 1;
}

// A page with the caller's own data appended after the PROPSHEETPAGEW, as the plug-ins do.
struct PageWithData {
    // dwSize is set to sizeof(PageWithData), so the sheet's copy of the page takes these 8 extra
    // bytes with it.
    PROPSHEETPAGEW page;
    char extra[8];
};

class PropertySheetTest : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        // The answer tables are statics shared by all tests, so each test starts from the
        // defaults.
        KillActiveAnswers().clear();
        ApplyAnswers().clear();
        queryCancelAnswer = 0;
    }

    HPROPSHEETPAGE Page(int id, DWORD flags = 0, LPCWSTR title = nullptr) {
        PageWithData data{};
        data.page.dwSize = sizeof data;
        // PSP_USECALLBACK is always added, so every page logs its ADDREF, CREATE and RELEASE.
        data.page.dwFlags = flags | PSP_USECALLBACK;
        data.page.hInstance = module;
        data.page.pszTemplate = MAKEINTRESOURCEW(id);
        data.page.pszTitle = title;
        data.page.pfnDlgProc = PageProc;
        // An lParam of 1000 plus the template id lets a test check what reached the page's copy.
        data.page.lParam = 1000 + id;
        data.page.pfnCallback = PageCallback;
        // Exactly 8 bytes with no terminator; the test compares them as an 8-character string.
        std::memcpy(data.extra, "appended", 8);
        return CreatePropertySheetPageW(&data.page);
    }

    HWND Open(std::vector<HPROPSHEETPAGE> pages, UINT start = 0, DWORD flags = 0) {
        PROPSHEETHEADERW header{};
        header.dwSize = sizeof header;
        // Always modeless, so PropertySheetW returns the sheet window at once instead of running
        // the sheet.
        header.dwFlags = PSH_MODELESS | flags;
        header.hInstance = module;
        header.pszCaption = u"Printing Preferences";
        header.nPages = static_cast<UINT>(pages.size());
        header.nStartPage = start;
        header.phpage = pages.data();
        auto sheet = reinterpret_cast<HWND>(PropertySheetW(&header));
        // Drops the entries logged while the sheet and its start page were made.
        MessageLog::Take();
        return sheet;
    }

    std::vector<HPROPSHEETPAGE> ThreePages() {
        // These pages have template ids 110, 111 and 112 in the expected logs; only the first has
        // PSP_HASHELP, which the Help test relies on.
        return {Page(IDD_PAGE_GENERAL, PSP_HASHELP), Page(IDD_PAGE_PAPER), Page(IDD_PAGE_ABOUT)};
    }

    HWND PageWindow(HWND sheet, int index) {
        // Returns null for a page whose window has not been made yet.
        return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_INDEXTOHWND, index, 0));
    }
    HWND Current(HWND sheet) { return PropSheet_GetCurrentPageHwnd(sheet); }
};

TEST_F(PropertySheetTest, StartPageIsMadeAndActivatedOthersWaitUntilShown) {
    PROPSHEETHEADERW header{};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_MODELESS;
    std::vector<HPROPSHEETPAGE> pages = ThreePages();
    // Creating a page handle runs only its ADDREF callback; no page window exists yet.
    EXPECT_THAT(MessageLog::Take(),
                ElementsAre("callback ADDREF 110", "callback ADDREF 111", "callback ADDREF 112"));
    header.nPages = 3;
    header.nStartPage = 1;
    header.phpage = pages.data();
    auto sheet = reinterpret_cast<HWND>(PropertySheetW(&header));
    ASSERT_NE(sheet, nullptr);
    // Only the start page, index 1, is made: its CREATE callback, two WM_MEASUREITEM, then
    // WM_INITDIALOG, activation and the focus.
    EXPECT_THAT(MessageLog::Take(), ElementsAre("callback CREATE 111", "0 WM_MEASUREITEM 1044 -1",
                                                "0 WM_MEASUREITEM 1044 0", "111 WM_INITDIALOG",
                                                "111 PSN_SETACTIVE 0", "111 CBN_SETFOCUS 1044"))
        << "measured before the page knows its data; the first focus is on the page";
    EXPECT_EQ(PageWindow(sheet, 0), nullptr);
    EXPECT_EQ(Current(sheet), PageWindow(sheet, 1));
    EXPECT_TRUE(IsChild(sheet, Current(sheet)));

    // The page's DWLP_USER points at the sheet's copy of the page, extra bytes included.
    auto* copy = reinterpret_cast<PageWithData*>(GetWindowLongPtrW(Current(sheet), DWLP_USER));
    EXPECT_EQ(copy->page.lParam, 1000 + IDD_PAGE_PAPER);
    EXPECT_EQ(std::string(copy->extra, 8), "appended") << "the caller's data comes along";
}

TEST_F(PropertySheetTest, ChangingTabsAsksThePageShownFirst) {
    HWND sheet = Open(ThreePages(), 1);
    EXPECT_TRUE(qd::ChooseSheetPage(sheet, 0));
    // The page on show is asked to leave first; only then is page 0 made and activated, and the
    // combo box of the hidden page loses the focus last.
    EXPECT_THAT(MessageLog::Take(),
                ElementsAre("111 PSN_KILLACTIVE 0", "callback CREATE 110", "110 WM_INITDIALOG",
                            "110 PSN_SETACTIVE 0", "111 CBN_KILLFOCUS 1044"));
    auto tab = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0));
    EXPECT_EQ(GetFocus(), tab) << "the focus leaves the hidden page for the tabs";
    EXPECT_FALSE(IsWindowVisible(PageWindow(sheet, 1)));
    EXPECT_TRUE(IsWindowVisible(PageWindow(sheet, 0)));
    EXPECT_TRUE(qd::ChooseSheetPage(sheet, 1));
    // Going back to a page that was already made sends no CREATE and no WM_INITDIALOG.
    EXPECT_THAT(MessageLog::Take(), ElementsAre("110 PSN_KILLACTIVE 0", "111 PSN_SETACTIVE 0"))
        << "a page is made once";
}

TEST_F(PropertySheetTest, PageThatRefusesToBeLeftKeepsTheSheetOnIt) {
    HWND sheet = Open(ThreePages(), 1);
    // TRUE to PSN_KILLACTIVE means the page refuses to be left.
    KillActiveAnswers()[IDD_PAGE_PAPER] = TRUE;
    EXPECT_FALSE(qd::ChooseSheetPage(sheet, 2));
    // The refusal stops the change before page 2 is made.
    EXPECT_THAT(MessageLog::Take(), ElementsAre("111 PSN_KILLACTIVE 0"));
    EXPECT_EQ(Current(sheet), PageWindow(sheet, 1));
    qd::Click(GetDlgItem(sheet, IDOK));
    // OK first asks the page on show to be left, and the refusal stops it before any PSN_APPLY.
    EXPECT_THAT(MessageLog::Take(), ElementsAre("111 CBN_KILLFOCUS 1044", "111 PSN_KILLACTIVE 0"));
    EXPECT_NE(Current(sheet), nullptr) << "OK does not close it either";
}

TEST_F(PropertySheetTest, OkAppliesEveryPageMadeInPageOrder) {
    HWND sheet = Open(ThreePages(), 0);
    // Pages 0 and 2 are made; page 1 never is.
    qd::ChooseSheetPage(sheet, 2);
    qd::ChooseSheetPage(sheet, 0);
    MessageLog::Take();
    qd::Click(GetDlgItem(sheet, IDOK));
    // Only the page on show gets PSN_KILLACTIVE; PSN_APPLY then goes to each page made, in page
    // order (110 then 112), and never to 111.
    EXPECT_THAT(MessageLog::Take(), ElementsAre("110 PSN_KILLACTIVE 0", "110 PSN_APPLY 0 closing",
                                                "112 PSN_APPLY 0 closing"));
    EXPECT_EQ(Current(sheet), nullptr) << "a finished modeless sheet shows no page";
    // After OK the sheet's result is 1; after Cancel it is 0.
    EXPECT_EQ(SendMessageW(sheet, PSM_GETRESULT, 0, 0), 1);
}

TEST_F(PropertySheetTest, ApplyFollowsTheChangesAndKeepsTheSheetOpen) {
    HWND sheet = Open(ThreePages(), 0);
    HWND apply = GetDlgItem(sheet, IDC_PROPSHEET_APPLYNOW);
    EXPECT_FALSE(IsWindowEnabled(apply));
    HWND general = Current(sheet);
    // Changes are counted per page, so two calls for the same page give a count of 2 and enable
    // Apply.
    PropSheet_Changed(sheet, general);
    PropSheet_Changed(sheet, general);
    EXPECT_TRUE(IsWindowEnabled(apply));
    EXPECT_EQ(qd::SheetChangeCount(sheet, general), 2);
    qd::Click(apply);
    // Apply Now runs the same leave and apply steps as OK, without the closing flag, and then
    // activates the page on show again.
    EXPECT_THAT(MessageLog::Take(), ElementsAre("110 EN_KILLFOCUS 1040", "110 PSN_KILLACTIVE 0",
                                                "110 PSN_APPLY 0", "110 PSN_SETACTIVE 0"));
    EXPECT_FALSE(IsWindowEnabled(apply));
    EXPECT_EQ(Current(sheet), general);
    // A change undone by PropSheet_UnChanged leaves Apply disabled.
    PropSheet_Changed(sheet, general);
    PropSheet_UnChanged(sheet, general);
    EXPECT_FALSE(IsWindowEnabled(apply));
}

TEST_F(PropertySheetTest, InvalidApplyShowsItsPageAndStops) {
    HWND sheet = Open(ThreePages(), 0);
    qd::ChooseSheetPage(sheet, 1);
    qd::ChooseSheetPage(sheet, 2);
    // PSNRET_INVALID from page 1 stops applying after 110 and 111, so 112 gets no PSN_APPLY.
    ApplyAnswers()[IDD_PAGE_PAPER] = PSNRET_INVALID;
    MessageLog::Take();
    qd::Click(GetDlgItem(sheet, IDOK));
    EXPECT_THAT(MessageLog::Take(), ElementsAre("112 PSN_KILLACTIVE 0", "110 PSN_APPLY 0 closing",
                                                "111 PSN_APPLY 0 closing", "111 PSN_SETACTIVE 0"));
    // The sheet then shows the page that refused, activated again with PSN_SETACTIVE.
    EXPECT_EQ(Current(sheet), PageWindow(sheet, 1));
}

TEST_F(PropertySheetTest, CancelAsksTheShownPageThenResetsEveryPageMade) {
    HWND sheet = Open(ThreePages(), 0);
    qd::ChooseSheetPage(sheet, 1);
    // The page on show keeps the sheet open by answering TRUE to PSN_QUERYCANCEL.
    queryCancelAnswer = TRUE;
    MessageLog::Take();
    qd::Click(GetDlgItem(sheet, IDCANCEL));
    EXPECT_THAT(MessageLog::Take(), ElementsAre("111 PSN_QUERYCANCEL 0"));
    EXPECT_NE(Current(sheet), nullptr);
    // After the refused Cancel, the focus stays on the Cancel button.
    EXPECT_EQ(GetFocus(), GetDlgItem(sheet, IDCANCEL));
    queryCancelAnswer = FALSE;
    // Escape takes the same path as Cancel; this time the page agrees, and PSN_RESET goes to each
    // page made in order (110 and 111) but not to 112, which was never made.
    qd::PressKey(VK_ESCAPE);
    EXPECT_THAT(MessageLog::Take(),
                ElementsAre("111 PSN_QUERYCANCEL 0", "110 PSN_RESET 0", "111 PSN_RESET 0"));
    EXPECT_EQ(Current(sheet), nullptr);
    EXPECT_EQ(SendMessageW(sheet, PSM_GETRESULT, 0, 0), 0);
}

TEST_F(PropertySheetTest, HelpGoesToPagesThatHaveIt) {
    HWND sheet = Open(ThreePages(), 0);
    HWND help = GetDlgItem(sheet, IDHELP);
    ASSERT_NE(help, nullptr);
    // Help is enabled while the General page, which has PSP_HASHELP, is on show, and clicking it
    // sends PSN_HELP to that page.
    EXPECT_TRUE(IsWindowEnabled(help));
    qd::Click(help);
    EXPECT_THAT(MessageLog::Take(), ElementsAre("110 EN_KILLFOCUS 1040", "110 PSN_HELP 0"));
    qd::ChooseSheetPage(sheet, 2);
    // The About page lacks PSP_HASHELP, so Help is disabled.
    EXPECT_FALSE(IsWindowEnabled(help));
}

TEST_F(PropertySheetTest, TabsShowTitlesOrTemplateCaptions) {
    // The first title is a string resource id loaded from the module, the second is a literal, and
    // the third page has no PSP_USETITLE, so its tab shows its template's caption.
    HWND sheet = Open({Page(IDD_PAGE_GENERAL, PSP_USETITLE, MAKEINTRESOURCEW(IDS_GENERAL_TITLE)),
                       Page(IDD_PAGE_PAPER, PSP_USETITLE, u"Media"), Page(IDD_PAGE_ABOUT)});
    auto tab = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0));
    std::vector<std::u16string> titles;
    for (int i = 0; i < 3; ++i) {
        WCHAR text[64];
        // The mask is TCIF_TEXT with a 64-character buffer; the other fields stay 0.
        TCITEMW item{TCIF_TEXT, 0, 0, text, 64, 0, 0};
        SendMessageW(tab, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
        titles.push_back(text);
    }
    EXPECT_THAT(titles, ElementsAre(u"General settings", u"Media", u"About"));
    EXPECT_EQ(TextOf(sheet), u"Printing Preferences");
}

TEST_F(PropertySheetTest, SheetGoesAwayWithItsPagesInOrderThenReleasesThem) {
    HWND sheet = Open(ThreePages(), 0);
    qd::ChooseSheetPage(sheet, 2);
    MessageLog::Take();
    DestroyWindow(sheet);
    // Only the pages that were made get WM_DESTROY, in page order; after that every page, made or
    // not, gets its RELEASE callback.
    EXPECT_THAT(MessageLog::Take(),
                ElementsAre("110 WM_DESTROY", "112 WM_DESTROY", "callback RELEASE 110",
                            "callback RELEASE 111", "callback RELEASE 112"));
}

TEST_F(PropertySheetTest, ModalSheetIsPlayedByItsHandler) {
    std::vector<HPROPSHEETPAGE> pages = ThreePages();
    PROPSHEETHEADERW header{};
    // The version 1 header size with no PSH_MODELESS makes PropertySheetW run the sheet modally.
    header.dwSize = PROPSHEETHEADERW_V1_SIZE;
    header.pszCaption = u"Printing Preferences";
    header.nPages = 3;
    header.phpage = pages.data();
    // With no sheet handler registered, the run fails with -1 and records a failure that names the
    // caption.
    EXPECT_EQ(PropertySheetW(&header), -1);
    EXPECT_THAT(qd::ModalFailures(),
                ElementsAre("property sheet \"Printing Preferences\" opened with no handler"));

    // A new set of pages is made for the second run.
    pages = ThreePages();
    header.phpage = pages.data();
    // The handler runs while the modal sheet is up: choosing page 1 makes that page, and OK closes
    // the sheet, so PropertySheetW returns 1.
    qd::OnPropertySheet([](HWND sheet) {
        qd::ChooseSheetPage(sheet, 1);
        qd::Click(GetDlgItem(sheet, IDOK));
    });
    MessageLog::Take();
    EXPECT_EQ(PropertySheetW(&header), 1);
    std::vector<std::string> log = MessageLog::Take();
    EXPECT_THAT(log, ::testing::Contains("111 PSN_APPLY 0 closing"));
    // Releasing the pages is the last thing logged, ending with the last page.
    EXPECT_EQ(log.back(), "callback RELEASE 112");
}

} // namespace
