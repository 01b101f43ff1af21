// The Settings page: its two boxes show and store the printer-wide switches of the page's
// installed options, the enhanced-security box stays hidden, and a user without the right
// to change them sees them fixed.
#include "printer_page_fixture.h"

#include "pages/page_procedures.h"

#include <page_control_ids.h>
#include <page_template_ids.h>
#include <qd/user_control.h>

namespace qdtest {
namespace {

// Opens the Settings page with Prc_PrnSettingsProc. Checked is true only for BST_CHECKED.
class SettingsPageTest : public PrinterPageTest {
protected:
    HWND Open() { return OpenPrinterPage(IDD_SETTINGS, Prc_PrnSettingsProc); }
    static bool Checked(HWND page, int box) { return IsDlgButtonChecked(page, box) == BST_CHECKED; }
};

TEST_F(SettingsPageTest, TheTwoBoxesShowAndStoreTheSwitches) {
    Options().DisplayConstMsg = 1;
    Options().UseServerForm = 0;
    HWND page = Open();
    EXPECT_TRUE(Checked(page, IDC_CONSTRAINT_MESSAGE));
    EXPECT_FALSE(Checked(page, IDC_SERVER_FORMS));
    EXPECT_TRUE(IsWindowVisible(Control(page, IDC_CONSTRAINT_MESSAGE)));
    EXPECT_TRUE(IsWindowVisible(Control(page, IDC_SERVER_FORMS)));
    EXPECT_FALSE(IsWindowVisible(Control(page, IDC_ENHANCED_SECURITY)));

    // Each click flips its switch in the installed options at once and counts one change, so after
    // two clicks the count is 2.
    qd::Click(Control(page, IDC_SERVER_FORMS));
    EXPECT_EQ(Options().UseServerForm, 1);
    EXPECT_EQ(ChangeCount(page), 1);
    qd::Click(Control(page, IDC_CONSTRAINT_MESSAGE));
    EXPECT_EQ(Options().DisplayConstMsg, 0);
    EXPECT_EQ(ChangeCount(page), 2);

    // Apply hands the host pointers to the device's own installed options and user info.
    Notify(page, PSN_APPLY);
    ASSERT_EQ(host.applies.size(), 1u);
    EXPECT_EQ(host.applies[0].pages.InstalledOptions, &host.device.InstalledOptions);
    EXPECT_EQ(host.applies[0].pages.UserInfo, &host.device.UserInfo);
}

TEST_F(SettingsPageTest, LeavingStoresTheBoxesEvenWithoutAClick) {
    host.device.UserInfo.SuppressSecrets = 1;
    HWND page = Open();
    // CheckDlgButton sends no click, so no change is counted. PSN_KILLACTIVE still copies both
    // boxes into the options and returns 0 so the page may be left, while the hidden box's
    // SuppressSecrets stays 1.
    CheckDlgButton(page, IDC_SERVER_FORMS, BST_CHECKED);
    CheckDlgButton(page, IDC_CONSTRAINT_MESSAGE, BST_UNCHECKED);
    EXPECT_EQ(Notify(page, PSN_KILLACTIVE), 0);
    EXPECT_EQ(Options().UseServerForm, 1);
    EXPECT_EQ(Options().DisplayConstMsg, 0);
    EXPECT_EQ(host.device.UserInfo.SuppressSecrets, 1) << "the hidden box keeps its setting";
    EXPECT_EQ(ChangeCount(page), 0);
}

TEST_F(SettingsPageTest, WithoutTheRightToChangeThemTheBoxesShowTheirStatesDisabled) {
    // With sheet flags 0x01, the boxes come up disabled but still show the stored states. A click
    // on a disabled box reports failure and leaves UseServerForm at 1.
    host.sheet.dwFlags = 0x01;
    Options().UseServerForm = 1;
    HWND page = Open();
    EXPECT_FALSE(IsWindowEnabled(Control(page, IDC_SERVER_FORMS)));
    EXPECT_FALSE(IsWindowEnabled(Control(page, IDC_CONSTRAINT_MESSAGE)));
    EXPECT_TRUE(Checked(page, IDC_SERVER_FORMS));
    EXPECT_FALSE(qd::Click(Control(page, IDC_SERVER_FORMS)));
    EXPECT_EQ(Options().UseServerForm, 1);
}

} // namespace
} // namespace qdtest
