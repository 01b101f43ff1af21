// The watermark edit dialog behind the Watermark page's Add and Edit: what it stores in the
// record and the lists, what it refuses, the rights and room it respects, its numbers,
// sliders, colours and the double-byte rule of the text.
#include "watermark_fixture.h"

#include "settings/watermark_tables.h"

#include <commctrl.h>
#include <commdlg.h>
#include <common/picture_library_ids.h>
#include <common/watermark_dialog_ids.h>
#include <page_control_ids.h>
#include <qd/gdi_control.h>
#include <qd/kernel_control.h>
#include <qd/spooler_control.h>
#include <qd/user_control.h>

#include <functional>

namespace qdtest {
namespace {

std::u16string TextOf(HWND dialog, int control) {
    // The 128-character buffer bounds what is read back.
    WCHAR text[128] = {};
    GetDlgItemTextW(dialog, control, text, 128);
    return text;
}

class WatermarkEditTest : public WatermarkPageTest {
protected:
    void TearDown() override {
        // gtest evaluates the streamed front() only when the check fails, that is only when the
        // list is not empty.
        EXPECT_TRUE(qd::ModalFailures().empty()) << qd::ModalFailures().front();
        // Puts back the code page changed by the double-byte test.
        qd::SetAnsiCodePage(1252);
        WatermarkPageTest::TearDown();
    }
    // Clicks the page's button with a person in the dialog.
    void Run(int button, std::function<void(HWND)> person) {
        // The handler is registered before the click because the dialog is modal: the click
        // returns only after the person has closed the dialog.
        qd::OnModalDialog(IDD_QDIMG_WATERMARK_EDIT, [person](HWND dialog) { person(dialog); });
        ASSERT_TRUE(qd::Click(Control(page, button)));
    }
    static void Ok(HWND dialog) { qd::Click(GetDlgItem(dialog, IDOK)); }
    static void Cancel(HWND dialog) { qd::Click(GetDlgItem(dialog, IDCANCEL)); }
    static void Type(HWND dialog, int control, const std::u16string& text) {
        qd::TypeText(GetDlgItem(dialog, control), text);
    }
    static bool On(HWND dialog, int control) {
        return IsWindowEnabled(GetDlgItem(dialog, control));
    }
    // The dialog is still open after OK: it refused, with this message.
    void ExpectRefused(HWND dialog, const std::u16string& message, int focus) {
        // A refused OK leaves the dialog visible and shows a warning box, with the focus on the
        // field at fault.
        EXPECT_TRUE(IsWindowVisible(dialog));
        ASSERT_FALSE(qd::MessageBoxesShown().empty());
        EXPECT_EQ(qd::MessageBoxesShown().back().text, message);
        EXPECT_EQ(qd::MessageBoxesShown().back().type, UINT(MB_ICONWARNING));
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, focus));
    }
};

TEST_F(WatermarkEditTest, AddPutsANewWatermarkIntoThePersonalList) {
    Open();
    Run(IDC_WM_ADD, [](HWND d) {
        EXPECT_EQ(TextOf(d, IDC_WME_NAME), u"");
        // A new watermark starts with no name, size 72, the personal list and the first face.
        EXPECT_EQ(TextOf(d, IDC_WME_SIZE), u"72");
        EXPECT_EQ(IsDlgButtonChecked(d, IDC_WME_PERSONAL), UINT(BST_CHECKED));
        EXPECT_EQ(SendDlgItemMessageW(d, IDC_WME_FACE, CB_GETCURSEL, 0, 0), 0);
        Type(d, IDC_WME_NAME, u"Mine");
        Type(d, IDC_WME_TEXT, u"Hello");
        Type(d, IDC_WME_SIZE, u"120");
        // Frame row 2 is stored as kWatermarkFrameSquare.
        qd::ChooseItem(GetDlgItem(d, IDC_WME_FRAME), 2);
        Ok(d);
    });
    EXPECT_EQ(PersonalNames(), (Names{u"Mine"}));
    EXPECT_EQ(SharedNames(), kBuiltIns);
    EXPECT_EQ(Rows(), With(With({u"<None>"}, kBuiltIns), {u"Mine"}));
    // Row 7 is the first personal row: row 0 is <None>, rows 1 to 6 are the built-ins.
    EXPECT_EQ(host.settings.Watermark, 7);
    EXPECT_EQ(Selected(), 7);
    EXPECT_EQ(RecordName(), u"Mine");
    EXPECT_EQ(std::u16string(host.settings.WatermarkRecord.Text), u"Hello");
    EXPECT_EQ(int{host.settings.WatermarkRecord.PointSize}, 120);
    EXPECT_EQ(int{host.settings.WatermarkRecord.Frame}, kWatermarkFrameSquare);
    EXPECT_GE(ChangeCount(page), 1);
}

TEST_F(WatermarkEditTest, AnAdministratorMayAddToTheSharedList) {
    StorePersonal({Mark(u"Mine")});
    Open();
    Run(IDC_WM_ADD, [](HWND d) {
        Type(d, IDC_WME_NAME, u"Ours");
        Type(d, IDC_WME_TEXT, u"Ours");
        qd::Click(GetDlgItem(d, IDC_WME_SHARED));
        Ok(d);
    });
    EXPECT_EQ(SharedNames(), With(kBuiltIns, {u"Ours"}));
    EXPECT_EQ(PersonalNames(), (Names{u"Mine"}));
    // The new shared one takes row 7 after the six built-ins and pushes the personal Mine to row
    // 8.
    EXPECT_EQ(host.settings.Watermark, 7) << "after the shared ones, before the personal ones";
    EXPECT_EQ(Rows()[8], u"Mine");
}

// One shared record cut to 200 bytes among the built-ins and custom ones: the page shows the
// whole ones, and the list written after an addition holds each of them and the new one, the
// damaged record no longer among them.
TEST_F(WatermarkEditTest, AddingToADamagedSharedListKeepsEveryWholeRecord) {
    // Stores the built-ins followed by S1 to S4, so S2 is the eighth record, WaterMark8.
    StoreShared(BuiltInsAnd(4));
    WatermarkRecord damaged = Mark(u"S2");
    ASSERT_EQ(SetPrinterDataW(printer, const_cast<LPWSTR>(u"WaterMark8"), REG_BINARY,
                              reinterpret_cast<LPBYTE>(&damaged), 200),
              DWORD(ERROR_SUCCESS));
    Open();
    EXPECT_EQ(Rows(), With(With({u"<None>"}, kBuiltIns), {u"S1", u"S3", u"S4"}));
    Run(IDC_WM_ADD, [](HWND d) {
        Type(d, IDC_WME_NAME, u"Ours");
        Type(d, IDC_WME_TEXT, u"Ours");
        qd::Click(GetDlgItem(d, IDC_WME_SHARED));
        Ok(d);
    });
    const Names kept = With(kBuiltIns, {u"S1", u"S3", u"S4", u"Ours"});
    EXPECT_EQ(SharedNames(), kept);
    EXPECT_EQ(Rows(), With({u"<None>"}, kept));
    // Checks WaterMark1 to WaterMark10, the six built-ins, S1, S3, S4 and Ours, each at its full
    // size.
    for (size_t i = 1; i <= kept.size(); ++i) {
        std::string number = std::to_string(i);
        std::u16string name = u"WaterMark" + std::u16string(number.begin(), number.end());
        WatermarkRecord record{};
        DWORD type = 0, size = 0;
        EXPECT_EQ(GetPrinterDataW(printer, name.data(), &type, reinterpret_cast<LPBYTE>(&record),
                                  sizeof record, &size),
                  DWORD(ERROR_SUCCESS));
        EXPECT_EQ(size, sizeof record) << "every stored record is whole: " << i;
    }
}

TEST_F(WatermarkEditTest, CancelChangesNeitherListNorSettings) {
    host.settings.Watermark = 2;
    Open();
    qd::ChooseItem(Control(page, IDC_WATERMARK_LIST), 3);
    int changes = ChangeCount(page);
    // The row 3 chosen on the page before Add must survive the cancelled dialog, and so must the
    // change count.
    Run(IDC_WM_ADD, [](HWND d) {
        Type(d, IDC_WME_NAME, u"Gone");
        Type(d, IDC_WME_TEXT, u"Gone");
        Cancel(d);
    });
    EXPECT_EQ(PersonalNames(), Names{});
    EXPECT_EQ(SharedNames(), kBuiltIns);
    EXPECT_EQ(host.settings.Watermark, 3);
    EXPECT_EQ(RecordName(), u"COPY");
    EXPECT_EQ(Selected(), 3);
    EXPECT_EQ(ChangeCount(page), changes);
}

TEST_F(WatermarkEditTest, NameAndTextMustBeGiven) {
    StorePersonal({Mark(u"Mine")});
    Open();
    struct Case {
        const char16_t* name;
        const char16_t* text;
        std::u16string message; // empty: accepted
        int focus;
    };
    // DRAFT clashes with a built-in and Mine with a personal one; an empty text puts the focus on
    // the text field; the lower-case draft is accepted because names are compared with their
    // letter case.
    for (const Case& c :
         {Case{u"", u"T", u"Enter a name for the watermark.", IDC_WME_NAME},
          Case{u"DRAFT", u"T", u"A watermark with this name already exists. Enter another name.",
               IDC_WME_NAME},
          Case{u"Mine", u"T", u"A watermark with this name already exists. Enter another name.",
               IDC_WME_NAME},
          Case{u"New", u"", u"Enter the text of the watermark.", IDC_WME_TEXT},
          Case{u"draft", u"T", u"", 0}}) {
        Run(IDC_WM_ADD, [&](HWND d) {
            Type(d, IDC_WME_NAME, c.name);
            Type(d, IDC_WME_TEXT, c.text);
            Ok(d);
            if (c.message.empty())
                return;
            ExpectRefused(d, c.message, c.focus);
            // A refused case is cancelled after the check, so only draft reaches the list.
            Cancel(d);
        });
    }
    EXPECT_EQ(PersonalNames(), (Names{u"Mine", u"draft"})) << "letter case makes a new name";
}

TEST_F(WatermarkEditTest, EditKeepsItsOwnNameAndMovesBetweenLists) {
    StoreShared(BuiltInsAnd(2));
    StorePersonal({Mark(u"Mine")});
    Open();
    // Row 7 is S1, the first shared one after the built-ins.
    qd::ChooseItem(Control(page, IDC_WATERMARK_LIST), 7);
    Run(IDC_WM_EDIT, [](HWND d) {
        EXPECT_EQ(TextOf(d, IDC_WME_NAME), u"S1");
        EXPECT_EQ(IsDlgButtonChecked(d, IDC_WME_SHARED), UINT(BST_CHECKED));
        Type(d, IDC_WME_TEXT, u"Moved");
        qd::Click(GetDlgItem(d, IDC_WME_PERSONAL));
        Ok(d);
    });
    EXPECT_EQ(SharedNames(), With(kBuiltIns, {u"S2"}));
    EXPECT_EQ(PersonalNames(), (Names{u"Mine", u"S1"}));
    // After the move there are eight rows up to S2 (None, six built-ins, S2); Mine is row 8 and S1
    // row 9.
    EXPECT_EQ(host.settings.Watermark, 9);
    EXPECT_EQ(Rows()[9], u"S1");
    EXPECT_EQ(std::u16string(host.settings.WatermarkRecord.Text), u"Moved");

    Run(IDC_WM_EDIT, [](HWND d) {
        // Keeping its own row shows that the edited record's own name is not counted as a clash
        // when it is renamed.
        Type(d, IDC_WME_NAME, u"Renamed");
        Ok(d);
    });
    EXPECT_EQ(PersonalNames(), (Names{u"Mine", u"Renamed"}));
    EXPECT_EQ(host.settings.Watermark, 9);
}

TEST_F(WatermarkEditTest, EditingSelectsTheEditedRecordWhateverItsNamesCase) {
    StorePersonal({Mark(u"draft")});
    Open();
    qd::ChooseItem(Control(page, IDC_WATERMARK_LIST), 7);
    Run(IDC_WM_EDIT, [](HWND d) {
        Type(d, IDC_WME_TEXT, u"Lower");
        Ok(d);
    });
    // Row 7 stays selected, not the built-in row whose name differs only in case.
    EXPECT_EQ(host.settings.Watermark, 7) << "not the built-in DRAFT";
    EXPECT_EQ(RecordName(), u"draft");
}

TEST_F(WatermarkEditTest, RightsAndRoomDecideTheSharingChoice) {
    struct Case {
        const char* what;
        bool administrator;
        size_t extraShared;
        size_t personal;
        int button;
        int row;
        bool shared, personalOn, ok;
        UINT sharedChecked;
    };
    for (const Case& c : {
             // Each case sets the rights, the number of extra shared and personal records, the
             // button and the row, then the expected enabled state of the two list choices, of OK
             // with the name, and the shared check. Twenty personal or 24 extra shared records
             // fill a list.
             Case{"add, admin", true, 0, 0, IDC_WM_ADD, 0, true, true, true, BST_UNCHECKED},
             Case{"add, user", false, 0, 0, IDC_WM_ADD, 0, false, true, true, BST_UNCHECKED},
             Case{"add, personal full", true, 0, 20, IDC_WM_ADD, 0, true, false, true, BST_CHECKED},
             Case{"add, shared full", true, 24, 0, IDC_WM_ADD, 0, false, true, true, BST_UNCHECKED},
             Case{"edit built-in, admin", true, 0, 0, IDC_WM_EDIT, 2, true, false, true,
                  BST_CHECKED},
             Case{"edit later shared, admin", true, 1, 0, IDC_WM_EDIT, 7, true, true, true,
                  BST_CHECKED},
             Case{"edit shared, user", false, 1, 0, IDC_WM_EDIT, 7, false, false, false,
                  BST_CHECKED},
         }) {
        SCOPED_TRACE(c.what);
        OpenWithLists(c.extraShared, c.personal, c.administrator, c.row);
        Run(c.button, [&](HWND d) {
            EXPECT_EQ(On(d, IDC_WME_SHARED), c.shared);
            EXPECT_EQ(On(d, IDC_WME_PERSONAL), c.personalOn);
            EXPECT_EQ(On(d, IDOK), c.ok);
            EXPECT_EQ(On(d, IDC_WME_NAME), c.ok);
            EXPECT_EQ(IsDlgButtonChecked(d, IDC_WME_SHARED), c.sharedChecked);
            Cancel(d);
        });
        // Each case opens its own page, and the rights are restored for the next one.
        DestroyWindow(page);
        qd::SetPrinterAdministrator(true);
    }
}

TEST_F(WatermarkEditTest, DefaultGivesABuiltInItsOwnLookAndOthersANewOne) {
    StoreShared(BuiltInsAnd(1));
    host.settings.Watermark = 5;
    Open();
    qd::ChooseItem(Control(page, IDC_WATERMARK_LIST), 5);
    Run(IDC_WM_EDIT, [](HWND d) {
        Type(d, IDC_WME_TEXT, u"Changed");
        Type(d, IDC_WME_ANGLE, u"10");
        // Default on the built-in at row 5 restores its own name, text and angle.
        qd::Click(GetDlgItem(d, IDC_WME_DEFAULT));
        EXPECT_EQ(TextOf(d, IDC_WME_NAME), u"DRAFT");
        EXPECT_EQ(TextOf(d, IDC_WME_TEXT), u"Draft");
        EXPECT_EQ(TextOf(d, IDC_WME_ANGLE), u"45");
        Ok(d);
    });
    EXPECT_EQ(std::u16string(host.settings.WatermarkRecord.Text), u"Draft");
    EXPECT_EQ(int{host.settings.WatermarkRecord.Angle}, 45);

    qd::ChooseItem(Control(page, IDC_WATERMARK_LIST), 7);
    Run(IDC_WM_EDIT, [](HWND d) {
        // Default on a shared custom record gives a blank new one: empty name and size 72.
        qd::Click(GetDlgItem(d, IDC_WME_DEFAULT));
        EXPECT_EQ(TextOf(d, IDC_WME_NAME), u"");
        EXPECT_EQ(TextOf(d, IDC_WME_SIZE), u"72");
        Cancel(d);
    });
}

TEST_F(WatermarkEditTest, NumbersAreBroughtIntoRangeWhenLeft) {
    Open();
    Run(IDC_WM_ADD, [](HWND d) {
        struct Case {
            int control;
            const char16_t* typed;
            const char16_t* shown;
        };
        // Each value is checked when the focus leaves the field: angle clamps to -180 and a
        // non-number gives 0; size clamps to 7 and a non-number gives 72; X clamps to 100; a lone
        // minus in Y gives 0.
        for (Case c : {Case{IDC_WME_ANGLE, u"-250", u"-180"}, Case{IDC_WME_ANGLE, u"abc", u"0"},
                       Case{IDC_WME_SIZE, u"3", u"7"}, Case{IDC_WME_SIZE, u"x", u"72"},
                       Case{IDC_WME_X, u"140", u"100"}, Case{IDC_WME_Y, u"-", u"0"}}) {
            Type(d, c.control, c.typed);
            SetFocus(GetDlgItem(d, IDC_WME_NAME));
            EXPECT_EQ(TextOf(d, c.control), c.shown) << std::u16string(c.typed).size();
        }
        Type(d, IDC_WME_NAME, u"N");
        Type(d, IDC_WME_TEXT, u"T");
        Type(d, IDC_WME_ANGLE, u"-250");
        Ok(d);
    });
    EXPECT_EQ(int{host.settings.WatermarkRecord.Angle}, -180) << "OK brings it into range too";
    // X still holds 100 from the clamped case above.
    EXPECT_EQ(int{host.settings.WatermarkRecord.PositionX}, 100);
}

TEST_F(WatermarkEditTest, SlidersSpinsAndEditsMoveTogether) {
    Open();
    Run(IDC_WM_ADD, [](HWND d) {
        ASSERT_TRUE(qd::DragTrackbar(GetDlgItem(d, IDC_WME_X_SLIDER), 40));
        EXPECT_EQ(TextOf(d, IDC_WME_X), u"40");
        ASSERT_TRUE(qd::DragTrackbar(GetDlgItem(d, IDC_WME_Y_SLIDER), 30));
        // The Y slider runs upside down against the edit: slider 30 shows -30, and edit 55 puts
        // the slider at -55.
        EXPECT_EQ(TextOf(d, IDC_WME_Y), u"-30") << "upside down";
        Type(d, IDC_WME_Y, u"55");
        EXPECT_EQ(SendDlgItemMessageW(d, IDC_WME_Y_SLIDER, TBM_GETPOS, 0, 0), -55);
        qd::ClickUpDown(GetDlgItem(d, IDC_WME_X_SPIN), true);
        // The spin's up arrow moves X from 40 to 41, and the slider follows.
        EXPECT_EQ(SendDlgItemMessageW(d, IDC_WME_X_SLIDER, TBM_GETPOS, 0, 0), 41);
        qd::Click(GetDlgItem(d, IDC_WME_CENTER));
        EXPECT_EQ(SendDlgItemMessageW(d, IDC_WME_X_SLIDER, TBM_GETPOS, 0, 0), 0);
        Type(d, IDC_WME_NAME, u"N");
        Type(d, IDC_WME_TEXT, u"T");
        Type(d, IDC_WME_Y, u"55");
        Ok(d);
    });
    EXPECT_EQ(int{host.settings.WatermarkRecord.PositionX}, 0);
    EXPECT_EQ(int{host.settings.WatermarkRecord.PositionY}, 55);
}

TEST_F(WatermarkEditTest, TheCustomColourComesFromTheChooser) {
    Open();
    Run(IDC_WM_ADD, [](HWND d) {
        HWND colours = GetDlgItem(d, IDC_WME_COLOR);
        // The custom colour row is the last one in the list.
        auto custom = static_cast<int>(SendMessageW(colours, CB_GETCOUNT, 0, 0)) - 1;
        qd::AnswerColorChooser(RGB(1, 2, 3));
        qd::ChooseItem(colours, custom);
        qd::AnswerColorChooser(std::nullopt);
        qd::ChooseItem(colours, 1);
        qd::ChooseItem(colours, custom);
        // A cancelled chooser puts the selection back on the row chosen before it, here row 1.
        EXPECT_EQ(SendMessageW(colours, CB_GETCURSEL, 0, 0), 1) << "cancelled: yellow again";
        Type(d, IDC_WME_NAME, u"N");
        Type(d, IDC_WME_TEXT, u"T");
        qd::AnswerColorChooser(RGB(9, 8, 7));
        qd::ChooseItem(colours, custom);
        Ok(d);
    });
    std::vector<qd::ColorRequest> asked = qd::ColorRequests();
    ASSERT_EQ(asked.size(), 3u);
    // The first request starts the chooser at the colour then selected, the preset red of row 0.
    EXPECT_EQ(asked[0].flags & CC_RGBINIT, DWORD(CC_RGBINIT));
    EXPECT_EQ(asked[0].initial, RGB(255, 0, 0));
    // A colour from the chooser is stored with 0xFF in its top byte, here 0xFF070809.
    EXPECT_EQ(uint32_t{host.settings.WatermarkRecord.Color}, 0xFF000000u | RGB(9, 8, 7));
}

TEST_F(WatermarkEditTest, TheChoosersPickIsCustomAlsoAtThePresetsColour) {
    Open();
    Run(IDC_WM_ADD, [](HWND d) {
        HWND colours = GetDlgItem(d, IDC_WME_COLOR);
        auto custom = static_cast<int>(SendMessageW(colours, CB_GETCOUNT, 0, 0)) - 1;
        EXPECT_EQ(SendMessageW(colours, CB_GETCURSEL, 0, 0), 0) << "red, the preset";
        qd::AnswerColorChooser(RGB(255, 0, 0));
        qd::ChooseItem(colours, custom);
        Type(d, IDC_WME_NAME, u"N");
        Type(d, IDC_WME_TEXT, u"T");
        Ok(d);
    });
    // A chooser pick equal to the red preset is still stored in the chosen form, 0xFF0000FF, not
    // as the preset.
    EXPECT_EQ(uint32_t{host.settings.WatermarkRecord.Color}, 0xFF000000u | RGB(255, 0, 0));
}

// A stored colour that no preset row has, in the preset form (from a capability file or a
// stored list) or in the chosen form.
class StoredColourTest : public WatermarkEditTest, public testing::WithParamInterface<COLORREF> {};

TEST_P(StoredColourTest, KeepsTheCustomRowAndItsStoredForm) {
    WatermarkRecord mark = Mark(u"Teal");
    mark.Color = GetParam();
    StorePersonal({mark});
    Open();
    qd::ChooseItem(Control(page, IDC_WATERMARK_LIST), 7);
    Run(IDC_WM_EDIT, [](HWND d) {
        HWND colours = GetDlgItem(d, IDC_WME_COLOR);
        auto custom = static_cast<int>(SendMessageW(colours, CB_GETCOUNT, 0, 0)) - 1;
        // A stored colour that no preset row has opens the dialog on the custom row.
        EXPECT_EQ(SendMessageW(colours, CB_GETCURSEL, 0, 0), custom);
        qd::AnswerColorChooser(std::nullopt);
        qd::ChooseItem(colours, custom);
        EXPECT_EQ(SendMessageW(colours, CB_GETCURSEL, 0, 0), custom) << "cancelled";
        Ok(d);
    });
    // After a cancelled chooser OK leaves the colour in its stored form, with or without the top
    // byte.
    EXPECT_EQ(uint32_t{host.settings.WatermarkRecord.Color}, GetParam()) << "kept as stored";

    Run(IDC_WM_EDIT, [](HWND d) {
        HWND colours = GetDlgItem(d, IDC_WME_COLOR);
        auto custom = static_cast<int>(SendMessageW(colours, CB_GETCOUNT, 0, 0)) - 1;
        qd::ChooseItem(colours, 0);
        qd::AnswerColorChooser(RGB(9, 8, 7));
        qd::ChooseItem(colours, custom);
        Ok(d);
    });
    std::vector<qd::ColorRequest> asked = qd::ColorRequests();
    ASSERT_EQ(asked.size(), 2u) << "Custom opens the chooser each time";
    // The chooser starts at the stored colour without its top byte.
    EXPECT_EQ(asked[0].initial, COLORREF{0x123456});
    EXPECT_EQ(asked[1].initial, RGB(255, 0, 0)) << "at the colour chosen before";
    EXPECT_EQ(uint32_t{host.settings.WatermarkRecord.Color}, 0xFF000000u | RGB(9, 8, 7));
}

// 0x00123456 is the preset form and 0xFF123456 the chosen form; a non-zero top byte names the case
// Chosen.
INSTANTIATE_TEST_SUITE_P(Forms, StoredColourTest, testing::Values(0x00123456u, 0xFF123456u),
                         [](const auto& info) { return info.param >> 24 ? "Chosen" : "Preset"; });

TEST_F(WatermarkEditTest, DoubleByteTextNeedsAJapaneseFace) {
    // Code page 932 switches the double-byte rule on; TearDown restores 1252.
    qd::SetAnsiCodePage(932);
    Open();
    Run(IDC_WM_ADD, [](HWND d) {
        Type(d, IDC_WME_TEXT, u"AB日本C");
        // With only the built-in faces, the double-byte characters are stripped from the text as
        // it is typed.
        EXPECT_EQ(TextOf(d, IDC_WME_TEXT), u"ABC") << "the built-in faces strip them";
        Cancel(d);
    });
    size_t faces = WatermarkFontTable.Count();
    // Two rows beyond the table's count gain Japanese face names, which the next dialog offers.
    SetRowName(WatermarkFontTable.rows[faces].face, u"平成明朝W3");
    SetRowName(WatermarkFontTable.rows[faces + 1].face, u"平成角ゴシックW5");
    Run(IDC_WM_ADD, [&](HWND d) {
        Type(d, IDC_WME_NAME, u"J");
        Type(d, IDC_WME_TEXT, u"AB");
        Type(d, IDC_WME_TEXT, u"AB日本");
        EXPECT_EQ(TextOf(d, IDC_WME_TEXT), u"AB日本") << "kept in the edit";
        Ok(d);
        // The text with double-byte characters may be typed but not confirmed until a Japanese
        // face is chosen; the focus goes to the face list.
        ExpectRefused(d, u"日本語ﾌｫﾝﾄを選択してください。", IDC_WME_FACE);
        qd::ChooseItem(GetDlgItem(d, IDC_WME_FACE), static_cast<int>(faces + 1));
        Ok(d);
    });
    EXPECT_EQ(std::u16string(host.settings.WatermarkRecord.Text), u"AB日本");
    EXPECT_EQ(std::u16string(host.settings.WatermarkRecord.FontFace), u"平成角ゴシックW5");
}

TEST_F(WatermarkEditTest, TheDialogPaintsThePreviewAndItsPictures) {
    Open();
    std::vector<qd::DrawRecord> journal;
    Run(IDC_WM_ADD, [&](HWND d) {
        Type(d, IDC_WME_TEXT, u"Hello");
        // Colour row 2 draws the preview text in pure blue.
        qd::ChooseItem(GetDlgItem(d, IDC_WME_COLOR), 2);
        qd::ClearDrawJournal();
        InvalidateRect(d, nullptr, FALSE);
        qd::Paint(d);
        journal = qd::DrawJournal();
        Cancel(d);
    });
    bool text = false, across = false, upright = false;
    for (const qd::DrawRecord& r : journal) {
        text = text ||
               (r.call == "ExtTextOutW" && r.text == u"Hello" && r.textColor == RGB(0, 0, 255));
        // Both pictures of the dialog must appear in the draw journal among the calls of one
        // paint.
        across = across || r.sourceId == IDB_QDIMG_EDIT_PICTURE_405;
        upright = upright || r.sourceId == IDB_QDIMG_EDIT_PICTURE_200;
    }
    EXPECT_TRUE(text) << "the text as typed, in the colour chosen";
    EXPECT_TRUE(across);
    EXPECT_TRUE(upright);
}

TEST_F(WatermarkEditTest, TheDialogHasItsOwnHelp) {
    Open();
    Run(IDC_WM_ADD, [](HWND d) {
        qd::Click(GetDlgItem(d, IDC_WME_HELP));
        qd::RequestHelp(GetDlgItem(d, IDC_WME_ANGLE));
        Cancel(d);
    });
    std::vector<qd::HelpRequest> help = qd::HelpRequests();
    ASSERT_EQ(help.size(), 2u);
    EXPECT_EQ(help[0].command, UINT(HELP_CONTEXT));
    // The dialog's Help button opens its own context, 11900, separate from the page's.
    EXPECT_EQ(help[0].data, 11900u);
    EXPECT_EQ(help[1].command, UINT(HELP_WM_HELP));
    bool angle = false;
    for (auto [control, context] : help[1].pairs)
        angle = angle || (control == IDC_WME_ANGLE && context == 5160);
    EXPECT_TRUE(angle);
}

} // namespace
} // namespace qdtest
