// The Quality page: the exposure list, the colour and adjustment radios and the hidden glossy
// box follow the record; an exposure change starts from the default adjustment; a refused
// radio click is put back but still heard; Default; the exposure icons; no permission.
#include "page_fixture.h"

#include "pages/page_procedures.h"
#include "pages/quality/quality_bytes.h"
#include "settings/option_tables.h"

#include <common/doc_settings_defaults.h>
#include <page_control_ids.h>
#include <page_template_ids.h>
#include <qd/gdi_control.h>
#include <qd/user_control.h>

#include <gmock/gmock.h>

namespace qdtest {
namespace {

// Every test starts from the default record and opens the page through PSN_SETACTIVE, so the
// controls show the record before any check.
class QualityPageTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        InitDocSettingsDefaults(&host.settings);
    }

    HWND OpenQuality() {
        HWND page = OpenPage(IDD_QUALITY, Prc_DocQualityProc);
        Notify(page, PSN_SETACTIVE);
        return page;
    }

    // Returns the list position, not the item data, and CB_ERR when nothing is selected.
    static LRESULT Selection(HWND page, int control) {
        return SendDlgItemMessageW(page, control, CB_GETCURSEL, 0, 0);
    }

    static bool Checked(HWND page, int control) {
        return IsDlgButtonChecked(page, control) == BST_CHECKED;
    }

    // A simple adjustment, nothing of it at the default values.
    void AdjustEveryByte() {
        host.settings.QualityAdjustMode = 0;
        for (size_t i = 0; i < kQualityAdjustBytes; ++i)
            QualityAdjustByte(host.settings, i) = 1;
    }
};

std::u16string ItemText(HWND list, int index) {
    WCHAR text[64] = {};
    SendMessageW(list, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
    return text;
}

// Exposures 1 to 5 sit at positions 0 to 4 as item data, so Exposure 3 selects position 2 (DTP),
// and position 4 is written back as 5. The hidden glossy box is still read and written.
TEST_F(QualityPageTest, ActivationShowsTheRecordAndLeavingWritesTheControlsBack) {
    host.settings.Exposure = 3;
    host.settings.SelectColor = 1;
    host.settings.QualityAdjustMode = 1;
    host.settings.GlossyMode = 1;
    HWND page = OpenQuality();
    HWND list = Control(page, IDC_EXPOSURE);
    ASSERT_EQ(SendMessageW(list, CB_GETCOUNT, 0, 0), 5);
    const std::u16string names[] = {u"Document", u"Photo", u"DTP", u"Web", u"CAD"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ItemText(list, i), names[i]);
        EXPECT_EQ(SendMessageW(list, CB_GETITEMDATA, i, 0), i + 1);
    }
    EXPECT_EQ(Selection(page, IDC_EXPOSURE), 2);
    EXPECT_TRUE(Checked(page, IDC_GRAYSCALE));
    EXPECT_FALSE(Checked(page, IDC_COLOR));
    EXPECT_TRUE(Checked(page, IDC_ADJUST_DETAILED));
    EXPECT_TRUE(Checked(page, IDC_GLOSSY)) << "the hidden box still follows the record";
    EXPECT_FALSE(IsWindowVisible(Control(page, IDC_GLOSSY)));
    EXPECT_FALSE(IsWindowVisible(Control(page, IDC_GLOSSY_MARK)));

    // The controls are set directly rather than clicked, so no change handler runs and only the
    // write-back on PSN_KILLACTIVE can update the record.
    SendDlgItemMessageW(page, IDC_EXPOSURE, CB_SETCURSEL, 4, 0);
    CheckRadioButton(page, IDC_COLOR, IDC_GRAYSCALE, IDC_COLOR);
    CheckRadioButton(page, IDC_ADJUST_SIMPLE, IDC_ADJUST_DETAILED, IDC_ADJUST_SIMPLE);
    CheckDlgButton(page, IDC_GLOSSY, BST_UNCHECKED);
    EXPECT_EQ(Notify(page, PSN_KILLACTIVE), 0);
    EXPECT_EQ(host.settings.Exposure, 5);
    EXPECT_EQ(host.settings.SelectColor, 0);
    EXPECT_EQ(host.settings.QualityAdjustMode, 0);
    EXPECT_EQ(host.settings.GlossyMode, 0);
    EXPECT_EQ(ChangeCount(page), 0) << "leaving the page reports nothing";
}

// 9 matches no item data, so nothing is selected, and leaving the page keeps 9 rather than writing
// anything back.
TEST_F(QualityPageTest, AnExposureNoRowCarriesSelectsNothingAndIsKept) {
    host.settings.Exposure = 9;
    HWND page = OpenQuality();
    EXPECT_EQ(Selection(page, IDC_EXPOSURE), CB_ERR);
    EXPECT_EQ(Notify(page, PSN_KILLACTIVE), 0);
    EXPECT_EQ(host.settings.Exposure, 9);
}

// Choosing position 0, the exposure already in the record, keeps the bytes and reports nothing.
// Position 1 (Exposure 2) replaces the mode and every byte with the defaults, and the detailed
// radio follows.
TEST_F(QualityPageTest, AnotherExposureStartsFromTheDefaultAdjustment) {
    AdjustEveryByte();
    DocSettings defaults{};
    InitDocSettingsDefaults(&defaults);
    HWND page = OpenQuality();

    ASSERT_TRUE(qd::ChooseItem(Control(page, IDC_EXPOSURE), 0)); // the same mode again
    EXPECT_EQ(host.settings.QualityAdjustMode, 0);
    EXPECT_EQ(QualityAdjustByte(host.settings, 0), 1);
    EXPECT_EQ(ChangeCount(page), 0);

    ASSERT_TRUE(qd::ChooseItem(Control(page, IDC_EXPOSURE), 1));
    EXPECT_EQ(host.settings.Exposure, 2);
    EXPECT_EQ(host.settings.QualityAdjustMode, defaults.QualityAdjustMode);
    for (size_t i = 0; i < kQualityAdjustBytes; ++i)
        EXPECT_EQ(QualityAdjustByte(host.settings, i), QualityAdjustByte(defaults, i)) << i;
    EXPECT_TRUE(Checked(page, IDC_ADJUST_DETAILED));
    EXPECT_EQ(ChangeCount(page), 1);
}

// Each stored click counts as one change. Once Collate is on and the page is activated again, the
// rule refuses Grayscale: a message box appears, the radios and the record go back to colour, and
// the count still rises to 4.
TEST_F(QualityPageTest, RadioClicksAreStoredAndARefusedOneIsPutBackButStillHeard) {
    UseRules(R"([{"kind": "conflict", "target": {"feature": "SelectColor", "option": "Grayscale"},
                  "when": "Collate == CollateON", "actions": [{"conflict": 2}]}])");
    host.settings.Collate = 0;
    HWND page = OpenQuality();
    ASSERT_TRUE(qd::Click(Control(page, IDC_ADJUST_SIMPLE)));
    EXPECT_EQ(host.settings.QualityAdjustMode, 0);
    ASSERT_TRUE(qd::Click(Control(page, IDC_GRAYSCALE)));
    EXPECT_EQ(host.settings.SelectColor, 1);
    EXPECT_EQ(ChangeCount(page), 2);
    ASSERT_TRUE(qd::Click(Control(page, IDC_COLOR)));
    EXPECT_EQ(ChangeCount(page), 3);

    host.settings.Collate = 1; // on the Basics page, then back here
    Notify(page, PSN_SETACTIVE);
    ASSERT_TRUE(qd::Click(Control(page, IDC_GRAYSCALE)));
    EXPECT_EQ(qd::MessageBoxesShown().size(), 1u) << "the conflict is reported";
    EXPECT_EQ(host.settings.SelectColor, 0);
    EXPECT_TRUE(Checked(page, IDC_COLOR));
    EXPECT_FALSE(Checked(page, IDC_GRAYSCALE));
    EXPECT_EQ(ChangeCount(page), 4) << "the click is heard although it was put back";
}

// Default restores exposure, colour, adjustment mode and glossy, but leaves every adjustment byte
// at 1. A second press finds nothing different and reports no further change.
TEST_F(QualityPageTest, DefaultResetsThePageButNotTheAdjustmentBytes) {
    host.settings.Exposure = 4;
    host.settings.SelectColor = 1;
    host.settings.GlossyMode = 1;
    AdjustEveryByte();
    HWND page = OpenQuality();
    ASSERT_TRUE(qd::Click(Control(page, IDC_DEFAULT)));
    EXPECT_EQ(host.settings.Exposure, 1);
    EXPECT_EQ(host.settings.SelectColor, 0);
    EXPECT_EQ(host.settings.QualityAdjustMode, 1);
    EXPECT_EQ(host.settings.GlossyMode, 0);
    for (size_t i = 0; i < kQualityAdjustBytes; ++i)
        EXPECT_EQ(QualityAdjustByte(host.settings, i), 1) << i;
    EXPECT_EQ(Selection(page, IDC_EXPOSURE), 0);
    EXPECT_TRUE(Checked(page, IDC_COLOR));
    EXPECT_TRUE(Checked(page, IDC_ADJUST_DETAILED));
    EXPECT_FALSE(Checked(page, IDC_GLOSSY));
    EXPECT_EQ(ChangeCount(page), 1);
    // Focus must end on Default, both here and after it was moved to the list, so the button keeps
    // focus after it resets the controls.
    EXPECT_EQ(GetFocus(), Control(page, IDC_DEFAULT));

    SetFocus(Control(page, IDC_EXPOSURE));
    ASSERT_TRUE(qd::Click(Control(page, IDC_DEFAULT)));
    EXPECT_EQ(ChangeCount(page), 1) << "nothing left to copy";
    EXPECT_EQ(GetFocus(), Control(page, IDC_DEFAULT));
}

// The bitmaps the exposure list's selected item was drawn from.
std::vector<WORD> ExposureBitmapsDrawn() {
    // Keeps, in drawing order, only the records whose source id lies in the range the exposure
    // cases use, so other drawing on the list is ignored.
    std::vector<WORD> ids;
    for (const qd::DrawRecord& record : qd::DrawJournal())
        if (record.sourceId >= 521 && record.sourceId <= 535)
            ids.push_back(record.sourceId);
    return ids;
}

// Grayscale changes the image but not always the mask: {5, 0} draws 535 then 533, and {5, 1} draws
// 535 then 534.
TEST_F(QualityPageTest, TheExposureIconIsGreyWhilePrintingInGrayscale) {
    struct Case {
        uint8_t exposure;
        uint8_t selectColor;
        std::vector<WORD> bitmaps; // mask, then image
    };
    const Case cases[] = {
        {1, 0, {523, 521}}, {2, 1, {526, 525}}, {5, 0, {535, 533}}, {5, 1, {535, 534}}};
    for (const Case& c : cases) {
        host.settings.Exposure = c.exposure;
        host.settings.SelectColor = c.selectColor;
        HWND page = OpenQuality();
        // The journal is cleared after opening, so only the list's own painting is compared.
        qd::ClearDrawJournal();
        qd::Paint(Control(page, IDC_EXPOSURE));
        EXPECT_EQ(ExposureBitmapsDrawn(), c.bitmaps) << int{c.exposure} << int{c.selectColor};
        DestroyWindow(page);
    }
}

// With DM_NOPERMISSION in the sheet flags, each of the eight listed controls, the three buttons
// included, stays disabled.
TEST_F(QualityPageTest, WithoutPermissionTheChoicesStayDisabled) {
    host.sheet.dwFlags = DM_NOPERMISSION;
    HWND page = OpenQuality();
    for (int control : {IDC_EXPOSURE, IDC_COLOR, IDC_GRAYSCALE, IDC_ADJUST_SIMPLE,
                        IDC_ADJUST_DETAILED, IDC_ADJUST_SETTING, IDC_FONT_SETTING, IDC_DEFAULT})
        EXPECT_FALSE(IsWindowEnabled(Control(page, control))) << control;
}

} // namespace
} // namespace qdtest
