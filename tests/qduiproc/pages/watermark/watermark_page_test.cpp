// The Watermark page: the list of shared and personal watermarks, the choice kept in the
// settings, the options, and Delete and Default keeping the stored lists.
#include "watermark_fixture.h"

#include "settings/watermark_tables.h"

#include <common/picture_library_ids.h>
#include <page_control_ids.h>
#include <page_template_ids.h>
#include <qd/gdi_control.h>
#include <qd/spooler_control.h>
#include <qd/user_control.h>

#include <algorithm>

namespace qdtest {
namespace {

// The rows are <None> at 0, the six built-ins at 1–6, "Mine" at 7 and "Ours" at 8, so row 8 is the
// second personal record. Opening on a stored choice counts as no change.
TEST_F(WatermarkPageTest, TheListShowsNoneThenSharedThenPersonal) {
    StorePersonal({Mark(u"Mine"), Mark(u"Ours")});
    host.settings.Watermark = 8;
    host.settings.WM_Repeat = 1;
    Open();
    EXPECT_EQ(Rows(), With(With({u"<None>"}, kBuiltIns), {u"Mine", u"Ours"}));
    EXPECT_EQ(Selected(), 8);
    EXPECT_EQ(IsDlgButtonChecked(page, IDC_WM_REPEAT), UINT(BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(page, IDC_WM_TRANSPARENT), UINT(BST_UNCHECKED));
    EXPECT_EQ(ChangeCount(page), 0);
    HWND list = Control(page, IDC_WATERMARK_LIST);
    // Checks the item data of <None> (0), of row 6, the last built-in, and of row 8, the second
    // personal record.
    EXPECT_EQ(SendMessageW(list, LB_GETITEMDATA, 0, 0), 0);
    EXPECT_EQ(SendMessageW(list, LB_GETITEMDATA, 6, 0), 0x10005);
    EXPECT_EQ(SendMessageW(list, LB_GETITEMDATA, 8, 0), 0x20001);
}

// With no personal records stored, row 12 lies past the last row. The page resets the choice to
// <None> and reports that as one change.
TEST_F(WatermarkPageTest, AChoiceBeyondTheListFallsBackToNone) {
    host.settings.Watermark = 12;
    Open();
    EXPECT_EQ(host.settings.Watermark, 0);
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(ChangeCount(page), 1) << "the sheet hears of it";
}

// Row 7 is the only personal record and row 5 is the built-in DRAFT, whose 45-degree angle comes
// from the built-in table. Choosing <None> empties the name and text but keeps the default font,
// size 72, colour and no frame. It also disables the three options and Edit.
TEST_F(WatermarkPageTest, ChoosingARowCopiesItsRecord) {
    StorePersonal({Mark(u"Mine")});
    Open();
    ASSERT_TRUE(qd::ChooseItem(Control(page, IDC_WATERMARK_LIST), 7));
    EXPECT_EQ(host.settings.Watermark, 7);
    EXPECT_EQ(RecordName(), u"Mine");
    EXPECT_TRUE(Enabled(IDC_WM_REPEAT));
    EXPECT_TRUE(Enabled(IDC_WM_DELETE));
    EXPECT_EQ(ChangeCount(page), 1);

    ASSERT_TRUE(qd::ChooseItem(Control(page, IDC_WATERMARK_LIST), 5));
    EXPECT_EQ(RecordName(), u"DRAFT");
    EXPECT_EQ(int{host.settings.WatermarkRecord.Angle}, 45);

    ASSERT_TRUE(qd::ChooseItem(Control(page, IDC_WATERMARK_LIST), 0));
    EXPECT_EQ(host.settings.Watermark, 0);
    const WatermarkRecord& none = host.settings.WatermarkRecord;
    EXPECT_EQ(none.Name[0], 0);
    EXPECT_EQ(none.Text[0], 0);
    EXPECT_EQ(std::u16string(none.FontFace), std::u16string(DefaultWatermarkFont));
    EXPECT_EQ(int{none.PointSize}, 72);
    EXPECT_EQ(uint32_t{none.Color}, 0xFFu);
    EXPECT_EQ(int{none.Frame}, kWatermarkFrameNone);
    for (int option : {IDC_WM_TRANSPARENT, IDC_WM_FIRST_PAGE, IDC_WM_REPEAT})
        EXPECT_FALSE(Enabled(option)) << option;
    EXPECT_FALSE(Enabled(IDC_WM_EDIT));
}

// The rule makes WM_None conflict whenever Collate is on. With Collate set to 1, picking row 0
// shows one message box and leaves row 2, TOP SECRET, chosen in both the list and the settings.
TEST_F(WatermarkPageTest, ARefusedChoiceKeepsRowAndRecord) {
    UseRules(R"([{"kind": "conflict", "target": {"feature": "Watermark", "option": "WM_None"},
                  "when": "Collate == CollateON", "actions": [{"conflict": 2}]}])");
    host.settings.Collate = 1;
    Open();
    ASSERT_TRUE(qd::ChooseItem(Control(page, IDC_WATERMARK_LIST), 2));
    ASSERT_EQ(RecordName(), u"TOP SECRET");
    qd::ChooseItem(Control(page, IDC_WATERMARK_LIST), 0);
    EXPECT_EQ(qd::MessageBoxesShown().size(), 1u);
    EXPECT_EQ(host.settings.Watermark, 2);
    EXPECT_EQ(RecordName(), u"TOP SECRET");
    EXPECT_EQ(Selected(), 2);
}

// Row 1 is chosen so the options are enabled. Each checkbox must turn its field from 0 to 1 and
// back, and the first click adds exactly one change.
TEST_F(WatermarkPageTest, OptionsGoToTheSettings) {
    host.settings.Watermark = 1;
    Open();
    struct Case {
        int control;
        uint8_t DocSettings::*field;
    };
    for (Case c : {Case{IDC_WM_TRANSPARENT, &DocSettings::WM_Transparent},
                   Case{IDC_WM_FIRST_PAGE, &DocSettings::WM_FirstPage},
                   Case{IDC_WM_REPEAT, &DocSettings::WM_Repeat}}) {
        int changes = ChangeCount(page);
        ASSERT_TRUE(qd::Click(Control(page, c.control)));
        EXPECT_EQ(host.settings.*c.field, 1) << c.control;
        EXPECT_EQ(ChangeCount(page), changes + 1);
        qd::Click(Control(page, c.control));
        EXPECT_EQ(host.settings.*c.field, 0) << c.control;
    }
}

// With the six built-ins, a personal list is full at 20 records and a shared list at 30 (24
// extra). Row 3 is a built-in and can't be deleted even by an administrator. Row 8 with two extra
// is S2, which only an administrator may delete. Row 7 with no extras is the user's own PA. Add
// stays enabled while either list has room, and row 0 keeps Edit and Delete off.
TEST_F(WatermarkPageTest, ButtonsFollowRightsRoomAndRow) {
    struct Case {
        const char* what;
        bool administrator;
        size_t extraShared; // beyond the six built-in ones
        size_t personal;
        int row;
        bool add, edit, del;
    };
    for (Case c : {
             Case{"built-in, admin", true, 0, 1, 3, true, true, false},
             Case{"later shared, admin", true, 2, 0, 8, true, true, true},
             Case{"later shared, user", false, 2, 0, 8, true, true, false},
             Case{"personal, user", false, 0, 1, 7, true, true, true},
             Case{"user, personal full", false, 0, 20, 0, false, false, false},
             Case{"admin, shared full", true, 24, 19, 0, true, false, false},
             Case{"admin, both full", true, 24, 20, 0, false, false, false},
         }) {
        SCOPED_TRACE(c.what);
        OpenWithLists(c.extraShared, c.personal, c.administrator, c.row);
        EXPECT_EQ(Enabled(IDC_WM_ADD), c.add);
        EXPECT_EQ(Enabled(IDC_WM_EDIT), c.edit);
        EXPECT_EQ(Enabled(IDC_WM_DELETE), c.del);
        // The page is closed and administrator rights restored, so the next case starts from the
        // same rights.
        DestroyWindow(page);
        qd::SetPrinterAdministrator(true);
    }
}

// The rows run <None>, the built-ins (1–6), S1 (7), S2 (8), Mine (9) and Ours (10), so row 9 is
// the personal "Mine". Answering No changes nothing. Answering Yes removes Mine from the personal
// store only, drops the choice back to <None> and clears the record except its default size.
TEST_F(WatermarkPageTest, DeleteAsksThenRemovesTheRecordFromItsListOnly) {
    StoreShared(BuiltInsAnd(2));
    StorePersonal({Mark(u"Mine"), Mark(u"Ours")});
    host.settings.Watermark = 9;
    Open();
    qd::AnswerMessageBoxes({IDNO});
    qd::Click(Control(page, IDC_WM_DELETE));
    ASSERT_EQ(qd::MessageBoxesShown().size(), 1u);
    qd::MessageBoxRecord box = qd::MessageBoxesShown()[0];
    EXPECT_EQ(box.text, u"Do you want to delete the selected watermark?\nWatermark Name : Mine");
    EXPECT_EQ(box.caption, u"T610 Series");
    EXPECT_EQ(box.type, UINT(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    EXPECT_EQ(PersonalNames(), (Names{u"Mine", u"Ours"})) << "No keeps it";
    EXPECT_EQ(host.settings.Watermark, 9);

    qd::AnswerMessageBoxes({IDYES});
    qd::Click(Control(page, IDC_WM_DELETE));
    EXPECT_EQ(PersonalNames(), (Names{u"Ours"}));
    EXPECT_EQ(SharedNames(), With(kBuiltIns, {u"S1", u"S2"}));
    EXPECT_EQ(Rows(), With(With({u"<None>"}, kBuiltIns), {u"S1", u"S2", u"Ours"}));
    EXPECT_EQ(host.settings.Watermark, 0);
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(RecordName(), u"");
    EXPECT_EQ(int{host.settings.WatermarkRecord.PointSize}, 72);
    EXPECT_GE(ChangeCount(page), 1);

    // Row 7 is now S1. Deleting it shows that shared records after the built-ins can also be
    // removed.
    qd::ChooseItem(Control(page, IDC_WATERMARK_LIST), 7);
    qd::AnswerMessageBoxes({IDYES});
    qd::Click(Control(page, IDC_WM_DELETE));
    EXPECT_EQ(SharedNames(), With(kBuiltIns, {u"S2"})) << "a shared one after the built-ins";
}

// The second built-in is replaced by "Changed", S1 is chosen and Transparent is flipped from its
// default. Default must put the built-in names back while keeping S1. It must also reset the
// choice, record and option, and report that as one change.
TEST_F(WatermarkPageTest, DefaultRestoresTheBuiltInsAndKeepsTheRest) {
    std::vector<WatermarkRecord> shared = BuiltInsAnd(1);
    shared[1] = Mark(u"Changed");
    StoreShared(shared);
    host.settings.Watermark = 7;
    host.settings.WatermarkRecord = shared[6];
    const DocSettings defaults = *GetDefaultDocSettings(host.DocumentContext());
    host.settings.WM_Transparent = !defaults.WM_Transparent;
    Open();
    qd::Click(Control(page, IDC_DEFAULT));
    EXPECT_EQ(SharedNames(), With(kBuiltIns, {u"S1"}));
    EXPECT_EQ(Rows(), With(With({u"<None>"}, kBuiltIns), {u"S1"}));
    EXPECT_EQ(host.settings.Watermark, defaults.Watermark);
    EXPECT_EQ(RecordName(), u"");
    EXPECT_EQ(host.settings.WM_Transparent, defaults.WM_Transparent);
    EXPECT_EQ(IsDlgButtonChecked(page, IDC_WM_TRANSPARENT),
              UINT(defaults.WM_Transparent ? BST_CHECKED : BST_UNCHECKED));
    EXPECT_EQ(ChangeCount(page), 1);
}

// The single stored record sits in a built-in slot, so Default overwrites it and the shared list
// ends up exactly the built-ins. The options already equal the defaults, so no change is reported.
TEST_F(WatermarkPageTest, DefaultFillsAShortSharedList) {
    StoreShared({Mark(u"Only")});
    const DocSettings* defaults = GetDefaultDocSettings(host.DocumentContext());
    host.settings.WM_Transparent = defaults->WM_Transparent;
    host.settings.WM_FirstPage = defaults->WM_FirstPage;
    host.settings.WM_Repeat = defaults->WM_Repeat;
    Open();
    qd::Click(Control(page, IDC_DEFAULT));
    EXPECT_EQ(SharedNames(), kBuiltIns);
    EXPECT_EQ(ChangeCount(page), 0) << "the settings were the defaults already";
}

// After row 2 is chosen, the draw journal is cleared and the page is repainted, so only that paint
// is inspected. Each DrawTextW call is taken as a list row, and each BitBlt of the shared-mark
// image is counted against rows named like a built-in.
TEST_F(WatermarkPageTest, ThePagePaintsThePreviewTheSummaryAndItsList) {
    StorePersonal({Mark(u"Mine")});
    Open();
    qd::ChooseItem(Control(page, IDC_WATERMARK_LIST), 2);
    qd::ClearDrawJournal();
    InvalidateRect(page, nullptr, FALSE);
    qd::Paint(page);
    bool preview = false, summary = false;
    std::vector<std::pair<std::u16string, LONG>> rows;
    size_t marks = 0, sharedRows = 0;
    for (const qd::DrawRecord& r : qd::DrawJournal()) {
        preview = preview || (r.call == "ExtTextOutW" && r.text == u"Top Secret");
        summary = summary || r.window == Control(page, IDC_SUMMARY_PANE);
        marks += r.call == "BitBlt" && r.sourceId == IDB_QDIMG_SHARED_MARK;
        if (r.call != "DrawTextW")
            continue;
        rows.emplace_back(r.text, r.rect.left);
        sharedRows += std::count(kBuiltIns.begin(), kBuiltIns.end(), r.text);
    }
    EXPECT_GT(sharedRows, 0u);
    EXPECT_EQ(marks, sharedRows) << "every shared row and no other has the mark";
    EXPECT_TRUE(preview) << "the chosen watermark in the preview";
    EXPECT_TRUE(summary);
    auto left = [&](const std::u16string& name) {
        for (auto& [text, x] : rows)
            if (text == name)
                return x;
        ADD_FAILURE() << "no row " << std::string(name.begin(), name.end());
        return LONG{0};
    };
    // GetDialogBaseUnits gives the horizontal base unit in its low word. With a unit of 8, for
    // example, named rows start 4 + 16 = 20 pixels right of <None>, and built-in and personal rows
    // share one indent.
    int half = LOWORD(GetDialogBaseUnits()) / 2;
    EXPECT_EQ(left(u"<None>") + half + 16, left(u"Mine")) << "named rows leave room for the mark";
    EXPECT_EQ(left(u"DRAFT"), left(u"Mine"));
}

// Opening the page alone must fill the favourites combo box and leave the sets in the work area.
TEST_F(WatermarkPageTest, TheFavouritesRowIsFilledWithThePage) {
    Open();
    EXPECT_GT(SendDlgItemMessageW(page, IDC_EASYSET_LIST, CB_GETCOUNT, 0, 0), 0);
    EXPECT_NE(host.block.WorkArea.EasySets, nullptr);
}

// While the page is open, the work area holds the six shared records, the preview and a white last
// custom colour. Apply reaches the host once, and destroying the page empties all of them.
TEST_F(WatermarkPageTest, ThePageKeepsItsListsUntilItGoes) {
    Open();
    UiWorkArea& work = host.block.WorkArea;
    EXPECT_NE(work.SharedWatermarks, nullptr);
    EXPECT_EQ(uint32_t{work.SharedWatermarkCount}, 6u);
    EXPECT_NE(work.Preview, nullptr);
    EXPECT_EQ(uint32_t{work.CustomColors[15]}, 0xFFFFFFu);
    Notify(page, PSN_APPLY);
    EXPECT_EQ(host.applies.size(), 1u);
    DestroyWindow(page);
    EXPECT_EQ(work.SharedWatermarks, nullptr);
    EXPECT_EQ(work.PersonalWatermarks, nullptr);
    EXPECT_EQ(uint32_t{work.SharedWatermarkCount}, 0u);
    EXPECT_EQ(work.Preview, nullptr);
}

} // namespace
} // namespace qdtest
