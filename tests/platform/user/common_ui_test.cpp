// The common-UI framework: providers that add pages, groups and further providers under their
// handles, the order of the sheet's pages and its start page, results handed up from provider
// to provider, the tree page of OPTITEMs with its callback protocol, and the end of the sheet.
#include "user_test_fixture.h"

#include <compstui.h>

#include <gmock/gmock.h>

using namespace usertest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A function-local static, because the provider and page callbacks are free functions with no test
// object. SetUp clears it, and tests compare it whole.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// testModule is set in SetUp before any page is built. pluginHandle and sheetFunction are captured
// by PluginProvider at INIT. They are then used by PluginPage on apply, and by the last test after
// the sheet is gone.
HINSTANCE testModule = nullptr;
HANDLE pluginHandle = nullptr;
PFNCOMPROPSHEET sheetFunction = nullptr;

// Indexes by the reason value, so the table follows the PROPSHEETUI_REASON_ numbering from INIT to
// SET_RESULT; values of 4 and up print "other".
const char* ReasonName(WORD reason) {
    static const char* kNames[] = {"INIT", "GET_INFO_HEADER", "DESTROY", "SET_RESULT"};
    return reason < 4 ? kNames[reason] : "other";
}

// The plug-in's page: applying reports the sheet result, as the plug-in's pages do.
INT_PTR CALLBACK PluginPage(HWND page, UINT message, WPARAM, LPARAM lParam) {
    // On apply, the page reports CPSUI_OK through the plug-in's handle, which produces the
    // SET_RESULT events that travel up the chain. It then sets PSNRET_NOERROR so the apply is not
    // refused.
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == PSN_APPLY) {
        Events().push_back("plugin page applied");
        sheetFunction(pluginHandle, CPSFUNC_SET_RESULT, 0, CPSUI_OK);
        SetWindowLongPtrW(page, DWLP_MSGRESULT, PSNRET_NOERROR);
        return TRUE;
    }
    // Returns TRUE only for WM_INITDIALOG, and FALSE for any other message.
    return message == WM_INITDIALOG;
}

// Builds a page from a dialog template in the test module, using the V2 size of PROPSHEETPAGEW.
HPROPSHEETPAGE PluginPageFor(int id) {
    PROPSHEETPAGEW page{};
    page.dwSize = PROPSHEETPAGEW_V2_SIZE;
    page.hInstance = testModule;
    page.pszTemplate = MAKEINTRESOURCEW(id);
    page.pfnDlgProc = PluginPage;
    return CreatePropertySheetPageW(&page);
}

// Logs every reason. SET_RESULT echoes the result into info->Result, and DESTROY appends its
// lParam. Only INIT does work: it keeps the handle and callback function, makes a group that is
// the first child of its own handle, and puts the General and Paper pages under that group.
LONG CALLBACK PluginProvider(PPROPSHEETUI_INFO info, LPARAM lParam) {
    std::string event = std::string("plugin ") + ReasonName(info->Reason);
    if (info->Reason == PROPSHEETUI_REASON_SET_RESULT) {
        auto* result = reinterpret_cast<SETRESULT_INFO*>(lParam);
        event += " " + std::to_string(result->Result);
        info->Result = result->Result;
    }
    if (info->Reason == PROPSHEETUI_REASON_DESTROY)
        event += " " + std::to_string(lParam);
    Events().push_back(event);
    if (info->Reason != PROPSHEETUI_REASON_INIT)
        return 1;
    // 77 is the lParam that DriverProvider passes when it adds this provider.
    EXPECT_EQ(info->lParamInit, 77);
    pluginHandle = info->hComPropSheet;
    sheetFunction = info->pfnComPropSheet;
    INSERTPSUIPAGE_INFO group{
        sizeof group, PSUIPAGEINSERT_GROUP_PARENT, INSPSUIPAGE_MODE_FIRST_CHILD, 0, 0, 0};
    auto groupHandle = reinterpret_cast<HANDLE>(info->pfnComPropSheet(
        info->hComPropSheet, CPSFUNC_INSERT_PSUIPAGEW,
        reinterpret_cast<LPARAM>(info->hComPropSheet), reinterpret_cast<LPARAM>(&group)));
    EXPECT_NE(groupHandle, nullptr);
    for (int id : {IDD_PAGE_GENERAL, IDD_PAGE_PAPER})
        EXPECT_NE(info->pfnComPropSheet(groupHandle, CPSFUNC_ADD_HPROPSHEETPAGE,
                                        reinterpret_cast<LPARAM>(PluginPageFor(id)), 0),
                  0);
    // Asked on the plug-in's own handle, the count is 2: the two pages just added under its group,
    // without the driver's tree page.
    EXPECT_EQ(info->pfnComPropSheet(info->hComPropSheet, CPSFUNC_GET_PAGECOUNT, 0, 0), 2);
    // Making the group the start page is why the first test expects a current page to exist when
    // the sheet is shown.
    info->pfnComPropSheet(info->hComPropSheet, CPSFUNC_SET_HSTARTPAGE,
                          reinterpret_cast<LPARAM>(groupHandle), 0);
    return 1;
}

// The driver's tree: a callback item with two options, a hidden item with a child, a number
// item, a disabled item and one with an extended check box.
struct DriverTree {
    // Of the two colour options, the second is hidden, so choosing option 1 on item 0 is refused.
    OPTPARAM colourParams[2]{
        {sizeof(OPTPARAM), 0, 0, const_cast<LPWSTR>(u"Colour"), 0, 0, {}},
        {sizeof(OPTPARAM), OPTPF_HIDE, 0, const_cast<LPWSTR>(u"Grey"), 0, 0, {}}};
    OPTTYPE colour{sizeof(OPTTYPE), TVOT_COMBOBOX, 0, 2, 0, colourParams, 0, {}, {}};
    // For the up-down type, the first param gives the unit text and the second's 1 and 9 give the
    // range: 7 can be chosen, 10 cannot.
    OPTPARAM countParams[2]{{sizeof(OPTPARAM), 0, 0, const_cast<LPWSTR>(u"copies"), 0, 0, {}},
                            {sizeof(OPTPARAM), 0, 0, nullptr, 1, 9, {}}};
    OPTTYPE count{sizeof(OPTTYPE), TVOT_UDARROW, 0, 2, 0, countParams, 0, {}, {}};
    EXTCHKBOX check{
        sizeof(EXTCHKBOX), 0, const_cast<LPWSTR>(u"Collate"), nullptr, nullptr, 0, {}, {}};
    // Items at level 1 are top-level, while item 2 at level 2 is a child of item 1. Because item 1
    // is hidden, only items 0, 3, 4 and 5 are visible.
    OPTITEM items[6]{};
    COMPROPSHEETUI ui{};
    LONG nextAction = CPSUICB_ACTION_NONE;  // what the next item change answers
    LONG applyAction = CPSUICB_ACTION_NONE; // what the next apply answers

    DriverTree() {
        auto item = [&](int i, BYTE level, DWORD flags, const char16_t* name, POPTTYPE type) {
            items[i].cbSize = sizeof(OPTITEM);
            items[i].Level = level;
            items[i].Flags = flags;
            items[i].pName = const_cast<LPWSTR>(name);
            items[i].pOptType = type;
        };
        item(0, 1, OPTIF_CALLBACK, u"Colour mode", &colour);
        item(1, 1, OPTIF_HIDE, u"Hidden group", nullptr);
        item(2, 2, 0, u"Hidden child", &count);
        item(3, 1, 0, u"Copies", &count);
        item(4, 1, OPTIF_DISABLED, u"Disabled", &colour);
        item(5, 1, OPTIF_CALLBACK, u"Finishing", &colour);
        items[5].pExtChkBox = &check;
        ui.cbSize = sizeof ui;
        ui.hInstCaller = testModule;
        ui.pOptItem = items;
        // The count must stay 6, because Callback checks cOptItem against it.
        ui.cOptItem = 6;
        ui.pOptItemName = const_cast<LPWSTR>(u"Advanced");
        // UserData comes back in every callback, as "data 4242" in the events.
        ui.UserData = 4242;
        ui.pfnCallBack = Callback;
    }
    static LONG APIENTRY Callback(PCPSUICBPARAM param);
};

// Callback is static and has no object, so it reaches the tree through this pointer. SetUp sets it
// and TearDown clears it; when it is null, DriverProvider adds no tree page.
DriverTree* tree = nullptr;

// Logs the reason name, the item index (the pointer difference from pOptItem), OldSel and
// UserData; kReasons follows the CPSUICB_REASON_ numbering. It then takes applyAction for
// APPLYNOW, or nextAction otherwise, and resets it, so each action is answered once. For example,
// the SETFOCUS on item 5 comes before its ECB_CHANGED, so SETFOCUS takes nextAction.
LONG APIENTRY DriverTree::Callback(PCPSUICBPARAM param) {
    static const char* kReasons[] = {"SEL_CHANGED", "PUSHBUTTON", "ECB_CHANGED", "DLGPROC",
                                     "UNDO",        "EXTPUSH",    "APPLYNOW",    "SETFOCUS",
                                     "REVERTED",    "ABOUT",      "SETACTIVE",   "KILLACTIVE"};
    Events().push_back(std::string(kReasons[param->Reason]) + " item " +
                       std::to_string(param->pCurItem - param->pOptItem) + " old " +
                       std::to_string(param->OldSel) + " data " + std::to_string(param->UserData));
    EXPECT_EQ(param->cOptItem, 6);
    LONG& next = param->Reason == CPSUICB_REASON_APPLYNOW ? tree->applyAction : tree->nextAction;
    LONG action = next;
    next = CPSUICB_ACTION_NONE;
    if (action == CPSUICB_ACTION_OPTIF_CHANGED)
        tree->items[3].Flags |= OPTIF_CHANGED;
    return action;
}

// Logs each reason. For SET_RESULT it records whether hSetResult is the plug-in's handle.
// GET_INFO_HEADER sets the sheet title. At INIT it adds the tree first and the plug-in provider
// after it, which puts the Advanced tab before General and Paper.
LONG CALLBACK DriverProvider(PPROPSHEETUI_INFO info, LPARAM lParam) {
    std::string event = std::string("driver ") + ReasonName(info->Reason);
    if (info->Reason == PROPSHEETUI_REASON_SET_RESULT) {
        auto* result = reinterpret_cast<SETRESULT_INFO*>(lParam);
        event += " from plugin " + std::to_string(result->hSetResult == pluginHandle) + " " +
                 std::to_string(result->Result);
    }
    if (info->Reason == PROPSHEETUI_REASON_DESTROY)
        event += " " + std::to_string(lParam);
    Events().push_back(event);
    if (info->Reason == PROPSHEETUI_REASON_GET_INFO_HEADER)
        reinterpret_cast<PROPSHEETUI_INFO_HEADER*>(lParam)->pTitle =
            const_cast<LPWSTR>(u"Printing Preferences");
    if (info->Reason != PROPSHEETUI_REASON_INIT)
        return 1;
    if (tree)
        info->pfnComPropSheet(info->hComPropSheet, CPSFUNC_ADD_PCOMPROPSHEETUIW,
                              reinterpret_cast<LPARAM>(&tree->ui), 0);
    // INIT succeeds only if adding the plug-in provider returns nonzero.
    return info->pfnComPropSheet(info->hComPropSheet, CPSFUNC_ADD_PFNPROPSHEETUIW,
                                 reinterpret_cast<LPARAM>(PluginProvider), 77) != 0;
}

// Reads each tab's text into a 64-WCHAR buffer, in tab order.
std::vector<std::u16string> TabTitles(HWND sheet) {
    auto tab = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0));
    std::vector<std::u16string> titles;
    for (int i = 0; i < SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0); ++i) {
        WCHAR text[64];
        TCITEMW item{TCIF_TEXT, 0, 0, text, 64, 0, 0};
        SendMessageW(tab, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
        titles.push_back(text);
    }
    return titles;
}

class CommonUiTest : public UserTest {
protected:
    // Each test gets a new DriverTree, so the actions and flags left by one test do not carry into
    // the next.
    void SetUp() override {
        UserTest::SetUp();
        Events().clear();
        testModule = module;
        treeStorage = std::make_unique<DriverTree>();
        tree = treeStorage.get();
    }
    void TearDown() override {
        tree = nullptr;
        UserTest::TearDown();
    }
    std::unique_ptr<DriverTree> treeStorage;
};

TEST_F(CommonUiTest, ProvidersFillTheSheetInTreeOrderAndHearTheEnd) {
    std::vector<std::u16string> titles;
    HWND startPage = nullptr;
    qd::OnPropertySheet([&](HWND sheet) {
        titles = TabTitles(sheet);
        startPage = PropSheet_GetCurrentPageHwnd(sheet);
        EXPECT_EQ(TextOf(sheet), u"Printing Preferences");
        qd::Click(GetDlgItem(sheet, IDOK));
    });
    // The value 99 shows that CommonPropertySheetUIW really writes the result.
    DWORD result = 99;
    EXPECT_GT(CommonPropertySheetUIW(nullptr, DriverProvider, 5, &result), 0);
    EXPECT_EQ(result, static_cast<DWORD>(CPSUI_OK));
    EXPECT_THAT(titles, ElementsAre(u"Advanced", u"General", u"Paper"));
    EXPECT_NE(startPage, nullptr);
    EXPECT_THAT(Events(), ElementsAre("driver INIT", "plugin INIT", "driver GET_INFO_HEADER",
                                      "plugin page applied", "plugin SET_RESULT 1",
                                      "driver SET_RESULT from plugin 1 1", "plugin DESTROY 1",
                                      "driver DESTROY 1"))
        << "the start page is the plug-in's group; OK applies the made pages only";
}

// Page 0 is the tree page. Events are cleared after it is chosen, so only the item changes that
// follow are compared.
TEST_F(CommonUiTest, TreeItemsTellTheirCallbackAsAPersonChangesThem) {
    qd::OnPropertySheet([&](HWND sheet) {
        qd::ChooseSheetPage(sheet, 0);
        HWND page = PropSheet_GetCurrentPageHwnd(sheet);
        Events().clear();
        EXPECT_THAT(qd::VisibleOptItems(page), ElementsAre(0, 3, 4, 5));
        EXPECT_TRUE(qd::ChooseOptItem(page, 0, 0));
        EXPECT_FALSE(qd::ChooseOptItem(page, 0, 1)) << "a hidden option";
        EXPECT_FALSE(qd::ChooseOptItem(page, 2, 1)) << "under a hidden item";
        EXPECT_FALSE(qd::ChooseOptItem(page, 3, 10)) << "beyond the range";
        EXPECT_FALSE(qd::ChooseOptItem(page, 4, 0)) << "disabled";
        EXPECT_TRUE(qd::ChooseOptItem(page, 3, 7)) << "no callback for this one";
        tree->nextAction = CPSUICB_ACTION_OPTIF_CHANGED;
        EXPECT_TRUE(qd::CheckOptItem(page, 5, true));
        EXPECT_FALSE(tree->items[3].Flags & OPTIF_CHANGED) << "shown again, the flag clears";
        EXPECT_TRUE(tree->items[5].Flags & OPTIF_ECB_CHECKED);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(sheet, IDC_PROPSHEET_APPLYNOW)));
        // 3 is the number of changes that succeeded: item 0 set to option 0, item 3 set to 7, and
        // item 5 checked.
        EXPECT_EQ(qd::SheetChangeCount(sheet, page), 3);

        // The first OK gets NO_APPLY_EXIT and the sheet stays open. Callback resets applyAction,
        // so the second OK applies and closes the sheet, which is why KILLACTIVE and APPLYNOW
        // appear twice.
        tree->applyAction = CPSUICB_ACTION_NO_APPLY_EXIT;
        qd::Click(GetDlgItem(sheet, IDOK));
        EXPECT_NE(PropSheet_GetCurrentPageHwnd(sheet), nullptr) << "the callback kept it open";
        qd::Click(GetDlgItem(sheet, IDOK));
    });
    DWORD result = 0;
    CommonPropertySheetUIW(nullptr, DriverProvider, 5, &result);
    // The selections stay in the items after the sheet closes.
    EXPECT_EQ(tree->items[0].Sel, 0);
    EXPECT_EQ(tree->items[3].Sel, 7);
    EXPECT_THAT(Events(),
                ElementsAre("SETFOCUS item 0 old 0 data 4242", "SEL_CHANGED item 0 old 0 data 4242",
                            "SETFOCUS item 5 old 0 data 4242", "ECB_CHANGED item 5 old 0 data 4242",
                            "KILLACTIVE item 5 old 0 data 4242", "APPLYNOW item 5 old 0 data 4242",
                            "KILLACTIVE item 5 old 0 data 4242", "APPLYNOW item 5 old 0 data 4242",
                            "plugin page applied", "plugin SET_RESULT 1",
                            "driver SET_RESULT from plugin 1 1", "plugin DESTROY 1",
                            "driver DESTROY 1"))
        << "the first apply stops at the tree page; the second reaches the plug-in's page";
}

// Refuses every reason by returning 0.
LONG CALLBACK RefusingProvider(PPROPSHEETUI_INFO info, LPARAM) {
    Events().push_back(std::string("refusing ") + ReasonName(info->Reason));
    return 0;
}

// When INIT is refused, the result becomes CPSUI_CANCEL, and INIT is the only event: no DESTROY
// follows.
TEST_F(CommonUiTest, SheetsThatCannotBeShownAreErrors) {
    DWORD result = 99;
    EXPECT_EQ(CommonPropertySheetUIW(nullptr, RefusingProvider, 0, &result),
              ERR_CPSUI_GETLASTERROR);
    EXPECT_EQ(result, static_cast<DWORD>(CPSUI_CANCEL));
    EXPECT_THAT(Events(), ElementsAre("refusing INIT"));

    Events().clear();
    // No OnPropertySheet handler is set in this test, so showing the sheet fails and is recorded;
    // the driver's DESTROY then carries 0.
    EXPECT_EQ(CommonPropertySheetUIW(nullptr, DriverProvider, 0, &result), ERR_CPSUI_GETLASTERROR);
    EXPECT_THAT(qd::ModalFailures(),
                ElementsAre("property sheet \"Printing Preferences\" opened with no handler"));
    EXPECT_EQ(Events().back(), "driver DESTROY 0");
    // sheetFunction still holds the function that PluginProvider captured in the second call
    // above.
    EXPECT_EQ(sheetFunction(reinterpret_cast<HANDLE>(0x1234), CPSFUNC_GET_PAGECOUNT, 0, 0), 0)
        << "a handle that names nothing";
}

} // namespace
