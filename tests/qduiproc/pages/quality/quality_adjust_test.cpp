// The quality adjustment dialog as the Quality page opens it: each form edits only its own
// bytes, grayscale takes colorimetric matching away, Cancel puts the record back, Default
// resets every byte, a refused choice is put back, and Help.
#include "page_fixture.h"

#include "pages/page_procedures.h"
#include "pages/quality/quality_bytes.h"

#include <common/doc_settings_defaults.h>
#include <common/picture_library_ids.h>
#include <common/quality_dialog_ids.h>
#include <page_control_ids.h>
#include <page_template_ids.h>
#include <qd/user_control.h>

#include <gmock/gmock.h>

#include <functional>

namespace qdtest {
namespace {

constexpr uint8_t kOther = 1; // an option every adjustment list offers, no default

// Opens the simple or the detailed adjustment dialog depending on QualityAdjustMode, and finds
// list entries by their item data, which is the byte value stored in the record, not by position.
class QualityAdjustTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        // Every test starts from the default record, so the adjustment bytes hold their defaults
        // unless a test overwrites them.
        InitDocSettingsDefaults(&host.settings);
    }

    // Opens the Quality page, clicks its Setting button and plays the person in the dialog
    // of the record's form; answers the page.
    HWND RunDialog(const std::function<void(HWND)>& person) {
        HWND page = OpenPage(IDD_QUALITY, Prc_DocQualityProc);
        Notify(page, PSN_SETACTIVE);
        // Mode 1 opens the detailed form and any other value opens the simple one. The handler
        // must expect the same template the page opens, or opened stays false.
        int form = host.settings.QualityAdjustMode == 1 ? IDD_QDIMG_QUALITY_DETAILED
                                                        : IDD_QDIMG_QUALITY_SIMPLE;
        bool opened = false;
        qd::OnModalDialog(form, [&](HWND dialog) {
            opened = true;
            person(dialog);
        });
        qd::Click(Control(page, IDC_ADJUST_SETTING));
        EXPECT_TRUE(opened);
        EXPECT_TRUE(qd::ModalFailures().empty());
        return page;
    }

    // Returns the selected entry's item data, or -1 when nothing is selected, because CB_GETCURSEL
    // then gives the negative CB_ERR.
    static int32_t SelectedId(HWND dialog, int combo) {
        HWND list = GetDlgItem(dialog, combo);
        auto index = SendMessageW(list, CB_GETCURSEL, 0, 0);
        return index < 0 ? -1 : static_cast<int32_t>(SendMessageW(list, CB_GETITEMDATA, index, 0));
    }

    // Chooses the list's item that carries the id.
    static void Choose(HWND dialog, int combo, int32_t id) {
        HWND list = GetDlgItem(dialog, combo);
        auto count = SendMessageW(list, CB_GETCOUNT, 0, 0);
        for (int i = 0; i < count; ++i)
            if (SendMessageW(list, CB_GETITEMDATA, i, 0) == id) {
                qd::ChooseItem(list, i);
                return;
            }
        ADD_FAILURE() << "no item " << id << " in " << combo;
    }
};

// The simple form (mode 0) owns bytes 0, 3, 6 and 9, and the detailed form (mode 1) owns bytes 1,
// 2, 4, 5, 7, 8, 10, 11 and 12. After kOther is chosen in one list, only that byte may differ from
// the snapshot.
TEST_F(QualityAdjustTest, EachFormWritesOnlyItsOwnBytesOnOk) {
    struct Case {
        uint8_t mode;
        int combo;
        size_t entry; // the byte the list stands for in that form
    };
    const Case cases[] = {
        {0, IDC_QA_COLOR_MATCH, 0},      {0, IDC_QA_PURE_BLACK, 3},
        {0, IDC_QA_SCREEN, 6},           {0, IDC_QA_SMOOTHING, 9},
        {1, IDC_QA_COLOR_MATCH, 1},      {1, IDC_QA_TEXT_COLOR_MATCH, 2},
        {1, IDC_QA_PURE_BLACK, 4},       {1, IDC_QA_TEXT_PURE_BLACK, 5},
        {1, IDC_QA_SCREEN, 7},           {1, IDC_QA_TEXT_SCREEN, 8},
        {1, IDC_QA_SMOOTHING, 10},       {1, IDC_QA_GRAPHICS_COLOR, 11},
        {1, IDC_QA_GRAPHICS_SCREEN, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int{c.mode} << " " << c.combo);
        // The record is reset in each case so that a byte changed by an earlier case does not
        // reach the comparison.
        InitDocSettingsDefaults(&host.settings);
        host.settings.QualityAdjustMode = c.mode;
        DocSettings before = host.settings;
        HWND page = RunDialog([&](HWND dialog) {
            // The list must first show the record's own byte, which proves it reads the right
            // entry before it writes one.
            EXPECT_EQ(SelectedId(dialog, c.combo), QualityAdjustByte(before, c.entry));
            Choose(dialog, c.combo, kOther);
            qd::Click(GetDlgItem(dialog, IDOK));
        });
        for (size_t i = 0; i < kQualityAdjustBytes; ++i)
            EXPECT_EQ(QualityAdjustByte(host.settings, i),
                      i == c.entry ? kOther : QualityAdjustByte(before, i))
                << i;
        EXPECT_EQ(ChangeCount(page), 1);
        DestroyWindow(page);
    }
}

// With SelectColor 1, opening the dialog turns a ColorMatch_Text of 2 into 10 in the record
// straight away, and both colour-match lists shrink to three entries. Cancel then restores both 2s
// and keeps Screen_Photo at 10, despite the kOther choice.
TEST_F(QualityAdjustTest, GrayscaleOffersNoColorimetricMatchingAndCancelPutsItBack) {
    host.settings.SelectColor = 1;
    host.settings.ColorMatch_Text = 2;
    host.settings.ColorMatch_Photo = 2;
    HWND page = RunDialog([&](HWND dialog) {
        EXPECT_EQ(host.settings.ColorMatch_Text, 10) << "automatic matching is stored";
        EXPECT_EQ(SelectedId(dialog, IDC_QA_TEXT_COLOR_MATCH), 10);
        for (int combo : {IDC_QA_TEXT_COLOR_MATCH, IDC_QA_COLOR_MATCH})
            EXPECT_EQ(SendDlgItemMessageW(dialog, combo, CB_GETCOUNT, 0, 0), 3) << combo;
        for (int control : {IDC_QA_TEXT_PURE_BLACK, IDC_QA_PURE_BLACK_LABEL})
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, control))) << control;
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_QA_SCREEN)));
        Choose(dialog, IDC_QA_SCREEN, kOther);
        qd::Click(GetDlgItem(dialog, IDCANCEL));
    });
    EXPECT_EQ(host.settings.ColorMatch_Text, 2);
    EXPECT_EQ(host.settings.ColorMatch_Photo, 2);
    EXPECT_EQ(host.settings.Screen_Photo, 10);
    EXPECT_EQ(ChangeCount(page), 0) << "Cancel leaves the sheet unchanged";
}

// All bytes of both forms hold kOther while the simple form is open. Default must still reset the
// detailed form's bytes as well, and must leave the mode unchanged.
TEST_F(QualityAdjustTest, DefaultResetsTheBytesOfBothForms) {
    host.settings.QualityAdjustMode = 0;
    for (size_t i = 0; i < kQualityAdjustBytes; ++i)
        QualityAdjustByte(host.settings, i) = kOther;
    DocSettings defaults{};
    InitDocSettingsDefaults(&defaults);
    RunDialog([&](HWND dialog) {
        qd::Click(GetDlgItem(dialog, IDC_QA_DEFAULT));
        // Checked before OK, so the lists themselves must show the defaults and not only the
        // record.
        EXPECT_EQ(SelectedId(dialog, IDC_QA_SMOOTHING), defaults.Smoothing_Simple);
        qd::Click(GetDlgItem(dialog, IDOK));
    });
    for (size_t i = 0; i < kQualityAdjustBytes; ++i)
        EXPECT_EQ(QualityAdjustByte(host.settings, i), QualityAdjustByte(defaults, i)) << i;
    EXPECT_EQ(host.settings.QualityAdjustMode, 0);
}

// The rule refuses ColorMatch_Vivid while Collate is on. Choosing the entry whose item data is 0
// runs into it: one message box appears, and both the record and the list keep 10.
TEST_F(QualityAdjustTest, ARefusedChoiceIsPutBack) {
    UseRules(
        R"([{"kind": "conflict", "target": {"feature": "ColorMatch", "option": "ColorMatch_Vivid"},
                  "when": "Collate == CollateON", "actions": [{"conflict": 2}]}])");
    host.settings.Collate = 1;
    RunDialog([&](HWND dialog) {
        Choose(dialog, IDC_QA_TEXT_COLOR_MATCH, 0);
        EXPECT_EQ(qd::MessageBoxesShown().size(), 1u);
        EXPECT_EQ(host.settings.ColorMatch_Text, 10);
        EXPECT_EQ(SelectedId(dialog, IDC_QA_TEXT_COLOR_MATCH), 10);
        qd::Click(GetDlgItem(dialog, IDOK));
    });
    EXPECT_EQ(host.settings.ColorMatch_Text, 10);
}

// The Help button sends one HELP_CONTEXT request, and context help on a control sends HELP_WM_HELP
// with the dialog's id pairs; the two are recorded in that order.
TEST_F(QualityAdjustTest, HelpShowsTheDialogsTopics) {
    RunDialog([&](HWND dialog) {
        qd::Click(GetDlgItem(dialog, IDHELP));
        qd::RequestHelp(GetDlgItem(dialog, IDC_QA_GRAPHICS_SCREEN));
        qd::Click(GetDlgItem(dialog, IDCANCEL));
    });
    std::vector<qd::HelpRequest> requests = qd::HelpRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].command, UINT(HELP_CONTEXT));
    EXPECT_EQ(requests[0].data, 6200u);
    EXPECT_EQ(requests[1].command, UINT(HELP_WM_HELP));
    EXPECT_THAT(requests[1].pairs, testing::Contains(std::pair<DWORD, DWORD>{2867, 6360}));
}

} // namespace
} // namespace qdtest
