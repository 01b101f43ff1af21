// The page context: every accessor over both kinds of page data, a printer page without its
// block, missing and foreign page data and the placeholder of a window without context; the
// repair of the default record; the permission test; the apply call back into the plug-in.
#include "page_fixture.h"

#include "pages/driver_callback.h"

#include <common/doc_settings_defaults.h>
#include <page_template_ids.h>

#include <qd/user_control.h>

namespace qdtest {
namespace {

// Distinct fake handles show whether a context answers with the sheet's printer or with the device
// page's printer.
const HANDLE kSheetPrinter = reinterpret_cast<HANDLE>(0x7100);
const HANDLE kPagePrinter = reinterpret_cast<HANDLE>(0x7200);

// What every accessor answers for one context.
struct Answers {
    // Holds every accessor's answer so that one comparison covers a whole context. Pointer fields
    // are right only when they point at the fixture's own members.
    uint8_t kind;
    DocSettings* settings;
    DEVMODEW* devmode;
    HANDLE printer;
    DWORD flags;
    BOOL canEdit;
    UiWorkArea* work;
    DocSettings* scratch;
    DocSettings* defaults;
    DeviceOptions* options;
    UserInfoBlock* user;
    BOOL hardDisk;
};

Answers AnswersOf(const PageContext* context) {
    return {PageContextKind(context),  GetDocSettings(context),     GetPublicDevMode(context),
            GetPrinterHandle(context), GetSheetFlags(context),      CanEditSettings(context),
            GetUiWorkArea(context),    GetScratchSettings(context), GetDefaultDocSettings(context),
            GetDeviceOptions(context), GetUserInfoBlock(context),   IsHardDiskInstalled(context)};
}

// SCOPED_TRACE tags each failure with the case name, because one test compares many contexts.
void ExpectAnswers(const Answers& got, const Answers& want, const char* name) {
    SCOPED_TRACE(name);
    EXPECT_EQ(got.kind, want.kind);
    EXPECT_EQ(got.settings, want.settings);
    EXPECT_EQ(got.devmode, want.devmode);
    EXPECT_EQ(got.printer, want.printer);
    EXPECT_EQ(got.flags, want.flags);
    EXPECT_EQ(got.canEdit, want.canEdit);
    EXPECT_EQ(got.work, want.work);
    EXPECT_EQ(got.scratch, want.scratch);
    EXPECT_EQ(got.defaults, want.defaults);
    EXPECT_EQ(got.options, want.options);
    EXPECT_EQ(got.user, want.user);
    EXPECT_EQ(got.hardDisk, want.hardDisk);
}

class PageContextTest : public PageTest {
protected:
    // The flags 0x100 and the hard-disk string are set so that they show up in the answers.
    // RecordingDriver returns "True" for HardDisk, and the expected hardDisk is TRUE.
    void SetUp() override {
        PageTest::SetUp();
        host.sheet.hPrinter = kSheetPrinter;
        host.sheet.dwFlags = 0x100;
        host.device.Printer = kPagePrinter;
        host.driver.hardDisk = "True";
    }
};

TEST_F(PageContextTest, AccessorsAnswerFromEitherKindOfPageData) {
    PageHost& h = host;
    Answers none = {0,       nullptr, nullptr, nullptr, 0,       TRUE,
                    nullptr, nullptr, nullptr, nullptr, nullptr, FALSE};

    // Document page data answers entirely from the block: the sheet's printer, the block's work
    // area and options, and no user block.
    ExpectAnswers(AnswersOf(h.DocumentContext()),
                  {0, &h.settings, &h.devmode, kSheetPrinter, 0x100, TRUE, &h.block.WorkArea,
                   &h.block.ScratchSettings, &h.block.DefaultSettings, &h.block.InstalledOptions,
                   nullptr, TRUE},
                  "document page");
    // Printer page data keep the block's settings but take their printer, work area, options and
    // user block from the device page data.
    ExpectAnswers(AnswersOf(h.PrinterContext()),
                  {1, &h.settings, &h.devmode, kPagePrinter, 0x100, TRUE, &h.device.WorkArea,
                   &h.block.ScratchSettings, &h.block.DefaultSettings, &h.device.InstalledOptions,
                   &h.device.UserInfo, TRUE},
                  "printer page: its own printer, options, user block and work area");

    // Without a block, only the device page's own members remain. Settings, devmode, flags,
    // scratch and defaults become null or zero, and hardDisk is FALSE.
    h.device.Block = nullptr;
    ExpectAnswers(AnswersOf(h.PrinterContext()),
                  {1, nullptr, nullptr, kPagePrinter, 0, TRUE, &h.device.WorkArea, nullptr, nullptr,
                   &h.device.InstalledOptions, &h.device.UserInfo, FALSE},
                  "printer page without its block");

    // A null context differs from the placeholder only in its printer handle: INVALID_HANDLE_VALUE
    // here, and null for the placeholder.
    Answers nullContext = none;
    nullContext.printer = INVALID_HANDLE_VALUE;
    ExpectAnswers(AnswersOf(nullptr), nullContext, "no context: the printer handle is -1");

    // Page data answers like none when its marker is not kPageDataHostMarker, when its kind is 2,
    // or when lParam is 0. canEdit stays TRUE in every one of these cases.
    h.block.HostMarker = 2;
    ExpectAnswers(AnswersOf(h.DocumentContext()), none, "a page data no plug-in marked");
    h.block.HostMarker = kPageDataHostMarker;
    h.block.Kind = 2;
    ExpectAnswers(AnswersOf(h.DocumentContext()), none, "a kind the pages do not know");
    h.page.lParam = 0;
    ExpectAnswers(AnswersOf(&h.page), none, "no page data");
}

// A window without a stored context gets a placeholder sized PROPSHEETPAGEW_V3_SIZE, while
// StoredPageContext still answers null.
TEST_F(PageContextTest, AWindowWithoutContextGetsTheZeroedPlaceholder) {
    HWND window = CreateDialogParamW(
        templates, MAKEINTRESOURCEW(IDD_VERSION), sheet,
        [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return 0; }, 0);
    PageContext* placeholder = PageContextFromWindow(window);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->dwSize, PROPSHEETPAGEW_V3_SIZE);
    ExpectAnswers(
        AnswersOf(placeholder),
        {0, nullptr, nullptr, nullptr, 0, TRUE, nullptr, nullptr, nullptr, nullptr, nullptr, FALSE},
        "placeholder: the printer handle is null too");
    EXPECT_EQ(StoredPageContext(window), nullptr);

    // What a handler may have scribbled on it is gone the next time.
    reinterpret_cast<BYTE*>(placeholder->lParam)[0] = kPageDataHostMarker;
    placeholder->dwFlags = 7;
    PageContext* again = PageContextFromWindow(window);
    EXPECT_EQ(again->dwFlags, 0u);
    EXPECT_EQ(GetDocSettings(again), nullptr);

    // Once a context is stored, the window answers with that context instead of the placeholder.
    StorePageContext(window, reinterpret_cast<LPARAM>(host.DocumentContext()));
    EXPECT_EQ(PageContextFromWindow(window), &host.page);
}

// A zeroed default record is rebuilt to portrait defaults, so BindingCorner 7 becomes 0. A record
// that already carries the signature is left with BindingCorner 5 and FontDownload 1.
TEST_F(PageContextTest, TheDefaultRecordIsRebuiltOnlyWhenItHoldsNoRecord) {
    host.block.DefaultSettings = DocSettings{};
    host.block.DefaultSettings.BindingCorner = 7;
    DocSettings* defaults = GetDefaultDocSettings(host.DocumentContext());
    ASSERT_EQ(defaults, &host.block.DefaultSettings);
    EXPECT_EQ(std::string(defaults->Signature, 4), "SPLX");
    EXPECT_EQ(uint32_t{defaults->Size}, kDocSettingsSize);
    EXPECT_EQ(defaults->Orientation, kOrientationPortrait);
    EXPECT_EQ(defaults->BindingCorner, 0) << "portrait defaults bind at corner 0";
    EXPECT_EQ(defaults->FontDownload, 0);

    host.block.DefaultSettings.BindingCorner = 5;
    host.block.DefaultSettings.FontDownload = 1;
    DocSettings* kept = GetDefaultDocSettings(host.DocumentContext());
    EXPECT_EQ(kept->BindingCorner, 5) << "a record already there stays as it is";
    EXPECT_EQ(kept->FontDownload, 1);
}

// Both page kinds read the sheet's dwFlags, so each flag value gives the same answer for a
// document page and for a printer page.
TEST_F(PageContextTest, SettingsMayNotBeEditedWithEitherFlag) {
    for (auto [flags, editable] :
         {std::pair<DWORD, BOOL>{0, TRUE}, {DM_NOPERMISSION, FALSE}, {0x01, FALSE}, {0x02, TRUE}}) {
        host.sheet.dwFlags = flags;
        EXPECT_EQ(CanEditSettings(host.DocumentContext()), editable) << flags;
        EXPECT_EQ(CanEditSettings(host.PrinterContext()), editable) << flags;
    }
}

// Each apply passes a callback with only Reason and UserData set, and the sheet members come from
// host.block. The document page passes null options and user info, while the printer page passes
// the device's.
TEST_F(PageContextTest, AnApplyPassesTheSixPointersOfItsKind) {
    NotifyDriverCallback(host.DocumentContext(), CPSUICB_REASON_APPLYNOW);
    NotifyDriverCallback(host.PrinterContext(), CPSUICB_REASON_APPLYNOW);
    ASSERT_EQ(host.applies.size(), 2u);
    HANDLE sheetHandle = host.block.SheetHandle; // read out of the packed block
    PFNCOMPROPSHEET sheetFunction = host.block.SheetFunction;
    for (const ApplyRecord& apply : host.applies) {
        EXPECT_EQ(apply.callback.cbSize, 0) << "only the reason and the block are set";
        EXPECT_EQ(apply.callback.hDlg, nullptr);
        EXPECT_EQ(apply.callback.Reason, CPSUICB_REASON_APPLYNOW);
        EXPECT_EQ(apply.pages.SheetHandle, sheetHandle);
        EXPECT_EQ(apply.pages.Reserved, nullptr);
        EXPECT_EQ(apply.pages.SheetParam, &host.sheet);
        EXPECT_EQ(apply.pages.SheetFunction, sheetFunction);
    }
    EXPECT_EQ(host.applies[0].pages.InstalledOptions, nullptr);
    EXPECT_EQ(host.applies[0].pages.UserInfo, nullptr);
    EXPECT_EQ(host.applies[1].pages.InstalledOptions, &host.device.InstalledOptions);
    EXPECT_EQ(host.applies[1].pages.UserInfo, &host.device.UserInfo);

    // No call is made for a printer page without a block, a null context, device page data with a
    // wrong marker, or a host without OEMCUIPCallback, so the count stays at 2.
    host.device.Block = nullptr;
    NotifyDriverCallback(host.PrinterContext(), CPSUICB_REASON_APPLYNOW);
    NotifyDriverCallback(nullptr, CPSUICB_REASON_APPLYNOW);
    host.device.Block = &host.block;
    host.device.HostMarker = 0;
    NotifyDriverCallback(host.PrinterContext(), CPSUICB_REASON_APPLYNOW);
    host.common.OEMCUIPCallback = nullptr;
    NotifyDriverCallback(host.DocumentContext(), CPSUICB_REASON_APPLYNOW);
    EXPECT_EQ(host.applies.size(), 2u) << "nobody to call";
}

} // namespace
} // namespace qdtest
