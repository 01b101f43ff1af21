// The plug-in's part of the driver's common-UI trees: its own document item, the driver items
// it hides and watches, and what its callbacks write when the driver or a page applies.
#include "ui_plugin_fixture.h"

#include <gmock/gmock.h>

#include <set>

namespace {

using namespace qdtest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class CommonUiTest : public UiPluginTest {
protected:
    // SheetCalls is shared across tests; it is cleared so each test counts only its own calls.
    void SetUp() override {
        UiPluginTest::SetUp();
        SheetCalls.clear();
    }

    // Looks at the first driverCount items only, the driver's own, not the one the plug-in
    // appends.
    static std::set<size_t> Hidden(const TreeCall& call) {
        std::set<size_t> hidden;
        for (size_t i = 0; i < call.driverCount; ++i)
            if (call.items[i].Flags & OPTIF_HIDE)
                hidden.insert(i);
        return hidden;
    }

    // Little-endian, the bytes Value returns for a REG_DWORD.
    static std::vector<BYTE> Dword(DWORD value) {
        return {BYTE(value), BYTE(value >> 8), BYTE(value >> 16), BYTE(value >> 24)};
    }

    // Zero-filled apart from Size, so RgbImageMode starts at 0.
    DocSettings record = BuiltInRecord();

    static DocSettings BuiltInRecord() {
        DocSettings settings = {};
        settings.Size = kDocSettingsSize;
        return settings;
    }
};

TEST_F(CommonUiTest, DocumentTreeHidesTheItemsTheDevicePagesOwn) {
    Load();
    std::vector<OPTITEM> items;
    for (BYTE id = 1; id <= 17; ++id)
        items.push_back(DriverItem(2, u"item", id));
    for (WORD name : {459, 464, 471, 460})
        items.push_back(DriverItem(3, ResourceName(name)));
    items.push_back(DriverItem(3, u"459"));
    TreeCall call(Plugin(), OEMCUIP_DOCPROP, items, &record);
    ASSERT_EQ(call.Build(), S_OK);
    // Ids 13 and 14 (indices 12 and 13), the item named by resource 460, and the item reading
    // "459" stay visible, so names match the resource's text, not its number.
    std::set<size_t> expected = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 17, 18, 19};
    EXPECT_EQ(Hidden(call), expected) << "dither type (13), output bin (14) and others stay";
    ASSERT_EQ(call.items.size(), items.size() + 1) << "one item of the plug-in's own";
}

TEST_F(CommonUiTest, OwnItemShowsAndStoresTheImageMode) {
    Load();
    TreeCall call(Plugin(), OEMCUIP_DOCPROP, {DriverItem(1, u"Graphic")}, &record);
    ASSERT_EQ(call.Build(), S_OK);
    // The plug-in's item comes after the driver's items.
    OPTITEM& own = call.items.back();
    EXPECT_EQ(own.cbSize, sizeof(OPTITEM));
    EXPECT_EQ(own.Level, 1);
    EXPECT_EQ(own.Flags, DWORD(OPTIF_CALLBACK));
    EXPECT_EQ(std::u16string(own.pName), u"24-bit RGB Image Mode");
    EXPECT_EQ(own.Sel, 1) << "image mode 0 shows option 1";
    ASSERT_NE(own.pOptType, nullptr);
    EXPECT_EQ(own.pOptType->Type, TVOT_COMBOBOX);
    ASSERT_EQ(own.pOptType->Count, 2);
    EXPECT_EQ(std::u16string(own.pOptType->pOptParam[0].pData), u"On");
    EXPECT_EQ(std::u16string(own.pOptType->pOptParam[1].pData), u"Off");
    EXPECT_EQ(own.pOptType->pOptParam[1].cbSize, sizeof(OPTPARAM));

    // Choosing "On", option 0, stores 1; choosing "Off" stores 0.
    own.Sel = 0;
    EXPECT_EQ(call.DriverCall(CPSUICB_REASON_APPLYNOW), CPSUICB_ACTION_NONE);
    EXPECT_EQ(+record.RgbImageMode, 1u);
    own.Sel = 1;
    call.DriverCall(CPSUICB_REASON_APPLYNOW);
    EXPECT_EQ(+record.RgbImageMode, 0u);
    // The page becoming active asks for the items to be refreshed; a selection change alone asks
    // nothing.
    EXPECT_EQ(call.DriverCall(CPSUICB_REASON_SETACTIVE), CPSUICB_ACTION_OPTIF_CHANGED);
    EXPECT_EQ(call.DriverCall(CPSUICB_REASON_SEL_CHANGED, &own), CPSUICB_ACTION_NONE);
}

TEST_F(CommonUiTest, OwnItemWithoutThePictureLibraryHasNoTexts) {
    // The item's texts come from QDIMAGES.DLL; without it the item is still built, with null
    // names.
    RemoveFromDriverFolder("QDIMAGES.DLL");
    Load();
    TreeCall call(Plugin(), OEMCUIP_DOCPROP, {}, &record);
    ASSERT_EQ(call.Build(), S_OK);
    // There are no driver items, so the only item is the plug-in's.
    ASSERT_EQ(call.items.size(), 1u);
    EXPECT_EQ(call.items[0].pName, nullptr);
    EXPECT_EQ(call.items[0].pOptType->pOptParam[0].pData, nullptr);
}

TEST_F(CommonUiTest, ApplyWithoutARecordChangesNothing) {
    Load();
    TreeCall call(Plugin(), OEMCUIP_DOCPROP, {}, nullptr);
    ASSERT_EQ(call.Build(), S_OK);
    // With no record to write into, apply still answers CPSUICB_ACTION_NONE.
    EXPECT_EQ(call.DriverCall(CPSUICB_REASON_APPLYNOW), CPSUICB_ACTION_NONE);
}

TEST_F(CommonUiTest, TreeCallbackMovesTheDialogsOkAndCancelAside) {
    Load();
    TreeCall call(Plugin(), OEMCUIP_DOCPROP, {}, &record);
    ASSERT_EQ(call.Build(), S_OK);
    // A dialog holding IDOK, IDCANCEL and a button with id 3, each 50 wide.
    HWND dialog = CreateWindowExW(0, u"Static", u"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr,
                                  nullptr, nullptr);
    for (int id : {IDOK, IDCANCEL, 3})
        CreateWindowExW(0, u"Button", u"", WS_CHILD | WS_VISIBLE, 10 * id, 10, 50, 20, dialog,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    CPSUICBPARAM callback = {};
    callback.cbSize = sizeof callback;
    callback.Reason = CPSUICB_REASON_OPTITEM_SETFOCUS;
    callback.hDlg = dialog;
    // Called as the driver calls the tree callback when an item gets focus.
    call.param.OEMCUIPCallback(&callback, &call.param);
    for (int id : {IDOK, IDCANCEL, 3}) {
        RECT rect;
        GetClientRect(GetDlgItem(dialog, id), &rect);
        // OK and Cancel end with zero width, and button 3 keeps its 50.
        EXPECT_EQ(rect.right, id == 3 ? 50 : 0) << id;
    }
    DestroyWindow(dialog);
}

TEST_F(CommonUiTest, OnlyThePagesApplyCallsReportTheSheetResult) {
    Load();
    TreeCall call(Plugin(), OEMCUIP_DOCPROP, {}, &record);
    ASSERT_EQ(call.Build(), S_OK);
    PageCallbackBlock pages = {reinterpret_cast<HANDLE>(0x20010),
                               nullptr,
                               nullptr,
                               RecordingSheetFunction,
                               nullptr,
                               nullptr};
    // The page's apply with sheet 0x20010 is recorded. The driver's apply given the same block is
    // not, and neither is the page's apply once the sheet handle changes.
    call.PageCall(CPSUICB_REASON_APPLYNOW, &pages);
    call.DriverCall(CPSUICB_REASON_APPLYNOW, nullptr, reinterpret_cast<ULONG_PTR>(&pages));
    pages.SheetHandle = reinterpret_cast<HANDLE>(0xFFFF);
    call.PageCall(CPSUICB_REASON_APPLYNOW, &pages);
    ASSERT_EQ(SheetCalls.size(), 1u);
    EXPECT_EQ(SheetCalls[0].sheet, reinterpret_cast<HANDLE>(0x20010));
    EXPECT_EQ(SheetCalls[0].function, UINT(CPSFUNC_SET_RESULT));
    EXPECT_EQ(SheetCalls[0].lParam1, 0);
    // One CPSFUNC_SET_RESULT call, with lParam1 0 and lParam2 1.
    EXPECT_EQ(SheetCalls[0].lParam2, 1);
}

TEST_F(CommonUiTest, PrinterTreeHidesTheInstallableOptionsTheConfigurePageShows) {
    Load();
    struct Row {
        OPTITEM item;
        bool hidden;
    };
    // Level-2 items with the installable option names are hidden. The same name at level 1 or 3,
    // an empty name, Paper and Duplex stay. Of the resource-named items, 407 at level 1 is hidden,
    // while 400 at level 2 and 408 at level 1 are not.
    const Row rows[] = {
        {DriverItem(2, u"Installed Memory (MB)"), true},
        {DriverItem(2, u"PrnModel"), true},
        {DriverItem(2, u"PaperSources: cabinet"), true},
        {DriverItem(2, u"Paper"), false},
        {DriverItem(2, u"Finisher"), true},
        {DriverItem(2, u"PunchUnit"), true},
        {DriverItem(2, u"PunchHole"), true},
        {DriverItem(2, u"MailBinKit"), true},
        {DriverItem(2, u"SaddleKit"), true},
        {DriverItem(2, u"Duplex Unit"), true},
        {DriverItem(2, u"Hard Disk"), true},
        {DriverItem(2, u"Duplex"), false},
        {DriverItem(3, u"PrnModel"), false},
        {DriverItem(1, u"PrnModel"), false},
        {DriverItem(2, u""), false},
        {DriverItem(2, ResourceName(400)), false},
        {DriverItem(1, ResourceName(407)), true},
        {DriverItem(1, ResourceName(408)), false},
    };
    std::vector<OPTITEM> items;
    std::set<size_t> expected;
    for (const Row& row : rows) {
        // Each hidden row's index is its position in the item list being built.
        if (row.hidden)
            expected.insert(items.size());
        items.push_back(row.item);
    }
    TreeCall call(Plugin(), OEMCUIP_PRNPROP, items, nullptr, driver->printer());
    ASSERT_EQ(call.Build(), S_OK);
    EXPECT_EQ(call.items.size(), items.size()) << "the plug-in adds no printer item";
    EXPECT_EQ(Hidden(call), expected);

    // Under Windows 98 the same tree hides nothing.
    qd::SetOsVersion(qd::Windows98());
    TreeCall older(Plugin(), OEMCUIP_PRNPROP, items, nullptr, driver->printer());
    ASSERT_EQ(older.Build(), S_OK);
    EXPECT_THAT(Hidden(older), IsEmpty()) << "before NT 4.0 nothing is hidden";
}

TEST_F(CommonUiTest, WatchedItemWritesPaperSourcesWhenItsSelectionChanges) {
    Load();
    TreeCall call(Plugin(), OEMCUIP_PRNPROP,
                  {DriverItem(2, u"Paper Source Unit"), DriverItem(3, u"Paper Source Unit"),
                   DriverItem(2, u"Paper Source")},
                  nullptr, driver->printer());
    ASSERT_EQ(call.Build(), S_OK);
    // Only the level-2 "Paper Source Unit" is watched: it gets DMPubID 101 and the callback flag.
    EXPECT_EQ(call.items[0].DMPubID, 101);
    EXPECT_TRUE(call.items[0].Flags & OPTIF_CALLBACK);
    EXPECT_EQ(call.items[1].DMPubID, 0) << "only Level-2 items";
    EXPECT_EQ(call.items[2].DMPubID, 0);
    // Its selection 2 is written as PaperSources, REG_DWORD 2, and the items are reinitialised.
    call.items[0].Sel = 2;
    EXPECT_EQ(call.DriverCall(CPSUICB_REASON_SEL_CHANGED, &call.items[0]),
              CPSUICB_ACTION_REINIT_ITEMS);
    DWORD type = 0;
    EXPECT_EQ(Value(u"PaperSources", &type), Dword(2));
    EXPECT_EQ(type, DWORD(REG_DWORD));
    // "Paper Source" is not watched, so changing it writes nothing and the value stays 2.
    call.items[2].Sel = 3;
    EXPECT_EQ(call.DriverCall(CPSUICB_REASON_SEL_CHANGED, &call.items[2]), CPSUICB_ACTION_NONE);
    EXPECT_EQ(Value(u"PaperSources"), Dword(2));
    EXPECT_EQ(call.DriverCall(CPSUICB_REASON_OPTITEM_SETFOCUS, &call.items[0]),
              CPSUICB_ACTION_NONE);
    // Focus on the watched item answers NONE under the default version, and OPTIF_CHANGED once NT
    // 4.0 is set.
    qd::SetOsVersion(qd::WindowsNT4());
    EXPECT_EQ(call.DriverCall(CPSUICB_REASON_OPTITEM_SETFOCUS, &call.items[0]),
              CPSUICB_ACTION_OPTIF_CHANGED);
}

TEST_F(CommonUiTest, PaperSourcesIsCreatedOnceFromTheDriversSetting) {
    // When no PaperSources value exists, Build writes one from the driver's RK240: REG_BINARY
    // holding 2.
    Load({{"PaperSources", "RK240"}});
    TreeCall first(Plugin(), OEMCUIP_PRNPROP, {}, nullptr, driver->printer());
    ASSERT_EQ(first.Build(), S_OK);
    DWORD type = 0;
    EXPECT_EQ(Value(u"PaperSources", &type), Dword(2));
    EXPECT_EQ(type, DWORD(REG_BINARY));
    driver.reset();
    // The driver's setting is now RK440, but the existing value 2 remains.
    Load({{"PaperSources", "RK440"}});
    TreeCall second(Plugin(), OEMCUIP_PRNPROP, {}, nullptr, driver->printer());
    ASSERT_EQ(second.Build(), S_OK);
    EXPECT_EQ(Value(u"PaperSources"), Dword(2)) << "an existing value stays";
}

// The driver's Finisher and PaperSources settings, and the DWORDs apply must write for them.
struct ApplyCase {
    const char* finisher;
    const char* paperSources;
    DWORD finisherValue;
    DWORD sourceClass;
};

TEST_F(CommonUiTest, PrinterApplyWritesTheDriversSettingsAndThePagesOptions) {
    // None gives 0 and the other finishers give 1. RK150 gives 1, RK450 gives 3, and lowercase
    // rk240 gives 0, though RK240 gives 2 in the test above.
    const ApplyCase cases[] = {
        {"None", "RK150", 0, 1},
        {"WX308", "RK450", 1, 3},
        {"Other", "rk240", 1, 0},
    };
    for (const ApplyCase& c : cases) {
        // Reloaded for each case so that its settings reach the driver.
        driver.reset();
        Load({{"Finisher", c.finisher}, {"PaperSources", c.paperSources}});
        TreeCall call(Plugin(), OEMCUIP_PRNPROP, {}, nullptr, driver->printer());
        ASSERT_EQ(call.Build(), S_OK);
        EXPECT_EQ(call.DriverCall(CPSUICB_REASON_APPLYNOW), CPSUICB_ACTION_NONE);
        DWORD type = 0;
        // LDCol is written as 1 in every case.
        EXPECT_EQ(Value(u"LDCol", &type), Dword(1));
        EXPECT_EQ(type, DWORD(REG_DWORD));
        EXPECT_EQ(Value(u"Finisher", &type), Dword(c.finisherValue)) << c.finisher;
        EXPECT_EQ(type, DWORD(REG_DWORD));
        EXPECT_EQ(Value(u"PaperSources", &type), Dword(c.sourceClass)) << c.paperSources;
        EXPECT_EQ(type, DWORD(REG_DWORD));
    }
    // Checked after the last case.
    EXPECT_FALSE(HasValue(u"AutoFitMsg")) << "the driver's own apply carries no page options";
    EXPECT_FALSE(HasValue(u"UseServerPaper"));
}

TEST_F(CommonUiTest, APrinterPagesApplyWritesItsSettingsPageValues) {
    Load();
    TreeCall call(Plugin(), OEMCUIP_PRNPROP, {}, nullptr, driver->printer());
    ASSERT_EQ(call.Build(), S_OK);
    // Built-in options, except DisplayConstMsg 0 and UseServerForm 1.
    DeviceOptions options = kBuiltInDeviceOptions;
    options.DisplayConstMsg = 0;
    options.UseServerForm = 1;
    UserInfoBlock user = {};
    PageCallbackBlock pages = {reinterpret_cast<HANDLE>(0x20010),
                               nullptr,
                               nullptr,
                               RecordingSheetFunction,
                               &options,
                               &user};
    // The page's apply writes AutoFitMsg from DisplayConstMsg and UseServerPaper from
    // UseServerForm, each as two bytes of REG_BINARY, and reports the sheet result once.
    call.PageCall(CPSUICB_REASON_APPLYNOW, &pages);
    DWORD type = 0;
    EXPECT_EQ(Value(u"AutoFitMsg", &type), (std::vector<BYTE>{0, 0}));
    EXPECT_EQ(type, DWORD(REG_BINARY));
    EXPECT_EQ(Value(u"UseServerPaper", &type), (std::vector<BYTE>{1, 0}));
    EXPECT_EQ(type, DWORD(REG_BINARY));
    EXPECT_EQ(SheetCalls.size(), 1u);
}

TEST_F(CommonUiTest, WithoutADriverInterfaceOnlyWhatNeedsNoneIsWritten) {
    Load({{"Finisher", "WX308"}});
    // A plug-in not given the driver's interface.
    IPrintOemUI* plugin = NewPlugin();
    {
        // Kept in a block so the call is destroyed before the values are checked and the plug-in
        // released.
        TreeCall call(plugin, OEMCUIP_PRNPROP, {}, nullptr, driver->printer());
        ASSERT_EQ(call.Build(), S_OK);
        // Build writes no PaperSources here.
        EXPECT_FALSE(HasValue(u"PaperSources"));
        call.DriverCall(CPSUICB_REASON_APPLYNOW);
    }
    // Apply still writes LDCol, but neither Finisher nor PaperSources, though the driver's
    // Finisher is WX308.
    EXPECT_EQ(Value(u"LDCol"), Dword(1));
    EXPECT_FALSE(HasValue(u"Finisher"));
    EXPECT_FALSE(HasValue(u"PaperSources"));
    plugin->Release();
}

TEST_F(CommonUiTest, OtherModesAreRefused) {
    Load();
    OEMCUIPPARAM param = {};
    // Mode 3 is neither OEMCUIP_DOCPROP nor OEMCUIP_PRNPROP, so the call answers E_FAIL with
    // ERROR_INVALID_PARAMETER.
    EXPECT_EQ(Plugin()->CommonUIProp(3, &param), E_FAIL);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

} // namespace
