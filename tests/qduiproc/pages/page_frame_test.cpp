// The page frame as a page uses it (the model page on the Basics template): texts at set-up,
// the permission list, refusing to leave, apply, help with the page's pairs, and the change
// protocol with a setting that stands, one the constraint engine refuses, and the favourite
// the settings leave.
#include "model_page.h"
#include "page_fixture.h"

#include "pages/page_frame.h"
#include "pages/page_help.h"
#include "settings/option_tables.h"
#include "settings/text_tables.h"
#include "stores/easyset_list.h"

#include <page_control_ids.h>
#include <page_template_ids.h>
#include <qd/user_control.h>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <cstring>

namespace qdtest {
namespace {

// Reads at most 255 characters of the window's text into a zero-filled buffer. A longer text comes
// back cut, and a window with no text gives an empty string.
std::u16string TextOf(HWND window) {
    WCHAR text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

// Only the first entry for the control is judged. If that entry has another context the answer is
// false, even when a later entry would match. A null list, or one that reaches its zero control
// first, gives false.
bool HasPair(const HelpPair* pairs, DWORD control, DWORD context) {
    for (; pairs && pairs->control; ++pairs)
        if (pairs->control == control)
            return pairs->context == context;
    return false;
}

// Counts the entries before the zero control that ends the list. Unlike HasPair, it reads the list
// without a null check, so it needs a real list.
size_t PairCount(const HelpPair* pairs) {
    size_t n = 0;
    while (pairs[n].control)
        ++n;
    return n;
}

bool Enabled(HWND page, int control) {
    return IsWindowEnabled(GetDlgItem(page, control));
}

class PageFrameTest : public PageTest {};

// Shared texts (the view toggle, the Easy Set label, the default button) and the page's own texts
// (the title from Property_1 row 0, the Collate caption) are checked on one freshly opened page.
TEST_F(PageFrameTest, SetUpGivesTheSharedAndThePagesOwnTexts) {
    HWND page = OpenPage(IDD_BASICS, ModelPageProc);
    EXPECT_EQ(TextOf(Control(page, IDC_VIEW_TOGGLE)), u"Printer View")
        << "the first view row only; the view button's other captions are skipped";
    EXPECT_EQ(TextOf(Control(page, IDC_EASYSET_LABEL)), u"Easy Set:");
    EXPECT_EQ(TextOf(Control(page, IDC_DEFAULT)), Text(FindTextTable("Property_0")[14].text));
    EXPECT_EQ(TextOf(page), Text(FindTextTable("Property_1")[0].text)) << "row 0 titles the page";
    EXPECT_EQ(TextOf(Control(page, IDC_COLLATE)), u"Co&llate");
    EXPECT_NE(ModelPageTooltip(), nullptr);
}

TEST_F(PageFrameTest, RowsWithoutTextKeepTheTemplatesText) {
    // Property_0 is replaced by one ViewPrinter row with an empty text. With no text on that row,
    // the page has to leave the template's own caption "Printer &Figure" on the view button.
    LoadSource({{{"name", "Property_0"}, {"items", {{{"keyword", "ViewPrinter"}, {"text", ""}}}}}});
    TextTableEntry* rows = FindTextTable("Property_0");
    rows[1].text[0] = u'X'; // a view caption the button chooses itself
    HWND page = OpenPage(IDD_BASICS, ModelPageProc);
    EXPECT_EQ(TextOf(Control(page, IDC_VIEW_TOGGLE)), u"Printer &Figure");
}

TEST_F(PageFrameTest, WithoutPermissionThePermissionListIsDisabled) {
    // The flags are zero, DM_NOPERMISSION, and another bit. Only DM_NOPERMISSION itself must
    // disable the listed controls, so the zero and the other bit must both leave every control on
    // kModelPermissionControls enabled.
    for (DWORD flags : {DWORD{0}, DWORD{DM_NOPERMISSION}, DWORD{0x01}}) {
        host.sheet.dwFlags = flags;
        HWND page = OpenPage(IDD_BASICS, ModelPageProc);
        bool locked = flags == DM_NOPERMISSION; // document pages test only this flag
        for (int control : kModelPermissionControls)
            EXPECT_EQ(Enabled(page, control), !locked) << flags << " " << control;
        EXPECT_TRUE(Enabled(page, IDC_COPIES)) << "not on the list";
        // Each pass opens a new page on the same host, so the previous pass's page is destroyed
        // first.
        DestroyWindow(page);
    }
}

// A minimal printer page on IDD_SETTINGS with the Property_11 texts. Its permission list holds one
// control and ends in zero. The procedure only runs the frame's two init steps and answers 0 to
// every message.
INT_PTR CALLBACK PrinterModelProc(HWND page, UINT message, WPARAM, LPARAM lParam) {
    static constexpr int32_t kList[] = {IDC_ENHANCED_SECURITY, 0};
    static constexpr PageFrame kFrame = {IDD_SETTINGS, "Property_11", false, kList};
    if (message == WM_INITDIALOG) {
        BeginPageInit(page, lParam, kFrame, nullptr);
        EndPageInit(page, kFrame);
    }
    return 0;
}

TEST_F(PageFrameTest, PrinterPagesAskWhetherTheSettingsMayBeEdited) {
    for (DWORD flags : {DWORD{0}, DWORD{DM_NOPERMISSION}, DWORD{0x01}}) {
        host.sheet.dwFlags = flags;
        HWND page = OpenPrinterPage(IDD_SETTINGS, PrinterModelProc);
        // Unlike the document page, the printer page locks its list for any nonzero flag,
        // including 0x01.
        EXPECT_EQ(Enabled(page, IDC_ENHANCED_SECURITY), flags == 0) << flags;
        EXPECT_TRUE(Enabled(page, IDC_SERVER_FORMS));
        DestroyWindow(page);
    }
}

// Focus starts on Collate, so the check on GetFocus shows the frame itself moved focus to the
// empty copies box it refused. The TRUE answer, both returned and left in DWLP_MSGRESULT, keeps
// the sheet on the page. After "2" is typed, leaving is allowed.
TEST_F(PageFrameTest, AValueThatCannotBeAcceptedKeepsTheSheetOnThePage) {
    HWND page = OpenPage(IDD_BASICS, ModelPageProc);
    SetFocus(Control(page, IDC_COLLATE));
    SetDlgItemTextW(page, IDC_COPIES, u"");
    EXPECT_EQ(Notify(page, PSN_KILLACTIVE), TRUE);
    EXPECT_EQ(GetWindowLongPtrW(page, DWLP_MSGRESULT), TRUE);
    EXPECT_EQ(GetFocus(), Control(page, IDC_COPIES));
    SetDlgItemTextW(page, IDC_COPIES, u"2");
    EXPECT_EQ(Notify(page, PSN_KILLACTIVE), 0);
}

TEST_F(PageFrameTest, ApplyCallsThePlugInBack) {
    HWND page = OpenPage(IDD_BASICS, ModelPageProc);
    // A single PSN_APPLY gives exactly one callback record. Its page block points back at the
    // host's own sheet parameters.
    EXPECT_EQ(Notify(page, PSN_APPLY), 0);
    ASSERT_EQ(host.applies.size(), 1u);
    EXPECT_EQ(host.applies[0].callback.Reason, CPSUICB_REASON_APPLYNOW);
    EXPECT_EQ(host.applies[0].pages.SheetParam, &host.sheet);
    EXPECT_EQ(host.applies[0].pages.InstalledOptions, nullptr);
}

TEST_F(PageFrameTest, HelpOpensTheHelpFileBesideTheLibraryWithThePagesPairs) {
    HWND page = OpenPage(IDD_BASICS, ModelPageProc);
    // Three help requests are made in order: help on the view toggle, a right-click on Collate,
    // and the sheet's Help notification.
    ASSERT_TRUE(qd::RequestHelp(Control(page, IDC_VIEW_TOGGLE)));
    ASSERT_TRUE(qd::RightClick(Control(page, IDC_COLLATE)));
    Notify(page, PSN_HELP);
    std::vector<qd::HelpRequest> requests = qd::HelpRequests();
    ASSERT_EQ(requests.size(), 3u);

    // The expected file is the templates module's full path, cut after its last backslash or
    // slash, plus QD.HLP. For example, a\b\lib.dll gives a\b\QD.HLP.
    WCHAR library[MAX_PATH] = {};
    GetModuleFileNameW(templates, library, MAX_PATH);
    std::u16string expected(library);
    // If the path had no separator, find_last_of would return npos, npos + 1 wraps to 0, and the
    // expected file would be just "QD.HLP".
    expected = expected.substr(0, expected.find_last_of(u"\\/") + 1) + u"QD.HLP";
    for (const qd::HelpRequest& request : requests)
        EXPECT_EQ(request.file, expected);

    EXPECT_EQ(requests[0].command, UINT(HELP_WM_HELP));
    EXPECT_EQ(requests[0].window, Control(page, IDC_VIEW_TOGGLE));
    EXPECT_EQ(requests[0].pairs.size(), PairCount(HelpContextPairs(IDD_BASICS)));
    using Pair = std::pair<DWORD, DWORD>;
    // IsSupersetOf lets the list hold other pairs, as long as these five are among them. The
    // list's length is checked separately against the table for IDD_BASICS.
    EXPECT_THAT(requests[0].pairs,
                testing::IsSupersetOf({Pair{1080, 9560}, Pair{1131, 9540}, Pair{1228, 9560},
                                       Pair{1013, kNoHelpContext}, Pair{1089, 1150}}));
    EXPECT_EQ(requests[1].command, UINT(HELP_CONTEXTMENU));
    EXPECT_EQ(requests[1].window, Control(page, IDC_COLLATE));
    // The context-menu request carries the same pairs as the help request, not a list of its own.
    EXPECT_EQ(requests[1].pairs, requests[0].pairs);
    EXPECT_EQ(requests[2].command, UINT(HELP_CONTEXT));
    // The Help notification asks for HELP_CONTEXT with Basics' own page context, 1000.
    EXPECT_EQ(requests[2].data, 1000u);
}

TEST_F(PageFrameTest, EachPageHasItsOwnHelpPairs) {
    // Each case gives a template, its expected page context, pairs that must be in its list, and
    // controls whose first pair must not have kNoHelpContext or 9540.
    struct Case {
        int page;
        DWORD context;
        std::vector<std::pair<DWORD, DWORD>> pairs;
        std::vector<DWORD> absent;
    };
    const Case cases[] = {
        {IDD_LAYOUT, 2000, {{1131, 9540}, {1229, 9560}, {1075, 9550}, {1143, 2100}}, {1089}},
        {IDD_COVER_PAGE, 3000, {{1230, 9560}, {1115, 3080}, {1085, kNoHelpContext}}, {}},
        {IDD_WATERMARK, 5000, {{1075, 9560}, {1026, 9560}, {1231, 9560}, {1162, 5080}}, {1131}},
        {IDD_QUALITY, 6000, {{1132, 6005}, {1232, 9560}, {1101, 6050}}, {1044, 1047, 1085}},
        {IDD_CONFIGURE, 7000, {{1062, 7010}, {1061, 7060}, {1014, kNoHelpContext}}, {1080}},
        {IDD_SETTINGS, 8000, {{1227, 7010}, {1128, 8060}}, {1226}},
        {IDD_VERSION, 9000, {{1167, kNoHelpContext}, {1174, kNoHelpContext}}, {1013}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(PageHelpContext(c.page), c.context);
        const HelpPair* pairs = HelpContextPairs(c.page);
        ASSERT_NE(pairs, nullptr);
        for (auto [control, context] : c.pairs)
            EXPECT_TRUE(HasPair(pairs, control, context)) << control;
        // Because HasPair judges only the first entry for a control, an absent control passes when
        // it is missing from the list or when its first entry has some other context.
        for (DWORD control : c.absent)
            EXPECT_FALSE(HasPair(pairs, control, kNoHelpContext) || HasPair(pairs, control, 9540))
                << control;
    }
    // 113 is a template id with no help table. It gets a null list and a page context of 0.
    EXPECT_EQ(HelpContextPairs(113), nullptr);
    EXPECT_EQ(PageHelpContext(113), 0u);
}

// Searches TrayTable for the keyword in order. When the keyword is missing, the test is marked
// failed but carries on with -1.
int32_t TrayId(const char* keyword) {
    for (size_t i = 0; i < TrayTable.Count(); ++i)
        if (std::strcmp(TrayTable.rows[i].keyword, keyword) == 0)
            return TrayTable.rows[i].id;
    ADD_FAILURE() << keyword;
    return -1;
}

TEST_F(PageFrameTest, AChangeThatStandsIsStoredAndTheSheetHearsOfIt) {
    host.settings.Collate = 1;
    HWND page = OpenPage(IDD_BASICS, ModelPageProc);
    // The result is dropped before the click. The list read after the click is taken as what the
    // click invalidated.
    qd::Invalidations();
    ASSERT_TRUE(qd::Click(Control(page, IDC_COLLATE)));
    EXPECT_EQ(host.settings.Collate, 0);
    EXPECT_EQ(ChangeCount(page), 1);
    bool repainted = false;
    // True if any invalidation was for the page window itself and did not ask to erase the
    // background.
    for (const qd::Invalidation& invalid : qd::Invalidations())
        repainted = repainted || (invalid.window == page && !invalid.erase);
    EXPECT_TRUE(repainted);
}

TEST_F(PageFrameTest, AChangeTheConstraintsRefuseIsPutBack) {
    // The rule stops Collate from being set to CollateOFF while the input tray is InTrayManual.
    // The page opens with Collate on and the manual tray, so clicking Collate off runs straight
    // into it.
    UseRules(R"([{"kind": "conflict", "target": {"feature": "Collate", "option": "CollateOFF"},
                  "when": "InTray == InTrayManual", "actions": [{"conflict": 2}]}])");
    host.settings.Collate = 1;
    host.settings.InTray = static_cast<int16_t>(TrayId("InTrayManual"));
    HWND page = OpenPage(IDD_BASICS, ModelPageProc);
    ASSERT_TRUE(qd::Click(Control(page, IDC_COLLATE)));
    EXPECT_EQ(qd::MessageBoxesShown().size(), 1u) << "the conflict is reported";
    // The refused change is put back everywhere: the record keeps 1, the box is checked again, and
    // the sheet gets no PSM_CHANGED.
    EXPECT_EQ(host.settings.Collate, 1);
    EXPECT_EQ(IsDlgButtonChecked(page, IDC_COLLATE), UINT(BST_CHECKED));
    EXPECT_EQ(ChangeCount(page), 0);
}

TEST_F(PageFrameTest, AChangeLeavesTheFavouriteTheSettingsCameFrom) {
    // The settings start out marked as coming from the favourite "Draft" of kind 1, and the list
    // has a current node. Any accepted change must clear the name, the kind and the list's current
    // node.
    EasySetList* list = CreateEasySetList();
    EasySetRecord record{};
    list->Current = reinterpret_cast<EasySetNode*>(&record); // only compared with null
    host.block.WorkArea.EasySets = list;
    std::strcpy(host.settings.EasySetName, "Draft");
    host.settings.EasySetKind = 1;
    HWND page = OpenPage(IDD_BASICS, ModelPageProc);
    qd::Click(Control(page, IDC_COLLATE));
    EXPECT_EQ(host.settings.EasySetName[0], 0);
    EXPECT_EQ(host.settings.EasySetKind, 0);
    EXPECT_EQ(list->Current, nullptr);
    FreeEasySetList(list);
}

} // namespace
} // namespace qdtest
