// The printer sheet that QDUIPLUG builds under the host's driver, with the Configure and
// Settings pages of QDUIPROC: what a person chooses there reaches the printer's data and the
// driver's installable options when the sheet ends with OK.
#include "sheet_fixture.h"

#include <page_control_ids.h>
#include <page_template_ids.h>
#include <qd/user_control.h>

namespace qdtest {
namespace {

class PrinterSheetTest : public PageSheetTest {};

TEST_F(PrinterSheetTest, TheSettingsPageSwitchesReachThePrinterData) {
    bool seen = false;
    BYTE constraintMessages = 0;
    RunPrinterSheet([&](SheetSession& session) {
        HWND page = session.Page(IDD_SETTINGS);
        ASSERT_NE(page, nullptr);
        seen = true;
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(page, IDC_CONSTRAINT_MESSAGE)));
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(page, IDC_SERVER_FORMS)));
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, IDC_ENHANCED_SECURITY)));
        constraintMessages = IsDlgButtonChecked(page, IDC_CONSTRAINT_MESSAGE) == BST_CHECKED;
        EXPECT_EQ(constraintMessages, SheetSession::Options(page)->DisplayConstMsg);
        EXPECT_FALSE(IsDlgButtonChecked(page, IDC_SERVER_FORMS));
        qd::Click(GetDlgItem(page, IDC_SERVER_FORMS));
        qd::Click(GetDlgItem(page, IDC_CONSTRAINT_MESSAGE));
        session.Ok();
    });
    EXPECT_TRUE(seen);
    EXPECT_TRUE(qd::ModalFailures().empty());
    EXPECT_EQ(Value(u"UseServerPaper"), (std::vector<BYTE>{1, 0}));
    EXPECT_EQ(Value(u"AutoFitMsg"), (std::vector<BYTE>{BYTE(!constraintMessages), 0}));
}

TEST_F(PrinterSheetTest, TheConfigurePageListsTheInstalledOptionsAndKeepsAChoice) {
    RunPrinterSheet([&](SheetSession& session) {
        HWND page = session.Page(IDD_CONFIGURE);
        ASSERT_NE(page, nullptr);
        HWND lines = GetDlgItem(page, IDC_DEVICE_OPTION_LIST);
        EXPECT_EQ(SendMessageW(lines, LB_GETCOUNT, 0, 0), 9);
        qd::ChooseItem(lines, 2);
        HWND values = GetDlgItem(page, IDC_OPTION_SETTING);
        ASSERT_EQ(SendMessageW(values, CB_GETCOUNT, 0, 0), 2);
        qd::ChooseItem(values, 1);
        EXPECT_EQ(SheetSession::Options(page)->OpHDD, 1);
        session.Ok();
    });
    EXPECT_TRUE(qd::ModalFailures().empty());
}

} // namespace
} // namespace qdtest
