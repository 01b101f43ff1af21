// The shared page helpers: numbers in tenths and hundredths as text and back, the numeric
// edit filter, text joining, the duplex names, owner-drawn item colours and strips, and the
// settings classes.
#include "page_fixture.h"

#include "pages/number_text.h"
#include "pages/owner_draw_items.h"
#include "pages/settings_classes.h"
#include "pages/shell_open.h"

#include <common/picture_library_ids.h>
#include <page_control_ids.h>
#include <page_template_ids.h>
#include <qd/gdi_control.h>
#include <qd/user_control.h>

#include <climits>

namespace qdtest {
namespace {

class PageHelpersTest : public PageTest {};

// The sign is written apart from the digits, so -5 gives "-0.5" and "-0.05". INT32_MIN, whose
// magnitude no positive int32 can hold, must still come out in full.
TEST(NumberTextTest, NumbersAreWrittenWithTheirSignApart) {
    struct Case {
        int32_t value;
        const char16_t* tenths;
        const char16_t* hundredths;
    };
    for (Case c :
         {Case{25, u"2.5", u"0.25"}, Case{-5, u"-0.5", u"-0.05"}, Case{1234, u"123.4", u"12.34"},
          Case{0, u"0.0", u"0.00"}, Case{INT32_MIN, u"-214748364.8", u"-21474836.48"}}) {
        WCHAR text[32];
        FormatTenths(c.value, text, 32);
        EXPECT_EQ(Text(text), c.tenths);
        FormatHundredths(c.value, text, 32);
        EXPECT_EQ(Text(text), c.hundredths);
    }
    // A buffer of 4 holds three characters plus the terminator, so "123.4" is cut to "123". The
    // 'x' fill shows that the unused tail is overwritten.
    WCHAR small[4] = {u'x', u'x', u'x', u'x'};
    FormatTenths(1234, small, 4);
    EXPECT_EQ(Text(small), u"123") << "cut to the buffer";
}

// Extra decimal places are cut off, not rounded ("12.57" gives 125 tenths). Leading spaces and '+'
// are accepted, and a comma ends the number. A non-digit in a decimal place reads as 0, so "7.x9"
// gives 709 hundredths. The overlong text ends at 21474835 in both scales.
TEST(NumberTextTest, TextsAreReadToTwoDecimalPlaces) {
    struct Case {
        const char16_t* text;
        int32_t tenths;
        int32_t hundredths;
    };
    for (Case c : {Case{u"12.5", 125, 1250}, Case{u"12.57", 125, 1257}, Case{u"1.25", 12, 125},
                   Case{u"1.2", 12, 120}, Case{u"-0.5", -5, -50}, Case{u"  +3", 30, 300},
                   Case{u"12,5", 120, 1200}, Case{u"7.x9", 70, 709}, Case{u"abc", 0, 0},
                   Case{u"", 0, 0}, Case{u"99999999999", 214748350, 2147483500}}) {
        EXPECT_EQ(ParseTenths(c.text), c.tenths) << Text(c.text).size();
        EXPECT_EQ(ParseHundredths(c.text), c.hundredths);
    }
}

// The limit is the longer of the two bounds as text, sign included. 25 and 400 give 3, -100 (four
// characters) and 50 give 4, and 1 and 9999 give 4.
TEST(NumberTextTest, DigitLimitIsTheLongerText) {
    EXPECT_EQ(DigitLimit(25, 400), 3);
    EXPECT_EQ(DigitLimit(-100, 50), 4);
    EXPECT_EQ(DigitLimit(1, 9999), 4);
}

TEST_F(PageHelpersTest, TheNumericFilterCutsAtTheFirstCharacterNotTaken) {
    // The page comes straight from the template with a procedure that handles nothing, so only the
    // copies edit box and the filter are exercised.
    HWND page = CreateDialogParamW(
        templates, MAKEINTRESOURCEW(IDD_BASICS), sheet,
        [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return 0; }, 0);
    struct Case {
        const char16_t* typed;
        BOOL minus;
        BOOL point;
        const char16_t* shown;
    };
    // A letter cuts "12a3" to "12". An allowed minus is kept wherever it stands, and so is an
    // allowed point, even when repeated. A minus that is not allowed at position 0 leaves the box
    // empty.
    for (Case c : {Case{u"12a3", FALSE, FALSE, u"12"}, Case{u"1-2-", TRUE, FALSE, u"1-2-"},
                   Case{u"1.2.3", FALSE, TRUE, u"1.2.3"}, Case{u"-1", FALSE, TRUE, u""}}) {
        SetDlgItemTextW(page, IDC_COPIES, c.typed);
        FilterNumericEdit(page, IDC_COPIES, c.typed, c.minus, c.point);
        WCHAR shown[32] = {};
        GetDlgItemTextW(page, IDC_COPIES, shown, 32);
        EXPECT_EQ(Text(shown), c.shown) << Text(c.typed).size();
    }
    // The box is filled only through the filter here. After the cut at index 2, the caret sits
    // there with nothing selected.
    DWORD start = 0, end = 0;
    SetDlgItemTextW(page, IDC_COPIES, u"");
    FilterNumericEdit(page, IDC_COPIES, u"12a3", FALSE, FALSE);
    SendDlgItemMessageW(page, IDC_COPIES, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                        reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 2u);
    EXPECT_EQ(end, 2u);
}

TEST(TextJoinTest, TextsAreCopiedAndJoinedInLocalMemory) {
    // Both results are local memory that the caller frees with LocalFree. When the suffix is null,
    // AppendText returns null but leaves the original string allocated, so the caller still owns
    // it.
    WCHAR* text = DuplicateText(u"Paper");
    ASSERT_NE(text, nullptr);
    text = AppendText(text, u" Size");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(Text(text), u"Paper Size");
    EXPECT_EQ(AppendText(text, nullptr), nullptr);
    EXPECT_EQ(Text(text), u"Paper Size") << "nothing freed when the suffix is missing";
    LocalFree(text);
    EXPECT_EQ(DuplicateText(nullptr), nullptr);
}

TEST_F(PageHelpersTest, DuplexNamesComeFromThePictureLibrary) {
    WCHAR name[32];
    // Values 1 to 3 name the duplex pictures. Value 4 has no name and gives an empty string.
    for (auto [value, expected] : {std::pair<int, const char16_t*>{1, u"None"},
                                   {2, u"DuplexNoTumble"},
                                   {3, u"DuplexTumble"},
                                   {4, u""}}) {
        LoadDuplexName(value, name, 32);
        EXPECT_EQ(Text(name), expected) << value;
    }
}

TEST_F(PageHelpersTest, ItemBackgroundsFollowTheItemsState) {
    HDC dc = CreateCompatibleDC(nullptr);
    HDC screen = GetDC(nullptr);
    HBITMAP surface = CreateCompatibleBitmap(screen, 40, 20);
    ReleaseDC(nullptr, screen);
    SelectObject(dc, surface);
    struct Case {
        UINT type;
        UINT state;
        int colour;
    };
    // A selected and disabled item differs by control type: a combo box gets COLOR_INACTIVECAPTION
    // and a list box gets the highlight. Disabled alone gives button face for a combo box and
    // window colour for a list box.
    for (Case c :
         {Case{ODT_COMBOBOX, ODS_SELECTED | ODS_DISABLED, COLOR_INACTIVECAPTION},
          Case{ODT_LISTBOX, ODS_SELECTED | ODS_DISABLED, COLOR_HIGHLIGHT},
          Case{ODT_COMBOBOX, ODS_SELECTED, COLOR_HIGHLIGHT},
          Case{ODT_COMBOBOX, ODS_DISABLED, COLOR_BTNFACE},
          Case{ODT_LISTBOX, ODS_DISABLED, COLOR_WINDOW}, Case{ODT_COMBOBOX, 0, COLOR_WINDOW}}) {
        DRAWITEMSTRUCT item{};
        item.CtlType = c.type;
        item.itemState = c.state;
        item.hDC = dc;
        // The rectangle 5..30 by 5..15, inflated by 2, becomes 3..32 by 3..17. So (3,3) is filled,
        // and (1,1) must still match the untouched corner.
        item.rcItem = RECT{5, 5, 30, 15};
        FillItemBackground(&item, 2);
        EXPECT_EQ(qd::PixelAt(dc, 3, 3), GetSysColor(c.colour)) << c.type << " " << c.state;
        EXPECT_EQ(qd::PixelAt(dc, 1, 1), qd::PixelAt(dc, 0, 0)) << "inflated by 2 only";
    }
    DeleteDC(dc);
    DeleteObject(surface);
}

TEST_F(PageHelpersTest, AStripCellIsDrawnOverItsMaskBesideTheText) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP surface = CreateCompatibleBitmap(dc, 200, 40);
    SelectObject(dc, surface);
    DRAWITEMSTRUCT item{};
    item.hDC = dc;
    item.rcItem = RECT{0, 0, 200, 40};
    qd::ClearDrawJournal();
    // The mask is drawn with SRCAND and then the picture with SRCINVERT, in that order, next to
    // the text "Staple".
    DrawStripIconItem(&item, IDB_QDIMG_HINT_MARK, IDB_QDIMG_HINT_MARK_MASK, 0, u"Staple");
    std::vector<qd::DrawRecord> journal = qd::DrawJournal();
    std::vector<std::pair<DWORD, WORD>> blits;
    bool text = false;
    for (const qd::DrawRecord& record : journal) {
        if (record.call == "StretchBlt")
            blits.push_back({record.rop, record.sourceId});
        text = text || record.text == u"Staple";
    }
    EXPECT_EQ(blits, (std::vector<std::pair<DWORD, WORD>>{{SRCAND, IDB_QDIMG_HINT_MARK_MASK},
                                                          {SRCINVERT, IDB_QDIMG_HINT_MARK}}));
    EXPECT_TRUE(text);

    qd::ClearDrawJournal();
    size_t objects = qd::LiveGdiObjects();
    // Picture id 9999 does not load, so no cell is drawn. The mask that did load must be released,
    // which brings the live GDI count back to where it was.
    DrawStripIconItem(&item, 9999, IDB_QDIMG_HINT_MARK_MASK, 0, u"Staple");
    for (const qd::DrawRecord& record : qd::DrawJournal())
        EXPECT_NE(record.call, "StretchBlt") << "no cell without both bitmaps";
    EXPECT_EQ(qd::LiveGdiObjects(), objects) << "the bitmap that loaded is freed";
    DeleteDC(dc);
    DeleteObject(surface);
}

TEST_F(PageHelpersTest, BitmapSizesArePackedWidthFirst) {
    HBITMAP bitmap = LoadBitmapW(images, MAKEINTRESOURCEW(IDB_QDIMG_VERSION_PICTURE));
    // The width is in the low 32 bits and the height in the high 32. A handle that is not a
    // bitmap, like the stock brush, gives 0.
    uint64_t size = QueryBitmapSize(bitmap);
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    EXPECT_EQ(size & 0xFFFFFFFF, uint64_t(info.bmWidth));
    EXPECT_EQ(size >> 32, uint64_t(info.bmHeight));
    DeleteObject(bitmap);
    EXPECT_EQ(QueryBitmapSize(static_cast<HBITMAP>(GetStockObject(WHITE_BRUSH))), 0u);
}

TEST_F(PageHelpersTest, SettingsClassesOfTheContext) {
    DocSettings& s = host.settings;
    // Corners 0 and 3 give duplex mode 2, and corners 4 and 11 give mode 3.
    for (auto [corner, mode] : {std::pair<uint8_t, uint8_t>{0, 2}, {3, 2}, {4, 3}, {11, 3}}) {
        s.BindingCorner = corner;
        EXPECT_EQ(DuplexModeOfCorner(s), mode) << int(corner);
    }
    s.Orientation = kOrientationPortrait;
    s.Nup = kNup2;
    // Portrait with 2-up gives layout class 1. A null context gives 0.
    EXPECT_EQ(LayoutClassOfContext(host.DocumentContext()), 1);
    EXPECT_EQ(LayoutClassOfContext(nullptr), 0);

    s.Nup = 0;
    s.BindingEdge = kBindAuto;
    s.BindingCorner = 3;
    // With automatic binding and no n-up, corner 3 is changed to 1. The new corner is both
    // returned and written into the sheet's record.
    EXPECT_EQ(FixBindingCornerOfContext(host.DocumentContext()), 1);
    EXPECT_EQ(s.BindingCorner, 1);
    EXPECT_EQ(FixNupOrderOfContext(nullptr), 0);

    // The FALSE table starts at "1up". The TRUE table leaves it out and starts at "2up".
    const OptionEntry* withOneUp = GetNupKeywordTable(FALSE);
    const OptionEntry* withoutOneUp = GetNupKeywordTable(TRUE);
    EXPECT_STREQ(withOneUp->keyword, "1up");
    EXPECT_STREQ(withoutOneUp->keyword, "2up");
    // A null context falls back to the copies limit's maximum.
    EXPECT_EQ(GetMaxCopiesOfContext(nullptr), CopiesLimit.maximum);
}

TEST_F(PageHelpersTest, AddressesOpenThroughTheShell) {
    WCHAR directory[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, directory);
    // The first call runs under the default result and must succeed. Setting the result to 2 makes
    // the second call fail. 42, above 32, is set afterwards.
    EXPECT_TRUE(OpenWithShell(sheet, u"http://10.0.0.5/"));
    qd::SetShellExecuteResult(2);
    EXPECT_FALSE(OpenWithShell(sheet, u"http://10.0.0.5/")) << "a result of 32 or less failed";
    qd::SetShellExecuteResult(42);
    std::vector<qd::ShellRequest> requests = qd::ShellRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].window, sheet);
    EXPECT_EQ(requests[0].operation, u"open");
    EXPECT_EQ(requests[0].file, u"http://10.0.0.5/");
    EXPECT_EQ(requests[0].parameters, u"");
    // The shell gets the process's current directory as the working directory, and SW_SHOW.
    EXPECT_EQ(requests[0].directory, Text(directory));
    EXPECT_EQ(requests[0].showCommand, SW_SHOW);
}

} // namespace
} // namespace qdtest
