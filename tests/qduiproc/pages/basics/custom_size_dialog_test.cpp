// The custom paper size dialog on the sheet's record: the ranges in each unit, the unit
// switch and its rounding, fields corrected on leaving, the long-paper width, the spins,
// Default, and Cancel putting the whole record back.
#include "basics_fixture.h"

#include "pages/basics/basics_dialogs.h"

#include <common/doc_settings_defaults.h>

#include <common/basics_dialog_ids.h>
#include <common/picture_library_ids.h>
#include <qd/user_control.h>

#include <gmock/gmock.h>

#include <functional>

namespace qdtest {
namespace {

// Runs the custom size dialog directly on the fixture's record, with a modal hook acting as the
// person, and afterwards checks that no hooked dialog failed.
class CustomSizeTest : public BasicsPageTest {
protected:
    // Runs the dialog for the original size (or the output size) with the person's actions;
    // answers the dialog's result.
    INT_PTR Run(std::function<void(HWND)> person, bool output = false) {
        if (output)
            host.block.WorkArea.ModeBits |= kModeEditsOutputSize;
        qd::OnModalDialog(IDD_QDIMG_CUSTOM_SIZE, person);
        INT_PTR result = RunCustomSizeDialog(sheet, host.DocumentContext());
        EXPECT_THAT(qd::ModalFailures(), testing::IsEmpty());
        return result;
    }
    void SetUserSize(int16_t width, int16_t length, uint8_t unit = 0) {
        host.settings.UserPaper_Unit = unit;
        host.settings.UserPaper_Width = width;
        host.settings.UserPaper_Length = length;
        // The inch fields hold hundredths of an inch, rounded to nearest from tenths of a
        // millimetre. For example, 2100 gives (210000 + 127) / 254 = 827, that is 8.27 inches.
        host.settings.UserPaper_WidthInch = static_cast<int16_t>((width * 100 + 127) / 254);
        host.settings.UserPaper_LengthInch = static_cast<int16_t>((length * 100 + 127) / 254);
    }
    static std::u16string Text(HWND dialog, int control) { return EditText(dialog, control); }
};

TEST_F(CustomSizeTest, RangeLabelsFollowTheUnit) {
    SetUserSize(2100, 2970);
    std::u16string mmWidth, mmLength, inchWidth, inchLength;
    Run([&](HWND dialog) {
        mmWidth = Text(dialog, IDC_CUSTOM_WIDTH_RANGE);
        mmLength = Text(dialog, IDC_CUSTOM_LENGTH_RANGE);
        qd::Click(GetDlgItem(dialog, IDC_CUSTOM_INCH));
        inchWidth = Text(dialog, IDC_CUSTOM_WIDTH_RANGE);
        inchLength = Text(dialog, IDC_CUSTOM_LENGTH_RANGE);
        qd::Click(GetDlgItem(dialog, IDCANCEL));
    });
    // Each limit is shown in the chosen unit with the minimum rounded up and the maximum rounded
    // down, so 90 mm shows 3.55 and 311 mm shows 12.24 inches.
    EXPECT_EQ(mmWidth, u"mm [90_311]");
    EXPECT_EQ(mmLength, u"mm [140_1200]");
    EXPECT_EQ(inchWidth, u"inch [3.55_12.24]");
    EXPECT_EQ(inchLength, u"inch [5.52_47.24]");
}

TEST_F(CustomSizeTest, UnitSwitchStoresTheRoundedDisplay) {
    SetUserSize(2100, 2970);
    std::u16string inches, millimetres;
    int16_t widthInInches = 0;
    INT_PTR result = Run([&](HWND dialog) {
        qd::Click(GetDlgItem(dialog, IDC_CUSTOM_INCH));
        inches = Text(dialog, IDC_CUSTOM_WIDTH);
        widthInInches = host.settings.UserPaper_Width;
        qd::Click(GetDlgItem(dialog, IDC_CUSTOM_MM));
        millimetres = Text(dialog, IDC_CUSTOM_WIDTH);
        qd::Click(GetDlgItem(dialog, IDOK));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(inches, u"8.27");
    // Switching to inches stores what is displayed: 8.27 inches converts back to 2101 tenths, not
    // the 2100 set before. Switching back shows 210 and stores 2100.
    EXPECT_EQ(widthInInches, 2101);
    EXPECT_EQ(millimetres, u"210");
    EXPECT_EQ(+host.settings.UserPaper_Width, 2100);
    EXPECT_EQ(+host.settings.UserPaper_Unit, 0);
}

TEST_F(CustomSizeTest, CancelPutsUnitAndSizesBack) {
    SetUserSize(2100, 2970);
    DocSettings before = host.settings;
    INT_PTR result = Run([](HWND dialog) {
        qd::Click(GetDlgItem(dialog, IDC_CUSTOM_INCH));
        qd::TypeText(GetDlgItem(dialog, IDC_CUSTOM_LENGTH), u"10.00");
        qd::Click(GetDlgItem(dialog, IDCANCEL));
    });
    EXPECT_EQ(result, IDCANCEL);
    // Cancel restores the unit and both sizes in both units, even after an inch edit.
    EXPECT_EQ(+host.settings.UserPaper_Unit, +before.UserPaper_Unit);
    EXPECT_EQ(+host.settings.UserPaper_Width, +before.UserPaper_Width);
    EXPECT_EQ(+host.settings.UserPaper_Length, +before.UserPaper_Length);
    EXPECT_EQ(+host.settings.UserPaper_LengthInch, +before.UserPaper_LengthInch);
}

TEST_F(CustomSizeTest, LongPaperWidthIsCorrectedAndConfirmedBySecondOk) {
    SetUserSize(2000, 5000);
    std::u16string corrected;
    HWND focus = nullptr;
    INT_PTR result = Run([&](HWND dialog) {
        // The first OK raises the 200 mm width to 210 for this 500 mm length and keeps the dialog
        // open; the second OK accepts it.
        qd::Click(GetDlgItem(dialog, IDOK));
        corrected = Text(dialog, IDC_CUSTOM_WIDTH);
        focus = GetFocus();
        EXPECT_EQ(+host.settings.UserPaper_Width, 2100) << "the dialog stays open";
        qd::Click(GetDlgItem(dialog, IDOK));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(corrected, u"210");
    EXPECT_EQ(+host.settings.UserPaper_Width, 2100);
    EXPECT_EQ(+host.settings.UserPaper_WidthInch, 827);
    EXPECT_EQ(+host.settings.UserPaper_Length, 5000);
}

TEST_F(CustomSizeTest, LeavingAFieldCorrectsItsText) {
    struct Case {
        const char16_t* typed;
        const char16_t* shown;
        int16_t stored;
    };
    const Case cases[] = {
        {u"50", u"90", 900},    // below the minimum
        {u"400", u"311", 3110}, // above the maximum
        {u"", nullptr, 0},      // empty: the default record's width
        {u"150", u"150", 1500}, // in range
    };
    // The empty case is judged against a freshly built default record, since its corrected text is
    // not fixed here.
    DocSettings defaults{};
    InitDocSettingsDefaults(&defaults);
    for (const Case& c : cases) {
        SetUserSize(2100, 2970);
        std::u16string shown;
        Run([&](HWND dialog) {
            qd::TypeText(GetDlgItem(dialog, IDC_CUSTOM_WIDTH), c.typed);
            // Tab moves the focus out of the field, which is what corrects its text.
            qd::PressKey(VK_TAB);
            shown = Text(dialog, IDC_CUSTOM_WIDTH);
            qd::Click(GetDlgItem(dialog, IDOK));
        });
        int16_t expected = c.shown ? c.stored : defaults.UserPaper_Width;
        EXPECT_EQ(+host.settings.UserPaper_Width, expected);
        if (c.shown) {
            EXPECT_EQ(shown, c.shown);
        }
    }
}

// With the output-size mode set, the spins and Default act only on the OutUserPaper fields.
TEST_F(CustomSizeTest, OutputSizeAndSpinsAndDefault) {
    host.settings.OutUserPaper_Unit = 0;
    host.settings.OutUserPaper_Width = 1500;
    host.settings.OutUserPaper_Length = 2000;
    DocSettings defaults{};
    InitDocSettingsDefaults(&defaults);
    int16_t originalWidth = host.settings.UserPaper_Width;
    int16_t stepped = 0;
    INT_PTR result = Run(
        [&](HWND dialog) {
            qd::ClickUpDown(GetDlgItem(dialog, IDC_CUSTOM_WIDTH_SPIN), true);
            qd::ClickUpDown(GetDlgItem(dialog, IDC_CUSTOM_WIDTH_SPIN), true);
            // Two steps up from 1500 give 1520 tenths, 10 per step.
            stepped = host.settings.OutUserPaper_Width;
            // Default is clicked after the spins, so the dialog ends on the default output size.
            qd::Click(GetDlgItem(dialog, IDC_SUBDLG_DEFAULT));
            qd::Click(GetDlgItem(dialog, IDOK));
        },
        true);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(stepped, 1520) << "each step one millimetre";
    EXPECT_EQ(+host.settings.OutUserPaper_Width, +defaults.OutUserPaper_Width);
    EXPECT_EQ(+host.settings.OutUserPaper_Length, +defaults.OutUserPaper_Length);
    EXPECT_EQ(+host.settings.UserPaper_Width, originalWidth) << "the original size is untouched";
}

// Choosing User on the page opens the dialog, and the 200 typed becomes 2000 tenths. Once the page
// is left, the size reaches the DEVMODE, and the driver's form item 2 is User, the third form
// given in SetUp.
TEST_F(CustomSizeTest, ChosenOnThePageTheUserPaperBecomesThePaper) {
    SetUserSize(2100, 2970);
    qd::OnModalDialog(IDD_QDIMG_CUSTOM_SIZE, [](HWND dialog) {
        qd::TypeText(GetDlgItem(dialog, IDC_CUSTOM_WIDTH), u"200");
        qd::Click(GetDlgItem(dialog, IDOK));
    });
    HWND page = Open();
    ASSERT_TRUE(Choose(page, IDC_PAPER_SIZE, kPaperUser));
    EXPECT_EQ(+host.settings.PaperSize, kPaperUser);
    EXPECT_EQ(+host.settings.UserPaper_Width, 2000);
    EXPECT_EQ(Notify(page, PSN_KILLACTIVE), 0);
    EXPECT_EQ(host.devmode.dmPaperSize, kPaperUser);
    EXPECT_EQ(host.devmode.dmPaperWidth, 2000);
    EXPECT_EQ(LastDriverSelection(kForm), 2) << "the driver's last form";
}

TEST_F(CustomSizeTest, RefusedUserOutputSizeKeepsTheOldSizeInBothUnits) {
    UseRules(
        R"([{"kind": "conflict", "target": {"feature": "OutPaperSize", "option": "OutUserPaper"},
                  "when": "Collate == CollateON", "actions": [{"conflict": 2}]}])");
    host.settings.Collate = 1;
    host.settings.OutPaperSize = kPaperUser;
    host.settings.OutUserPaper_Unit = 0;
    host.settings.OutUserPaper_Width = 1500;
    host.settings.OutUserPaper_Length = 2000;
    // The inch fields agree with the millimetre ones by the same rounding: (150000 + 127) / 254 =
    // 591 and (200000 + 127) / 254 = 787.
    host.settings.OutUserPaper_WidthInch = 591;
    host.settings.OutUserPaper_LengthInch = 787;
    qd::OnModalDialog(IDD_QDIMG_CUSTOM_SIZE, [](HWND dialog) {
        qd::TypeText(GetDlgItem(dialog, IDC_CUSTOM_WIDTH), u"250");
        qd::Click(GetDlgItem(dialog, IDOK));
    });
    HWND page = Open();
    // The person chooses "User defined Paper" again, which the list reports as a new choice.
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_OUTPUT_SIZE, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(Control(page, IDC_OUTPUT_SIZE)));
    // The conflict refuses the size typed in the dialog, so 250 mm never reaches the record and
    // the old size stays in both units.
    EXPECT_FALSE(qd::MessageBoxesShown().empty()) << "the conflict is reported";
    EXPECT_EQ(+host.settings.OutPaperSize, kPaperUser);
    EXPECT_EQ(+host.settings.OutUserPaper_Width, 1500);
    EXPECT_EQ(+host.settings.OutUserPaper_WidthInch, 591);
    EXPECT_EQ(+host.settings.OutUserPaper_Length, 2000);
    EXPECT_EQ(+host.settings.OutUserPaper_LengthInch, 787);
}

} // namespace
} // namespace qdtest
