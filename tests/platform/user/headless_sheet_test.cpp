// A property sheet made from the test module's templates runs headlessly, as the property pages
// of the driver will: the person's typing, clicking and choosing reach the pages as on Windows,
// a page refuses to be left after asking a question, owner-drawn lists are measured before the
// page knows its data, and OK applies what was chosen.
#include "user_test_fixture.h"

#include <gmock/gmock.h>

using namespace usertest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// One instance is shared by both pages through their lParam; the pages read their first values
// from it and write the final values back on apply. events records each leave and apply in order.
struct JobSettings {
    std::u16string title = u"Untitled";
    int copies = 1;
    bool duplex = false;
    LPARAM media = 0;
    std::vector<std::string> events;
};

// A page stores its PROPSHEETPAGEW pointer in DWLP_USER at WM_INITDIALOG. Before then the word
// reads 0, so this answers null for any message that arrives earlier.
JobSettings* SettingsOf(HWND page) {
    auto* psp = reinterpret_cast<PROPSHEETPAGEW*>(GetWindowLongPtrW(page, DWLP_USER));
    return psp ? reinterpret_cast<JobSettings*>(psp->lParam) : nullptr;
}

// Answers a sheet notification through DWLP_MSGRESULT, as pages do.
INT_PTR Answer(HWND page, LRESULT answer) {
    // Returning TRUE makes the sheet read the answer from DWLP_MSGRESULT instead of from the
    // return value.
    SetWindowLongPtrW(page, DWLP_MSGRESULT, answer);
    return TRUE;
}

// This tells the sheet that the page has changes; the sheet then enables Apply, and the test
// counts these calls.
void Changed(HWND page) {
    PropSheet_Changed(GetParent(page), page);
}

// Many copies need a yes; a refusal puts the focus back on the copies and keeps the page.
INT_PTR LeaveGeneral(HWND page, JobSettings& settings) {
    // Text that is not a number, or a count of 0, is refused without a question. A count of 10 or
    // more asks, and anything but Yes refuses. For example "11" with a No refuses, while "3"
    // leaves without a box.
    BOOL number = FALSE;
    UINT copies = GetDlgItemInt(page, IDC_COPIES, &number, FALSE);
    bool refused = !number || copies == 0;
    if (!refused && copies > 9)
        refused = MessageBoxW(page, u"Print this many copies?", u"Copies",
                              MB_YESNO | MB_ICONQUESTION) != IDYES;
    settings.events.push_back(refused ? "general refused" : "general left");
    // WM_NEXTDLGCTL with TRUE moves the focus to the copies edit and selects its text, so the next
    // typing replaces the number.
    if (refused)
        SendMessageW(page, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(page, IDC_COPIES)),
                     TRUE);
    // An answer of TRUE for PSN_KILLACTIVE keeps the page; FALSE lets the sheet leave it.
    return Answer(page, refused);
}

INT_PTR CALLBACK GeneralPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // DWLP_USER is set first, so every later message, including the notifications caused by
        // filling the controls, finds the settings.
        SetWindowLongPtrW(page, DWLP_USER, lParam);
        JobSettings& settings = *SettingsOf(page);
        SetDlgItemTextW(page, IDC_TITLE, settings.title.c_str());
        // UDM_SETRANGE takes the maximum in the low word and the minimum in the high word, so the
        // spin runs from 1 to 99.
        SendDlgItemMessageW(page, IDC_COPIES_SPIN, UDM_SETRANGE, 0, MAKELPARAM(99, 1));
        SendDlgItemMessageW(page, IDC_COPIES_SPIN, UDM_SETPOS, 0, MAKELPARAM(settings.copies, 0));
        CheckDlgButton(page, IDC_DUPLEX, settings.duplex ? BST_CHECKED : BST_UNCHECKED);
        return TRUE;
    }
    JobSettings* settings = SettingsOf(page);
    // Messages that arrive before WM_INITDIALOG are left unhandled.
    if (!settings)
        return FALSE;
    if (message == WM_COMMAND) {
        WORD code = HIWORD(wParam);
        // Every edit change or button click counts as one change to the sheet.
        if (code == EN_CHANGE || code == BN_CLICKED)
            Changed(page);
        return TRUE;
    }
    if (message != WM_NOTIFY)
        return FALSE;
    switch (reinterpret_cast<NMHDR*>(lParam)->code) {
    case PSN_KILLACTIVE:
        return LeaveGeneral(page, *settings);
    case PSN_APPLY: {
        WCHAR title[64];
        GetDlgItemTextW(page, IDC_TITLE, title, 64);
        settings->title = title;
        // A null flag pointer is allowed; an unreadable number would simply store 0.
        settings->copies = static_cast<int>(GetDlgItemInt(page, IDC_COPIES, nullptr, FALSE));
        settings->duplex = IsDlgButtonChecked(page, IDC_DUPLEX) == BST_CHECKED;
        settings->events.push_back("general applied");
        return Answer(page, PSNRET_NOERROR);
    }
    }
    return FALSE;
}

INT_PTR CALLBACK PaperPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    // Measuring is handled before the settings check because WM_MEASUREITEM arrives before
    // WM_INITDIALOG. The log line shows which case happened.
    if (message == WM_MEASUREITEM) {
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 16;
        MessageLog::Add(SettingsOf(page) ? "measured" : "measured without page data");
        return TRUE;
    }
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(page, DWLP_USER, lParam);
        HWND media = GetDlgItem(page, IDC_MEDIA);
        for (auto [name, id] :
             {std::pair{u"Plain", 257}, {u"Thick", 266}, {u"Transparency", 260}}) {
            // CB_ADDSTRING answers the index where the item landed, so each data value follows its
            // own item.
            LRESULT index = SendMessageW(media, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
            SendMessageW(media, CB_SETITEMDATA, index, id);
        }
        return TRUE;
    }
    JobSettings* settings = SettingsOf(page);
    if (!settings)
        return FALSE;
    if (message == WM_DRAWITEM) {
        auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        MessageLog::Add("drew media " + std::to_string(static_cast<int>(item->itemID)));
        return TRUE;
    }
    if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE) {
        Changed(page);
        return TRUE;
    }
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == PSN_APPLY) {
        HWND media = GetDlgItem(page, IDC_MEDIA);
        // The data of the current selection is stored, not its index.
        settings->media =
            SendMessageW(media, CB_GETITEMDATA, SendMessageW(media, CB_GETCURSEL, 0, 0), 0);
        settings->events.push_back("paper applied");
        return Answer(page, PSNRET_NOERROR);
    }
    return FALSE;
}

class HeadlessSheetTest : public UserTest {
protected:
    // Builds a page with the version 2 size. Its lParam points at the fixture's settings, which
    // outlive the sheet, so both pages share one JobSettings.
    HPROPSHEETPAGE Page(int id, DLGPROC proc) {
        PROPSHEETPAGEW page{};
        page.dwSize = PROPSHEETPAGEW_V2_SIZE;
        page.dwFlags = PSP_HASHELP;
        page.hInstance = module;
        page.pszTemplate = MAKEINTRESOURCEW(id);
        page.pfnDlgProc = proc;
        page.lParam = reinterpret_cast<LPARAM>(&settings);
        return CreatePropertySheetPageW(&page);
    }
    JobSettings settings;
};

TEST_F(HeadlessSheetTest, TypingClickingChoosingAndOkReachThePagesAsOnWindows) {
    HPROPSHEETPAGE pages[] = {Page(IDD_PAGE_GENERAL, GeneralPage), Page(IDD_PAGE_PAPER, PaperPage)};
    PROPSHEETHEADERW header{};
    header.dwSize = sizeof header;
    header.hInstance = module;
    header.pszCaption = u"Job";
    header.nPages = 2;
    header.phpage = pages;
    int generalChanges = 0, paperChanges = 0;
    // One No is queued for the single question the copies check asks.
    qd::AnswerMessageBoxes({IDNO});

    // The callback runs while PropertySheetW is modal; OK at its end closes the sheet and lets
    // PropertySheetW return.
    qd::OnPropertySheet([&](HWND sheet) {
        HWND general = PropSheet_GetCurrentPageHwnd(sheet);
        EXPECT_TRUE(qd::TypeText(GetDlgItem(general, IDC_TITLE), u"Quarterly report"));
        // Ten steps up from 1 give 11, which is above 9, so leaving the page asks the question.
        for (int i = 0; i < 10; ++i)
            qd::ClickUpDown(GetDlgItem(general, IDC_COPIES_SPIN), true);
        EXPECT_EQ(TextOf(GetDlgItem(general, IDC_COPIES)), u"11");
        qd::Click(GetDlgItem(general, IDC_DUPLEX));

        EXPECT_FALSE(qd::ChooseSheetPage(sheet, 1)) << "the page asks, and the answer is no";
        EXPECT_EQ(GetFocus(), GetDlgItem(general, IDC_COPIES));
        // The refusal left the copies text selected, so typing "3" replaces "11" and the next page
        // change succeeds without a question.
        qd::TypeText(GetDlgItem(general, IDC_COPIES), u"3");
        EXPECT_TRUE(qd::ChooseSheetPage(sheet, 1));

        HWND paper = PropSheet_GetCurrentPageHwnd(sheet);
        // Item 2 was added third, so its data is the one checked against settings.media below.
        EXPECT_TRUE(qd::ChooseItem(GetDlgItem(paper, IDC_MEDIA), 2));
        qd::PumpMessages();
        generalChanges = qd::SheetChangeCount(sheet, general);
        paperChanges = qd::SheetChangeCount(sheet, paper);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(sheet, IDC_PROPSHEET_APPLYNOW)));
        qd::Click(GetDlgItem(sheet, IDOK));
    });

    EXPECT_EQ(PropertySheetW(&header), 1);
    EXPECT_THAT(qd::ModalFailures(), IsEmpty());
    EXPECT_EQ(settings.title, u"Quarterly report");
    EXPECT_EQ(settings.copies, 3);
    EXPECT_TRUE(settings.duplex);
    EXPECT_EQ(settings.media, 260);
    // The general page is left twice, once refused and once let go. On OK only the paper page is
    // asked to be left, and then each page applies.
    EXPECT_THAT(settings.events,
                ElementsAre("general refused", "general left", "general applied", "paper applied"))
        << "OK asks only the page shown (paper), then applies every page made";
    auto boxes = qd::MessageBoxesShown();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, u"Print this many copies?");
    // "Quarterly report" alone has 16 characters, and together with the ten spin steps and the
    // duplex click each is one change.
    EXPECT_GE(generalChanges, 14) << "16 characters, 10 steps and a click, each a change";
    EXPECT_EQ(paperChanges, 1);

    std::vector<std::string> log = MessageLog::Take();
    ASSERT_GE(log.size(), 3u);
    // The first two log lines come from measuring before the paper page had its settings.
    EXPECT_EQ(log[0], "measured without page data");
    EXPECT_EQ(log[1], "measured without page data");
    EXPECT_THAT(log, ::testing::Contains("drew media 2"));
}

} // namespace
