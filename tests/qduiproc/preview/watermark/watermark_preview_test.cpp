// The watermark preview: the angle tables, the setters that fill the preview, the page's place
// in the control, the ink colour, and the picture painted into the Watermark page's preview
// control (read back from the draw journal and the control's pixels).
#include "page_fixture.h"

#include "pages/page_context.h"
#include "preview/watermark/angle_tables.h"
#include "preview/watermark/watermark_preview.h"
#include "preview/watermark/watermark_text.h"

#include <page_control_ids.h>
#include <page_template_ids.h>
#include <qd/gdi_control.h>
#include <qd/user_control.h>

#include <algorithm>
#include <cstring>
#include <set>

namespace qdtest {
namespace {

TEST(AngleTablesTest, EntriesHoldTheValueHalfATenthOn) {
    struct Case {
        uint32_t tenths;
        int16_t sine;
        int16_t cosine;
    };
    // The cases trace real angles: sin(45.5°)×1000 is 713.3 and cos(45.5°)×1000 is 700.9, so the
    // entry for 450 tenths holds its angle plus half a degree, scaled by 1000 and cut toward zero
    // (900 gives cos(90.5°)×1000 = -8.7, held as -8). 3601 and 4050 show that the angle wraps at
    // 3600 tenths, and 0x10000 + 450 that only the low 16 bits of the angle count.
    for (Case c : {Case{450, 713, 700}, Case{0, 8, 999}, Case{900, 999, -8}, Case{3600, 8, 999},
                   Case{3601, 10, 999}, Case{4050, 713, 700}, Case{0x10000 + 450, 713, 700}}) {
        EXPECT_EQ(SinTenths(c.tenths), c.sine) << c.tenths;
        EXPECT_EQ(CosTenths(c.tenths), c.cosine) << c.tenths;
    }
    // One full turn, 0 through 3600 tenths, is swept; the cutting toward zero keeps every entry
    // within ±999, even at a quarter turn.
    for (uint32_t t = 0; t < 3601; ++t) {
        ASSERT_LE(std::abs(SinTenths(t)), 999) << t;
        ASSERT_LE(std::abs(CosTenths(t)), 999) << t;
    }
}

// Builds the baseline record the tests then change: named "Mark", style 1, 72 points, pure red and
// no frame. The value-initialised record is all zeros, so Text and FontFace, copied without their
// terminator, still end in a zero as long as the strings are shorter than the fields.
WatermarkRecord Record(const char16_t* text, const char16_t* face) {
    WatermarkRecord record{};
    // A count of 5 copies "Mark" together with its terminator.
    std::char_traits<char16_t>::copy(record.Name, u"Mark", 5);
    std::char_traits<char16_t>::copy(record.Text, text, std::char_traits<char16_t>::length(text));
    std::char_traits<char16_t>::copy(record.FontFace, face,
                                     std::char_traits<char16_t>::length(face));
    record.Style = 1;
    record.PointSize = 72;
    record.Color = RGB(255, 0, 0);
    record.Frame = kWatermarkFrameNone;
    return record;
}

struct PreviewDeleter {
    // The tests release each preview from CreateWatermarkPreview with LocalFree, so a PreviewPtr
    // frees it when it goes out of scope.
    void operator()(WatermarkPreview* preview) const { LocalFree(preview); }
};
using PreviewPtr = std::unique_ptr<WatermarkPreview, PreviewDeleter>;

TEST(WatermarkPreviewSettersTest, PaperSizeFillsThePageInThreeUnits) {
    PreviewPtr preview(CreateWatermarkPreview());
    ASSERT_TRUE(preview);
    // TRUE is portrait: 2100 by 2970 tenths of a millimetre is 8.27 by 11.69 inches and 595.3 by
    // 841.9 points, held as 827 by 1169 hundredths of an inch and 595 by 841 whole points.
    SetPreviewPaperSize(preview.get(), TRUE, 2100, 2970);
    EXPECT_EQ(preview->PageTenthMm.right, 2100);
    EXPECT_EQ(preview->PageTenthMm.bottom, 2970);
    EXPECT_EQ(preview->PageInches.right, 827);
    EXPECT_EQ(preview->PageInches.bottom, 1169);
    EXPECT_EQ(preview->PagePoints.right, 595);
    EXPECT_EQ(preview->PagePoints.bottom, 841);
    SetPreviewPaperSize(preview.get(), FALSE, 2100, 2970);
    EXPECT_EQ(preview->PageTenthMm.right, 2970) << "landscape swaps the sides";
    EXPECT_EQ(preview->PagePoints.bottom, 595);
}

TEST(WatermarkPreviewSettersTest, EverySetterIgnoresAMissingPreview) {
    WatermarkRecord record = Record(u"X", u"Arial");
    // Each setter, the fit and the paint are given a null preview; the test passes as long as none
    // of them touches it.
    SetPreviewPaperSize(nullptr, TRUE, 1, 1);
    SetPreviewWatermark(nullptr, record);
    SetPreviewStyle(nullptr, 2);
    SetPreviewText(nullptr, u"X");
    SetPreviewColor(nullptr, 0);
    SetPreviewFrame(nullptr, 2);
    SetPreviewPositionX(nullptr, 1);
    SetPreviewPositionY(nullptr, 1);
    FitPreviewPage(nullptr, nullptr, nullptr);
    PaintWatermarkPreview(nullptr, nullptr, IDC_WATERMARK_PREVIEW, nullptr, nullptr);
}

class WatermarkFontTest : public RootedTest {
protected:
    // The font tests replace the family list the display reports, so the default list is put back
    // after each one.
    void TearDown() override { qd::SetFontFamilies(qd::DefaultFontFamilies()); }
};

TEST_F(WatermarkFontTest, TheRecordsFaceIsShownAsTheDisplayShowsIt) {
    qd::SetFontFamilies({{u"Courier", SHIFTJIS_CHARSET, FIXED_PITCH | FF_MODERN},
                         {u"Wingdings", SYMBOL_CHARSET, VARIABLE_PITCH | FF_DECORATIVE},
                         {u"Times", SHIFTJIS_CHARSET, VARIABLE_PITCH | FF_ROMAN}});
    LOGFONTW gui{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui);
    struct Case {
        const char16_t* face;
        const char16_t* shown;
        BYTE charSet;
    };
    // Courier and Times are shown under their New names with the ANSI charset, Wingdings keeps its
    // symbol charset, and the two Japanese faces take the display faces listed. A face that
    // matches nothing exactly, such as lowercase courier, is kept as written, with the charset of
    // the default GUI font.
    for (Case c : {Case{u"Courier", u"Courier New", ANSI_CHARSET},
                   Case{u"Times", u"Times New Roman", ANSI_CHARSET},
                   Case{u"Wingdings", u"Wingdings", SYMBOL_CHARSET},
                   Case{u"平成角ゴシックW5", u"ＭＳ ゴシック", gui.lfCharSet},
                   Case{u"平成明朝W3", u"ＭＳ 明朝", gui.lfCharSet},
                   Case{u"courier", u"courier", gui.lfCharSet}}) {
        PreviewPtr preview(CreateWatermarkPreview());
        SetPreviewWatermark(preview.get(), Record(u"T", c.face));
        EXPECT_EQ(std::u16string(preview->Font.lfFaceName), c.shown);
        EXPECT_EQ(preview->Font.lfCharSet, c.charSet) << std::u16string(c.shown).size();
    }
}

TEST_F(WatermarkFontTest, StyleSizeAngleAndTheRestComeFromTheRecord) {
    WatermarkRecord record = Record(u"0123456789012345678901234567890123", u"Arial");
    record.Style = 4;
    record.PointSize = 120;
    record.Angle = -45;
    record.Color = 0xFF123456;
    record.PositionX = -30;
    record.PositionY = 70;
    record.Frame = kWatermarkFrameSquare;
    PreviewPtr preview(CreateWatermarkPreview());
    SetPreviewWatermark(preview.get(), record);
    EXPECT_EQ(std::u16string(preview->Text).size(), 32u) << "the record's text is 32 wide";
    EXPECT_EQ(preview->Font.lfWeight, FW_BOLD);
    EXPECT_EQ(preview->Font.lfItalic, 1);
    EXPECT_EQ(preview->Font.lfHeight, 120);
    // lfEscapement holds tenths of a degree, so an angle of -45 becomes -450.
    EXPECT_EQ(preview->Font.lfEscapement, -450);
    // The colour keeps its high byte as given; the ink test below shows that such a byte is
    // dropped only when the ink is worked out.
    EXPECT_EQ(preview->Color, 0xFF123456u);
    EXPECT_EQ(preview->PositionX, -30);
    EXPECT_EQ(preview->PositionY, 70);
    EXPECT_EQ(preview->Frame, kWatermarkFrameSquare);

    struct Style {
        int32_t style;
        LONG weight;
        BYTE italic;
    };
    // Style 1 is regular, 2 italic, 3 bold, and 4 (set above) bold italic; 0 and 5 fall outside
    // that range and come out bold and upright.
    for (Style s : {Style{1, FW_NORMAL, 0}, Style{2, FW_NORMAL, 1}, Style{3, FW_BOLD, 0},
                    Style{0, FW_BOLD, 0}, Style{5, FW_BOLD, 0}}) {
        SetPreviewStyle(preview.get(), s.style);
        EXPECT_EQ(preview->Font.lfWeight, s.weight) << s.style;
        EXPECT_EQ(preview->Font.lfItalic, s.italic) << s.style;
    }
    std::u16string longText(100, u'x');
    // SetPreviewText keeps at most 63 characters, so a 100-character text is cut to 63.
    SetPreviewText(preview.get(), longText.c_str());
    EXPECT_EQ(std::u16string(preview->Text).size(), 63u);
}

TEST(WatermarkInkTest, TransparentTintsAndGrayscaleGreys) {
    struct Case {
        uint8_t transparent;
        uint8_t selectColor;
        COLORREF ink;
    };
    for (Case c : {Case{0, 0, RGB(255, 0, 0)}, Case{1, 0, RGB(252, 125, 125)},
                   Case{1, 1, RGB(163, 163, 163)}, Case{0, 1, RGB(76, 76, 76)}}) {
        DocSettings settings{};
        settings.WM_Transparent = c.transparent;
        settings.SelectColor = c.selectColor;
        // 0xFF0000FF has red at 255 and a high byte set; the plain case gives pure red, so that
        // byte is dropped. Transparent alone lightens the red, SelectColor alone turns it into a
        // dark grey, and both together give a light grey. The paint tests expect the two light
        // inks on both the text and its frame.
        EXPECT_EQ(WatermarkInkColor(0xFF0000FF, settings), c.ink)
            << int(c.transparent) << int(c.selectColor);
    }
}

// A bare page procedure: it stores the context passed with WM_INITDIALOG on the page and returns 0
// for every message, leaving all other handling to the dialog manager.
INT_PTR CALLBACK PreviewPageProc(HWND page, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG)
        StorePageContext(page, lParam);
    return 0;
}

class WatermarkPaintTest : public PageTest {
protected:
    void SetUp() override {
        // Each test starts from an A4 portrait preview and the record "SECRET" in Arial; only the
        // tests that call Open have a page to paint on.
        PageTest::SetUp();
        preview.reset(CreateWatermarkPreview());
        SetPreviewPaperSize(preview.get(), TRUE, 2100, 2970);
        host.settings.WatermarkRecord = Record(u"SECRET", u"Arial");
    }
    void TearDown() override {
        // The palette test lowers the screen to 8 bits per pixel, so each test puts it back to 32
        // for the tests that follow.
        qd::SetScreenBitsPerPixel(32);
        PageTest::TearDown();
    }
    HWND Open() {
        page = OpenPage(IDD_WATERMARK, PreviewPageProc);
        return page;
    }
    HWND Control() { return GetDlgItem(page, IDC_WATERMARK_PREVIEW); }
    std::vector<qd::DrawRecord> Paint() {
        // The record is reloaded from the host settings first, so edits to
        // host.settings.WatermarkRecord reach the preview, and the journal is cleared so that only
        // this paint's calls come back.
        SetPreviewWatermark(preview.get(), host.settings.WatermarkRecord);
        qd::ClearDrawJournal();
        PaintWatermarkPreview(preview.get(), page, IDC_WATERMARK_PREVIEW, &host.settings,
                              host.DocumentContext());
        return qd::DrawJournal();
    }
    static std::vector<qd::DrawRecord> Calls(const std::vector<qd::DrawRecord>& journal,
                                             const std::string& call) {
        std::vector<qd::DrawRecord> found;
        std::copy_if(journal.begin(), journal.end(), std::back_inserter(found),
                     [&](const qd::DrawRecord& r) { return r.call == call; });
        return found;
    }
    static POINT Middle(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    static POINT Middle(const std::vector<POINT>& points) {
        // The middle of the points' bounding box; the list must not be empty, because the box
        // starts at points[0].
        RECT box{points[0].x, points[0].y, points[0].x, points[0].y};
        for (POINT p : points)
            box = RECT{std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
                       std::max(box.bottom, p.y)};
        return Middle(box);
    }
    bool OnThePage(const qd::DrawRecord& r) const {
        const RECT& p = preview->PagePixels;
        return std::all_of(r.points.begin(), r.points.end(), [&](POINT at) {
            // The comparisons are strict, so anything drawn on the page's border, such as its
            // outline, does not count as on the page.
            return at.x > p.left && at.x < p.right && at.y > p.top && at.y < p.bottom;
        });
    }

    PreviewPtr preview;
    HWND page = nullptr;
};

TEST_F(WatermarkPaintTest, ThePageIsScaledToTheLongestPaperAndCentred) {
    HWND control = CreateWindowExW(0, u"Static", u"", WS_CHILD | WS_VISIBLE, 0, 0, 200, 200, sheet,
                                   nullptr, nullptr, nullptr);
    FitPreviewPage(preview.get(), control, &host.settings);
    // For A4 in a 200 by 200 control the page comes out 91 by 129 pixels, keeping the 2100:2970
    // ratio, and it is centred, which puts its top left corner at 54,35.
    EXPECT_EQ(preview->PagePixels.right - preview->PagePixels.left, 91);
    EXPECT_EQ(preview->PagePixels.bottom - preview->PagePixels.top, 129);
    EXPECT_EQ(preview->PagePixels.left, (200 - 91) / 2);
    EXPECT_EQ(preview->PagePixels.top, (200 - 129) / 2);

    // With user paper, the user length of 12000 becomes the reference and fills the whole 200
    // pixels, so the 2100 width comes out as 2100×200/12000 = 35.
    host.settings.PaperSize = DMPAPER_USER;
    host.settings.UserPaper_Length = 12000;
    SetPreviewPaperSize(preview.get(), TRUE, 2100, 12000);
    FitPreviewPage(preview.get(), control, &host.settings);
    EXPECT_EQ(preview->PagePixels.bottom - preview->PagePixels.top, 200) << "reference 12000";
    EXPECT_EQ(preview->PagePixels.right - preview->PagePixels.left, 35);
}

TEST_F(WatermarkPaintTest, ThePositionPutsTheMiddleOfTheTextOnThePage) {
    Open();
    struct Case {
        int32_t x;
        int32_t y;
        int16_t angle;
    };
    for (Case c :
         {Case{0, 0, 0}, Case{0, 0, 45}, Case{0, 0, -90}, Case{50, -50, 0}, Case{-100, 100, 30}}) {
        host.settings.WatermarkRecord.PositionX = c.x;
        host.settings.WatermarkRecord.PositionY = c.y;
        host.settings.WatermarkRecord.Angle = c.angle;
        std::vector<qd::DrawRecord> texts = Calls(Paint(), "ExtTextOutW");
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, u"SECRET");
        EXPECT_EQ(texts[0].escapement, c.angle * 10);
        const RECT& p = preview->PagePixels;
        // Positions run from -100 to 100 across the page, with x growing to the right and y
        // growing upward. For x 50 and y -50, (100+50)/200 and (100-(-50))/200 are both 0.75, so
        // the middle lands three quarters across and three quarters down.
        POINT want{p.left + (p.right - p.left) * (100 + c.x) / 200,
                   p.top + (p.bottom - p.top) * (100 - c.y) / 200};
        POINT got = Middle(texts[0].rect);
        // Three pixels of slack cover rounding, above all for rotated text.
        EXPECT_NEAR(got.x, want.x, 3) << c.x << "," << c.y << " at " << c.angle;
        EXPECT_NEAR(got.y, want.y, 3) << c.x << "," << c.y << " at " << c.angle;
    }
}

TEST_F(WatermarkPaintTest, TheTextIsInkedAndFramedAsTheSettingsSay) {
    Open();
    host.settings.WM_Transparent = 1;
    host.settings.WatermarkRecord.Frame = kWatermarkFrameCircle;
    std::vector<qd::DrawRecord> journal = Paint();
    std::vector<qd::DrawRecord> texts = Calls(journal, "ExtTextOutW");
    ASSERT_EQ(texts.size(), 1u);
    // The text gets the transparent tint of the record's red.
    EXPECT_EQ(texts[0].textColor, RGB(252, 125, 125));
    std::vector<qd::DrawRecord> frames = Calls(journal, "Polyline");
    ASSERT_EQ(frames.size(), 1u);
    // A circle frame is drawn as a single polyline of 361 points in the text's ink, and its middle
    // lies within 2 pixels of the text's middle.
    EXPECT_EQ(frames[0].points.size(), 361u);
    EXPECT_EQ(frames[0].penColor, RGB(252, 125, 125));
    POINT text = Middle(texts[0].rect), frame = Middle(frames[0].points);
    EXPECT_NEAR(frame.x, text.x, 2) << "the frame surrounds the text";
    EXPECT_NEAR(frame.y, text.y, 2);

    host.settings.SelectColor = 1;
    host.settings.WatermarkRecord.Frame = kWatermarkFrameSquare;
    frames = Calls(Paint(), "Polyline");
    ASSERT_EQ(frames.size(), 1u);
    // A square frame is a 5-point polyline. At angle 0 its sides lie along the axes, so point 0
    // shares its x with point 3 and its y with point 1.
    EXPECT_EQ(frames[0].points.size(), 5u);
    EXPECT_EQ(frames[0].penColor, RGB(163, 163, 163));
    EXPECT_EQ(frames[0].points[0].x, frames[0].points[3].x) << "upright: squared up";
    EXPECT_EQ(frames[0].points[0].y, frames[0].points[1].y);

    // A zero first character empties the text.
    host.settings.WatermarkRecord.Text[0] = 0;
    journal = Paint();
    EXPECT_TRUE(Calls(journal, "ExtTextOutW").empty());
    EXPECT_TRUE(Calls(journal, "Polyline").empty()) << "no frame round no text";
}

TEST_F(WatermarkPaintTest, RepeatTilesWholeStepsOverThePage) {
    Open();
    host.settings.WM_Repeat = 1;
    host.settings.WatermarkRecord.PointSize = 36;
    host.settings.WatermarkRecord.Frame = kWatermarkFrameSquare;
    for (int16_t angle : {0, 30, -60}) {
        host.settings.WatermarkRecord.Angle = angle;
        std::vector<qd::DrawRecord> journal = Paint();
        std::vector<qd::DrawRecord> texts = Calls(journal, "ExtTextOutW");
        ASSERT_GT(texts.size(), 4u);
        EXPECT_EQ(Calls(journal, "Polyline").size(), texts.size()) << "a frame for every text";
        std::set<LONG> xs, ys;
        for (const qd::DrawRecord& t : texts) {
            xs.insert(t.rect.left);
            ys.insert(t.rect.top);
        }
        // The number of distinct lefts times the number of distinct tops equals the number of
        // texts only when every column meets every row, so the tiles form a full grid at every
        // angle tried.
        EXPECT_EQ(xs.size() * ys.size(), texts.size()) << "a full grid at " << angle;
        // Both the last column and the last row start beyond the page's right and bottom edges.
        EXPECT_GT(*xs.rbegin(), preview->PagePixels.right) << "it runs past the page";
        EXPECT_GT(*ys.rbegin(), preview->PagePixels.bottom);
    }
}

TEST_F(WatermarkPaintTest, ThePictureReachesTheControlAndLeavesNothingBehind) {
    Open();
    // Counting live GDI objects before and after the paint shows that it deletes every object it
    // creates.
    size_t live = qd::LiveGdiObjects();
    std::vector<qd::DrawRecord> journal = Paint();
    EXPECT_EQ(qd::LiveGdiObjects(), live);
    std::vector<qd::DrawRecord> blits = Calls(journal, "BitBlt");
    ASSERT_FALSE(blits.empty());
    // The last BitBlt targets the preview control, and the pixels read back from that control show
    // what it received.
    EXPECT_EQ(blits.back().window, Control());
    const RECT& p = preview->PagePixels;
    HDC shown = GetDC(Control());
    // The pixel on the page's left edge, halfway down, is black, while one 3 pixels inside the top
    // left corner is white.
    EXPECT_EQ(qd::PixelAt(shown, p.left, (p.top + p.bottom) / 2), RGB(0, 0, 0)) << "the outline";
    EXPECT_EQ(qd::PixelAt(shown, p.left + 3, p.top + 3), RGB(255, 255, 255));
    ReleaseDC(Control(), shown);

    // A non-empty overlay name, with the driver reporting its hard disk as "True", makes the paint
    // add grey (128,128,128) lines inside the page.
    host.settings.OverlayName[0] = 'F';
    host.driver.hardDisk = "True";
    host.settings.SelectColor = 1;
    auto marks = [&] {
        std::vector<qd::DrawRecord> lines = Calls(Paint(), "LineTo");
        return std::count_if(lines.begin(), lines.end(), [&](const qd::DrawRecord& r) {
            return r.penColor == RGB(128, 128, 128) && OnThePage(r);
        });
    };
    // Eight grey lines inside the page means two for each of the four corners.
    EXPECT_EQ(marks(), 8) << "an L at each corner of an overlay page";
    host.driver.hardDisk = "False";
    EXPECT_EQ(marks(), 0) << "the overlay lives on the printer's disk";
}

TEST_F(WatermarkPaintTest, APaletteDisplayGetsThePictureThroughThePalette) {
    // At 8 bits per pixel the picture goes to the control through one StretchDIBits call and no
    // BitBlt, and the GDI count shows the palette made for it is gone when the paint returns.
    qd::SetScreenBitsPerPixel(8);
    Open();
    size_t live = qd::LiveGdiObjects();
    std::vector<qd::DrawRecord> journal = Paint();
    EXPECT_EQ(qd::LiveGdiObjects(), live) << "the palette is deleted";
    std::vector<qd::DrawRecord> copies = Calls(journal, "StretchDIBits");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].window, Control());
    EXPECT_TRUE(Calls(journal, "BitBlt").empty());
}

TEST_F(WatermarkPaintTest, NoControlNoPicture) {
    Open();
    qd::ClearDrawJournal();
    // 4242 is an id that no control on the page has, so the paint draws nothing at all.
    PaintWatermarkPreview(preview.get(), page, 4242, &host.settings, host.DocumentContext());
    EXPECT_TRUE(qd::DrawJournal().empty());
}

} // namespace
} // namespace qdtest
