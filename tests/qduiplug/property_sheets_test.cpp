// The device's pages on the driver's sheets: what the plug-in asks of the sheet function (a
// recording one), and the sheets the host's driver runs headlessly with the page procedures
// present (a stand-in QDUIPROC) or absent (QDUIPROC removed from the driver folder).
#include "ui_plugin_fixture.h"

#include <page_procedures.h>

#include <qd/user_control.h>

#include <commctrl.h>
#include <gmock/gmock.h>

namespace {

using namespace qdtest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// ---- the calls of the sheet function ------------------------------------------------------------

constexpr LONG_PTR kSheet = 0x20000;
// kGroup is the handle RecordingSheetFunction returns for an inserted group, so every page the
// plug-in adds under that group arrives with kGroup as its sheet handle.
constexpr LONG_PTR kGroup = kRecordedGroup;

// Reduces the recorded calls to their function codes in call order, so a test can match the whole
// sequence with ElementsAre; the zeros expected in those sequences are CPSFUNC_ADD_HPROPSHEETPAGE,
// whose value in the common property sheet header is 0.
std::vector<UINT> Functions() {
    std::vector<UINT> functions;
    for (const SheetCall& call : SheetCalls)
        functions.push_back(call.function);
    return functions;
}

class SheetCallsTest : public UiPluginTest {
protected:
    // SheetCalls is one global shared by every test, so it is emptied before each test. sheetParam
    // is what the plug-in reads through lParamInit at INIT, so its size and heap must be set
    // before any Info call.
    void SetUp() override {
        UiPluginTest::SetUp();
        SheetCalls.clear();
        sheetParam.cbSize = sizeof sheetParam;
        sheetParam.hOEMHeap = heap;
    }
    // A sheet's DESTROY frees the libraries its INIT loaded.
    void TearDown() override {
        // plugin stays null when a test never called LoadWithPlugin or NewPlugin failed. DESTROY
        // is sent before Release so the libraries loaded at INIT are unloaded while the object
        // still exists, and the heap is destroyed only after the plug-in is gone.
        if (plugin) {
            PROPSHEETUI_INFO info = Info(PROPSHEETUI_REASON_DESTROY);
            plugin->DocumentPropertySheets(&info, 0);
            plugin->Release();
        }
        HeapDestroy(heap);
        UiPluginTest::TearDown();
    }

    void LoadWithPlugin() {
        Load();
        plugin = NewPlugin();
    }

    // Every call carries the recording sheet function and the made-up sheet handle kSheet.
    // lParamInit points at sheetParam, so flags a test sets there (such as DM_NOPERMISSION) reach
    // the plug-in at INIT.
    PROPSHEETUI_INFO Info(WORD reason) {
        PROPSHEETUI_INFO info = {};
        info.cbSize = sizeof info;
        info.Version = PROPSHEETUI_INFO_VERSION;
        info.Reason = reason;
        info.hComPropSheet = reinterpret_cast<HANDLE>(kSheet);
        info.pfnComPropSheet = RecordingSheetFunction;
        info.lParamInit = reinterpret_cast<LPARAM>(&sheetParam);
        return info;
    }

    // Created when the fixture is constructed, before SetUp, which hands it to the plug-in as
    // hOEMHeap.
    HANDLE heap = HeapCreate(0, 0, 0);
    OEMUIPSPARAM sheetParam = {};
    IPrintOemUI* plugin = nullptr;
};

// Expected order: one group inserted on kSheet as its first child, six page adds made on the group
// handle, then the start page set on kSheet with the group as lParam1. hComPropSheet must still be
// kSheet afterwards.
TEST_F(SheetCallsTest, DocumentPagesGoUnderAGroupThatIsShownFirst) {
    UsePageProcedures();
    LoadWithPlugin();
    PROPSHEETUI_INFO info = Info(PROPSHEETUI_REASON_INIT);
    ASSERT_EQ(plugin->DocumentPropertySheets(&info, info.lParamInit), S_OK);
    ASSERT_THAT(Functions(),
                ElementsAre(CPSFUNC_INSERT_PSUIPAGEW, 0, 0, 0, 0, 0, 0, CPSFUNC_SET_HSTARTPAGE));
    EXPECT_EQ(SheetCalls[0].sheet, reinterpret_cast<HANDLE>(kSheet));
    EXPECT_EQ(SheetCalls[0].lParam1, kSheet);
    EXPECT_EQ(SheetCalls[0].insert.Type, PSUIPAGEINSERT_GROUP_PARENT);
    EXPECT_EQ(SheetCalls[0].insert.Mode, INSPSUIPAGE_MODE_FIRST_CHILD);
    for (size_t i = 1; i <= 6; ++i)
        EXPECT_EQ(SheetCalls[i].sheet, reinterpret_cast<HANDLE>(kGroup)) << i;
    EXPECT_EQ(SheetCalls[7].sheet, reinterpret_cast<HANDLE>(kSheet));
    EXPECT_EQ(SheetCalls[7].lParam1, kGroup);
    EXPECT_EQ(info.hComPropSheet, reinterpret_cast<HANDLE>(kSheet));
    // The sixth add is the eighth... no, the seventh recorded call (index 6), so
    // RecordingSheetFunction returned kRecordedPage + 7, that is 0x40007, and INIT passes it back
    // as Result.
    EXPECT_EQ(info.Result, ULONG_PTR(kRecordedPage + 7)) << "the last page's add";
}

// With DM_NOPERMISSION the sequence ends on a page add, without CPSFUNC_SET_HSTARTPAGE, and the
// plug-in must leave the flags it was given untouched.
TEST_F(SheetCallsTest, WithoutEditingRightsNoStartPageIsSet) {
    UsePageProcedures();
    LoadWithPlugin();
    sheetParam.dwFlags = DM_NOPERMISSION;
    PROPSHEETUI_INFO info = Info(PROPSHEETUI_REASON_INIT);
    ASSERT_EQ(plugin->DocumentPropertySheets(&info, info.lParamInit), S_OK);
    EXPECT_EQ(Functions().back(), UINT(CPSFUNC_ADD_HPROPSHEETPAGE));
    EXPECT_EQ(info.hComPropSheet, reinterpret_cast<HANDLE>(kSheet));
    EXPECT_EQ(sheetParam.dwFlags, DWORD(DM_NOPERMISSION)) << "the caller's rights stay as given";
}

// Without QDUIPROC no page is added. The document side still inserts the group and sets the start
// page, leaving Result at 0, while the device side makes no sheet call at all.
TEST_F(SheetCallsTest, PagesWithoutTheirProcedureAreNotAdded) {
    RemoveFromDriverFolder("QDUIPROC.DLL"); // no page procedure can be found
    LoadWithPlugin();
    PROPSHEETUI_INFO info = Info(PROPSHEETUI_REASON_INIT);
    ASSERT_EQ(plugin->DocumentPropertySheets(&info, info.lParamInit), S_OK);
    EXPECT_THAT(Functions(), ElementsAre(CPSFUNC_INSERT_PSUIPAGEW, CPSFUNC_SET_HSTARTPAGE));
    EXPECT_EQ(info.Result, 0u);
    SheetCalls.clear();
    info = Info(PROPSHEETUI_REASON_INIT);
    ASSERT_EQ(plugin->DevicePropertySheets(&info, info.lParamInit), S_OK);
    EXPECT_THAT(Functions(), IsEmpty());
}

// Device pages have no group: both adds go straight to kSheet.
TEST_F(SheetCallsTest, PrinterPagesAreAddedToTheSheetItself) {
    UsePageProcedures();
    LoadWithPlugin();
    PROPSHEETUI_INFO info = Info(PROPSHEETUI_REASON_INIT);
    ASSERT_EQ(plugin->DevicePropertySheets(&info, info.lParamInit), S_OK);
    ASSERT_THAT(Functions(), ElementsAre(0, 0));
    EXPECT_EQ(SheetCalls[0].sheet, reinterpret_cast<HANDLE>(kSheet));
    EXPECT_EQ(SheetCalls[1].sheet, reinterpret_cast<HANDLE>(kSheet));
}

// Any Version other than the one Info sets is refused with E_FAIL and ERROR_INVALID_PARAMETER by
// both entry points, as is a null info. Nothing reaches the sheet function and QDDLGRES is never
// loaded.
TEST_F(SheetCallsTest, OnlyVersion0x0100IsServed) {
    LoadWithPlugin();
    PROPSHEETUI_INFO info = Info(PROPSHEETUI_REASON_INIT);
    info.Version = 0x0101;
    EXPECT_EQ(plugin->DocumentPropertySheets(&info, 0), E_FAIL);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(plugin->DevicePropertySheets(&info, 0), E_FAIL);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(plugin->DocumentPropertySheets(nullptr, 0), E_FAIL);
    EXPECT_THAT(Functions(), IsEmpty());
    EXPECT_EQ(GetModuleHandleW(u"QDDLGRES.DLL"), nullptr);
}

// GET_INFO_HEADER fills the title and sets Result to 1. SET_RESULT copies the Result field of
// SETRESULT_INFO into info.Result; here the initializer's last field, 5, comes back as 5.
TEST_F(SheetCallsTest, OtherReasonsAndTheLibrariesLife) {
    LoadWithPlugin();
    PROPSHEETUI_INFO info = Info(PROPSHEETUI_REASON_GET_INFO_HEADER);
    PROPSHEETUI_INFO_HEADER header = {};
    ASSERT_EQ(plugin->DocumentPropertySheets(&info, reinterpret_cast<LPARAM>(&header)), S_OK);
    EXPECT_EQ(std::u16string(header.pTitle), u"OEM UI Page");
    EXPECT_EQ(info.Result, 1u);
    info = Info(PROPSHEETUI_REASON_SET_RESULT);
    SETRESULT_INFO result = {sizeof result, 0, nullptr, 5};
    ASSERT_EQ(plugin->DevicePropertySheets(&info, reinterpret_cast<LPARAM>(&result)), S_OK);
    EXPECT_EQ(info.Result, 5u);

    info = Info(PROPSHEETUI_REASON_INIT);
    ASSERT_EQ(plugin->DocumentPropertySheets(&info, info.lParamInit), S_OK);
    EXPECT_NE(GetModuleHandleW(u"QDDLGRES.DLL"), nullptr);
    // DESTROY is sent twice: each call returns S_OK with Result 1, and after each both libraries
    // are no longer loaded.
    for (int destroy = 0; destroy < 2; ++destroy) {
        info = Info(PROPSHEETUI_REASON_DESTROY);
        ASSERT_EQ(plugin->DocumentPropertySheets(&info, 0), S_OK);
        EXPECT_EQ(info.Result, 1u);
        EXPECT_EQ(GetModuleHandleW(u"QDDLGRES.DLL"), nullptr) << destroy;
        EXPECT_EQ(GetModuleHandleW(u"QDUIPROC.DLL"), nullptr) << destroy;
    }
}

// With QDDLGRES missing, device INIT adds no page, yet QDUIPROC is loaded. The following DESTROY
// must unload it even though the other library never loaded.
TEST_F(SheetCallsTest, EachLibraryIsFreedOnItsOwn) {
    RemoveFromDriverFolder("QDDLGRES.DLL");
    UsePageProcedures();
    LoadWithPlugin();
    PROPSHEETUI_INFO info = Info(PROPSHEETUI_REASON_INIT);
    ASSERT_EQ(plugin->DevicePropertySheets(&info, info.lParamInit), S_OK);
    EXPECT_THAT(Functions(), IsEmpty()) << "no templates, no pages";
    EXPECT_NE(GetModuleHandleW(u"QDUIPROC.DLL"), nullptr);
    info = Info(PROPSHEETUI_REASON_DESTROY);
    ASSERT_EQ(plugin->DevicePropertySheets(&info, 0), S_OK);
    EXPECT_EQ(GetModuleHandleW(u"QDUIPROC.DLL"), nullptr);
}

// ---- the sheets of the host's driver --------------------------------------------------------

std::vector<std::u16string> TabTexts(HWND sheet) {
    // Reads each tab's label through the sheet's tab control. The 64-character buffer cuts longer
    // labels, which is ample for the 31-character title expected below.
    HWND tab = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0));
    std::vector<std::u16string> texts;
    int count = static_cast<int>(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        WCHAR text[64] = {};
        TCITEMW item = {TCIF_TEXT, 0, 0, text, 64, 0, 0};
        SendMessageW(tab, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
        texts.push_back(text);
    }
    return texts;
}

// The page at the index, made by showing it.
HWND Page(HWND sheet, int index) {
    // A page's window is created when the page is first shown, so the page is chosen before its
    // window is asked for by index.
    qd::ChooseSheetPage(sheet, index);
    return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_INDEXTOHWND, index, 0));
}

// Reads the pointer the page procedure stored in the page's DWLP_USER slot and casts it to the
// type the test expects there.
template <typename Data> Data* PageData(HWND page) {
    return reinterpret_cast<Data*>(GetWindowLongPtrW(page, DWLP_USER));
}

class HostSheetTest : public UiPluginTest {
protected:
    void TearDown() override {
        // Whatever qd::ModalFailures reports when a test ends fails that test.
        EXPECT_THAT(qd::ModalFailures(), IsEmpty());
        UiPluginTest::TearDown();
    }

    static void Press(HWND sheet, int button) { SendMessageW(sheet, PSM_PRESSBUTTON, button, 0); }
};

// Tab 0 is the driver's own "Advanced" tree and tabs 1 to 6 are the plug-in's. Each of those six
// pages must hold the same block pointer, with bytes 1 and 0 at its start. The sheet is cancelled,
// so CPSUI_CANCEL comes back.
TEST_F(HostSheetTest, DocumentSheetShowsTheDevicePagesFirstWithTheirTitles) {
    UsePageProcedures();
    Load();
    std::string error;
    qdhost::DevModeBuffer devmode = driver->DefaultDevMode(error);
    ASSERT_FALSE(devmode.empty()) << error;
    std::vector<std::u16string> tabs;
    HWND shown = nullptr;
    std::vector<const BYTE*> data;
    qd::OnPropertySheet([&](HWND sheet) {
        tabs = TabTexts(sheet);
        shown = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
        for (int i = 1; i <= 6; ++i)
            data.push_back(PageData<BYTE>(Page(sheet, i)));
        Press(sheet, PSBTN_CANCEL);
    });
    qdhost::SheetRun run = driver->DocumentSheet(devmode);
    EXPECT_EQ(run.shown, 1);
    EXPECT_EQ(run.result, DWORD(CPSUI_CANCEL));
    EXPECT_THAT(tabs, ElementsAre(u"Advanced", u"Title Property_1",
                                  u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcde", u"Cover Page",
                                  u"Title Property_5", u"Title Property_6", u"Title Property_7"));
    ASSERT_EQ(data.size(), 6u);
    for (const BYTE* page : data) {
        EXPECT_EQ(page, data[0]) << "every document page shares the plug-in's block";
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page[0], 1);
        EXPECT_EQ(page[1], 0);
    }
    EXPECT_NE(shown, nullptr);
}

// Page 1 receives the landscape command, then the last visible tree item is set to selection 0
// before OK. This checks that the public orientation in the devmode follows the page and that
// RgbImageMode in the private part becomes 1.
TEST_F(HostSheetTest, DocumentSheetAppliesThePagesAndTheTreesChoices) {
    UsePageProcedures();
    Load();
    std::string error;
    qdhost::DevModeBuffer devmode = driver->DefaultDevMode(error);
    ASSERT_FALSE(devmode.empty()) << error;
    std::vector<int> visible;
    qd::OnPropertySheet([&](HWND sheet) {
        HWND basics = Page(sheet, 1);
        SendMessageW(basics, WM_COMMAND, kPushLandscapeCommand, 0);
        HWND tree = Page(sheet, 0);
        visible = qd::VisibleOptItems(tree);
        ASSERT_FALSE(visible.empty());
        EXPECT_TRUE(qd::ChooseOptItem(tree, visible.back(), 0)) << "the plug-in's own item";
        Press(sheet, PSBTN_OK);
    });
    qdhost::SheetRun run = driver->DocumentSheet(devmode);
    EXPECT_EQ(run.result, DWORD(CPSUI_OK));
    EXPECT_EQ(devmode.publicPart()->dmOrientation, DMORIENT_LANDSCAPE)
        << "the hidden orientation item followed the page";
    auto* record = reinterpret_cast<DocSettings*>(devmode.privatePart());
    EXPECT_EQ(+record->RgbImageMode, 1u);
    EXPECT_THAT(visible, ElementsAre(0, 5, 7, 14, 15, 21))
        << "the three headers, output bin, halftoning and the plug-in's item";
}

// The same OnPropertySheet handler serves both runs; tabs is cleared between them so the printer
// sheet's labels are checked alone.
TEST_F(HostSheetTest, WithoutPageProceduresTheSheetHasTheDriversTreeOnly) {
    RemoveFromDriverFolder("QDUIPROC.DLL");
    Load();
    std::string error;
    qdhost::DevModeBuffer devmode = driver->DefaultDevMode(error);
    std::vector<std::u16string> tabs;
    qd::OnPropertySheet([&](HWND sheet) {
        tabs = TabTexts(sheet);
        Press(sheet, PSBTN_OK);
    });
    EXPECT_EQ(driver->DocumentSheet(devmode).result, DWORD(CPSUI_OK));
    EXPECT_THAT(tabs, ElementsAre(u"Advanced"));
    tabs.clear();
    EXPECT_EQ(driver->PrinterSheet().result, DWORD(CPSUI_OK));
    EXPECT_THAT(tabs, ElementsAre(u"Device Settings"));
}

// The options given to Load decide the installed trays each context carries: WX308 gives OpOutTray
// 1 and RK440 gives OpInTray 3. The second page's context is then edited before OK, and the
// printer data read afterwards shows what apply wrote: four-byte values for the installed options
// and two-byte values for the two flags set on page 2.
TEST_F(HostSheetTest, PrinterPagesHaveContextsOfTheirOwnAndWriteTheirValuesOnApply) {
    UsePageProcedures();
    Load({{"Finisher", "WX308"}, {"PaperSources", "RK440"}});
    std::vector<std::u16string> tabs;
    std::vector<DevicePageContext> contexts; // copies: the driver's heap goes with the sheet
    qd::OnPropertySheet([&](HWND sheet) {
        tabs = TabTexts(sheet);
        for (int i = 1; i <= 2; ++i)
            contexts.push_back(*PageData<DevicePageContext>(Page(sheet, i)));
        auto* settings = PageData<DevicePageContext>(Page(sheet, 2));
        settings->InstalledOptions.DisplayConstMsg = 1;
        settings->InstalledOptions.UseServerForm = 1;
        Press(sheet, PSBTN_OK);
    });
    EXPECT_EQ(driver->PrinterSheet().result, DWORD(CPSUI_OK));
    EXPECT_THAT(tabs, ElementsAre(u"Device Settings", u"Title Property_10", u"Title Property_11"));
    ASSERT_EQ(contexts.size(), 2u);
    for (const DevicePageContext& context : contexts) {
        EXPECT_EQ(+context.HostMarker, 1);
        EXPECT_EQ(+context.Kind, 1);
        EXPECT_EQ(+context.Printer, driver->printer());
        EXPECT_EQ(+context.Block, contexts[0].Block);
        EXPECT_EQ(+context.InstalledOptions.OpOutTray, 1) << "WX308";
        EXPECT_EQ(+context.InstalledOptions.OpInTray, 3) << "RK440";
    }
    EXPECT_EQ(Value(u"LDCol"), (std::vector<BYTE>{1, 0, 0, 0}));
    EXPECT_EQ(Value(u"Finisher"), (std::vector<BYTE>{1, 0, 0, 0}));
    EXPECT_EQ(Value(u"PaperSources"), (std::vector<BYTE>{3, 0, 0, 0}));
    EXPECT_EQ(Value(u"AutoFitMsg"), (std::vector<BYTE>{1, 0})) << "the Settings page's apply";
    EXPECT_EQ(Value(u"UseServerPaper"), (std::vector<BYTE>{1, 0}));
}

} // namespace
