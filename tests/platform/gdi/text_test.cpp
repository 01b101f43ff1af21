// Text: extents and metrics that match the pixels drawn, face names mapped onto DejaVu
// faces, rotation by the escapement, DrawTextW's layouts, font enumeration.
#include "gdi_test_support.h"

#include <temp_root.h>

#include <gmock/gmock.h>

#include <cstring>

using namespace gditest;
using ::testing::ElementsAre;

namespace {

// A dark blue distinct from the white canvas and from black, so the ink bounds pick up only
// glyphs.
constexpr COLORREF kInk = RGB(0, 0, 128);

// Escapement and orientation get the same value, and width 0 leaves the width to the font mapper.
// A negative height asks for the character height without internal leading, a positive one for the
// whole cell, as the extent tests check.
HFONT MakeFont(const char16_t* face, int height, int weight = FW_NORMAL, int escapement = 0,
               BYTE pitchAndFamily = DEFAULT_PITCH) {
    return CreateFontW(height, 0, escapement, escapement, weight, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       pitchAndFamily, face);
}

// A white 32-bit canvas with a font selected and text drawn in kInk without background.
class TextCanvas {
public:
    // TextCanvas owns the font it is given: the constructor selects it and keeps the object it
    // replaced. The transparent background mode means only glyph pixels leave white.
    TextCanvas(int width, int height, HFONT font) : target_(width, height), font_(font) {
        old_ = SelectObject(target_.dc(), font);
        SetTextColor(target_.dc(), kInk);
        SetBkMode(target_.dc(), TRANSPARENT);
    }
    // The old object goes back in first, so the font is no longer selected when it is deleted.
    ~TextCanvas() {
        SelectObject(target_.dc(), old_);
        DeleteObject(font_);
    }
    HDC dc() const { return target_.dc(); }
    // A failed measurement records a test failure and returns the zero size.
    SIZE Extent(std::u16string_view text) const {
        SIZE size{};
        EXPECT_TRUE(GetTextExtentPoint32W(dc(), text.data(), int(text.size()), &size));
        return size;
    }
    // Reads the size of the bitmap in the DC, so the bounds cover the whole canvas whatever size
    // it was built with.
    RECT Ink() const {
        BITMAP b{};
        GetObjectW(target_.bitmap(), sizeof b, &b);
        return InkBounds(dc(), RECT{0, 0, b.bmWidth, b.bmHeight}, kWhite);
    }
    const MemoryDc& target() const { return target_; }

private:
    MemoryDc target_;
    HFONT font_;
    HGDIOBJ old_;
};

// name labels the case in test names and messages, so it holds only letters and digits.
struct FontCase {
    const char* name;
    const char16_t* face;
    int height;
    int weight;
};

// gtest prints the case through this in failure messages instead of dumping its bytes.
void PrintTo(const FontCase& c, std::ostream* os) {
    *os << c.name;
}

class TextExtents : public qdtest::RootedTest, public ::testing::WithParamInterface<FontCase> {};

TEST_P(TextExtents, DrawnPixelsFillTheExtentAndStayInsideIt) {
    const FontCase& c = GetParam();
    TextCanvas canvas(300, 80, MakeFont(c.face, c.height, c.weight));
    std::u16string text = u"Quality 123 Wj";
    SIZE extent = canvas.Extent(text);
    TEXTMETRICW tm{};
    ASSERT_TRUE(GetTextMetricsW(canvas.dc(), &tm));
    // The extent height is the whole cell, ascent plus descent. For Arial at -12 the cell less its
    // internal leading must be 12 pixels; for the Courier case at 20 the cell itself is 20.
    EXPECT_EQ(extent.cy, tm.tmHeight);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    if (c.height < 0)
        EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, -c.height);
    else
        EXPECT_EQ(tm.tmHeight, c.height);

    // With the default alignment, (10,20) is the top-left of the cell. The ink may start up to 2
    // pixels in and stop up to 3 short of the extent's end.
    ASSERT_TRUE(TextOutW(canvas.dc(), 10, 20, text.data(), int(text.size())));
    RECT ink = canvas.Ink();
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.left, 12);
    EXPECT_LE(ink.right, 10 + extent.cx);
    EXPECT_GE(ink.right, 10 + extent.cx - 3);
    EXPECT_GE(ink.top, 20);
    EXPECT_LE(ink.bottom, 20 + extent.cy);
    EXPECT_GT(ink.bottom, 20 + tm.tmAscent); // the descender of j
}

// Unknown24 asks for a face that does not exist, which must still yield a font that measures and
// draws; the lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(Faces, TextExtents,
                         ::testing::Values(FontCase{"Arial12", u"Arial", -12, FW_NORMAL},
                                           FontCase{"ShellDlg11", u"MS Shell Dlg", -11, FW_NORMAL},
                                           FontCase{"TimesBold16", u"Times New Roman", -16,
                                                    FW_BOLD},
                                           FontCase{"CourierCell20", u"Courier New", 20, FW_NORMAL},
                                           FontCase{"Unknown24", u"No Such Face", -24, FW_NORMAL}),
                         [](const auto& info) { return std::string(info.param.name); });

class TextTest : public qdtest::RootedTest {};

TEST_F(TextTest, FaceNamesMapOntoFixedAndProportionalFaces) {
    // These canvases are only measured, so their 10 by 10 size does not matter.
    TextCanvas courier(10, 10, MakeFont(u"Courier New", -20));
    // A fixed face gives i and M the same width; a proportional face gives i less.
    EXPECT_EQ(courier.Extent(u"iiii").cx, courier.Extent(u"MMMM").cx);
    TextCanvas arial(10, 10, MakeFont(u"Arial", -20));
    EXPECT_LT(arial.Extent(u"iiii").cx, arial.Extent(u"MMMM").cx);
    // An empty face name with FF_MODERN still lands on a fixed-pitch face.
    TextCanvas modern(10, 10, MakeFont(u"", -20, FW_NORMAL, 0, FF_MODERN));
    EXPECT_EQ(modern.Extent(u"iiii").cx, modern.Extent(u"MMMM").cx);
    TextCanvas bold(10, 10, MakeFont(u"Arial", -20, FW_BOLD));
    EXPECT_GT(bold.Extent(u"MMMM").cx, arial.Extent(u"MMMM").cx);

    // A serif face draws other pixels than a sans one at the same size.
    TextCanvas times(60, 30, MakeFont(u"Times New Roman", -20));
    TextCanvas sans(60, 30, MakeFont(u"Arial", -20));
    TextOutW(times.dc(), 2, 2, u"T", 1);
    TextOutW(sans.dc(), 2, 2, u"T", 1);
    // Counts the pixels where the two renderings of T differ; more than 5 shows the faces draw
    // differently.
    int differing = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x)
            differing += times.target().At(x, y) != sans.target().At(x, y);
    EXPECT_GT(differing, 5);
    WCHAR face[LF_FACESIZE];
    // The return value counts the characters copied including the terminating zero: the 15 of
    // Times New Roman plus one gives 16. The name reported is the one asked for.
    EXPECT_EQ(GetTextFaceW(times.dc(), LF_FACESIZE, face), 16);
    EXPECT_EQ(std::u16string(face), u"Times New Roman");
}

struct RotationCase {
    const char* name;
    int escapement;
};

void PrintTo(const RotationCase& c, std::ostream* os) {
    *os << c.name;
}

class Rotation : public qdtest::RootedTest, public ::testing::WithParamInterface<RotationCase> {};

// The text runs along the escapement from the reference point (top-left of the cell): its
// ink spans the extent's length along that direction.
TEST_P(Rotation, TextRunsAlongTheEscapement) {
    // The escapement is in tenths of a degree, so 450 is 45 degrees.
    int e = GetParam().escapement;
    TextCanvas canvas(200, 200, MakeFont(u"Arial", -16, FW_NORMAL, e));
    std::u16string text = u"HHHHHHHH";
    SIZE extent = canvas.Extent(text);
    TEXTMETRICW tm{};
    GetTextMetricsW(canvas.dc(), &tm);
    ASSERT_TRUE(TextOutW(canvas.dc(), 100, 100, text.data(), int(text.size())));
    RECT ink = canvas.Ink();
    // Tenths of a degree to radians; 900 gives about pi / 2.
    double a = e * 3.14159265 / 1800.0;
    // The cell's four corners, turned about the reference point.
    double along[2] = {std::cos(a), -std::sin(a)}, down[2] = {std::sin(a), std::cos(a)};
    double xs[4], ys[4];
    // Bit 0 of i adds the extent's length along the text and bit 1 the cell height down it, so i =
    // 3 is the far corner; device y grows downward, hence the minus on the sine. At 900, along is
    // (0,-1) and down (1,0), giving corners (100,100), (100,100 - cx), (100 + h,100) and (100 +
    // h,100 - cx).
    for (int i = 0; i < 4; ++i) {
        double u = (i & 1) ? extent.cx : 0, v = (i & 2) ? tm.tmHeight : 0;
        xs[i] = 100 + along[0] * u + down[0] * v;
        ys[i] = 100 + along[1] * u + down[1] * v;
    }
    // The ink may reach one pixel past the turned cell's bounding box on each side.
    EXPECT_GE(ink.left, *std::min_element(xs, xs + 4) - 1);
    EXPECT_LE(ink.right, *std::max_element(xs, xs + 4) + 1);
    EXPECT_GE(ink.top, *std::min_element(ys, ys + 4) - 1);
    EXPECT_LE(ink.bottom, *std::max_element(ys, ys + 4) + 1);
    // The diagonal of the ink box must reach 85 percent of the extent, so the text is laid out
    // over nearly its whole length along the turned direction.
    double span = std::hypot(ink.right - ink.left, ink.bottom - ink.top);
    EXPECT_GT(span, extent.cx * 0.85);
}

// UpsideDown at 1800 runs leftwards from the reference point, with the cell above it.
INSTANTIATE_TEST_SUITE_P(Angles, Rotation,
                         ::testing::Values(RotationCase{"Flat", 0}, RotationCase{"Up45", 450},
                                           RotationCase{"Up90", 900}, RotationCase{"Down30", -300},
                                           RotationCase{"UpsideDown", 1800}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextTest, QuarterTurnStandsTheTextUp) {
    TextCanvas canvas(100, 200, MakeFont(u"Arial", -16, FW_NORMAL, 900));
    SIZE extent = canvas.Extent(u"Watermark");
    TextOutW(canvas.dc(), 20, 150, u"Watermark", 9);
    RECT ink = canvas.Ink();
    // At 900 the text reads upwards from (20,150). Its ink is over three times taller than wide
    // and stays between 150 - cx and 150 vertically. It lies right of x 20 because the cell's
    // downward side turns to face right.
    EXPECT_GT(ink.bottom - ink.top, 3 * (ink.right - ink.left));
    EXPECT_LE(ink.bottom, 150);
    EXPECT_GE(ink.top, 150 - extent.cx);
    EXPECT_GE(ink.left, 20);
}

TEST_F(TextTest, AlignmentOpaqueBackgroundAndCurrentPosition) {
    TextCanvas canvas(200, 60, MakeFont(u"Arial", -14));
    HDC dc = canvas.dc();
    SIZE extent = canvas.Extent(u"Ab");
    // With an opaque yellow background the whole cell is painted, so the ink bounds equal the
    // cell.
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(255, 255, 0));
    // (100,40) becomes the bottom-right corner of the cell, so the cell spans 100 - cx to 100 and
    // 40 - cy to 40.
    SetTextAlign(dc, TA_RIGHT | TA_BOTTOM);
    TextOutW(dc, 100, 40, u"Ab", 2);
    RECT ink = canvas.Ink();
    EXPECT_EQ(ink.left, 100 - extent.cx);
    EXPECT_EQ(ink.right, 100);
    EXPECT_EQ(ink.top, 40 - extent.cy);
    EXPECT_EQ(ink.bottom, 40);

    // TA_UPDATECP alone also puts the alignment back to left and top. The coordinates given to
    // TextOutW are then ignored: drawing starts at the current position, which afterwards moves on
    // by the extent, from 5 to 5 + cx.
    SetTextAlign(dc, TA_UPDATECP);
    MoveToEx(dc, 5, 0, nullptr);
    TextOutW(dc, 0, 0, u"Ab", 2);
    POINT now{};
    GetCurrentPositionEx(dc, &now);
    EXPECT_EQ(now.x, 5 + extent.cx);
}

TEST_F(TextTest, ExtTextOutClipsToItsRectangleAndFillsItWhenOpaque) {
    TextCanvas canvas(200, 40, MakeFont(u"Arial", -20));
    HDC dc = canvas.dc();
    RECT clip{10, 0, 30, 40};
    // Eight M's at 20 pixels run far past the 20-pixel clip, so the ink's right edge must end
    // within 2 pixels of the clip's edge at 30.
    ASSERT_TRUE(ExtTextOutW(dc, 10, 5, ETO_CLIPPED, &clip, u"MMMMMMMM", 8, nullptr));
    RECT ink = canvas.Ink();
    EXPECT_LE(ink.right, 30);
    EXPECT_GE(ink.right, 28);

    SetBkColor(dc, RGB(0, 255, 0));
    RECT fill{100, 10, 110, 20};
    // With no string and ETO_OPAQUE, only the 10 by 10 rectangle is filled with the background
    // colour: 100 green pixels.
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &fill, nullptr, 0, nullptr);
    EXPECT_EQ(CountPixels(dc, RECT{0, 0, 200, 40}, RGB(0, 255, 0)), 100);

    const INT advances[3] = {30, 30, 30};
    SIZE one = canvas.Extent(u"i");
    canvas.target().At(0, 0);
    // Advances of 30 each place the three i's 30 apart, so the journalled rectangle is 3 * 30 = 90
    // wide, though one i measures less than 30. The journal is not cleared, so its last entry is
    // this call.
    ExtTextOutW(dc, 0, 0, 0, nullptr, u"iii", 3, advances);
    auto journal = qd::DrawJournal();
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.back().rect.right - journal.back().rect.left, 90);
    EXPECT_LT(one.cx, 30);
}

TEST_F(TextTest, InformationDcMeasuresButDoesNotDraw) {
    // An information DC for the display gives fonts and measurements but draws nothing: measuring
    // works here and TextOutW fails.
    HDC info = CreateICW(u"DISPLAY", nullptr, nullptr, nullptr);
    HGDIOBJ old = SelectObject(info, GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{};
    EXPECT_TRUE(GetTextExtentPoint32W(info, u"Printer", 7, &size));
    EXPECT_GT(size.cx, 20);
    EXPECT_FALSE(TextOutW(info, 0, 0, u"Printer", 7));
    SelectObject(info, old);
    DeleteDC(info);
}

TEST_F(TextTest, TextCallsAreJournalledWithFontAndColours) {
    TextCanvas canvas(100, 100, MakeFont(u"Courier New", -12, FW_NORMAL, 450));
    qd::ClearDrawJournal();
    TextOutW(canvas.dc(), 10, 50, u"Confidential", 12);
    auto journal = qd::DrawJournal();
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].call, "TextOutW");
    EXPECT_EQ(journal[0].text, u"Confidential");
    EXPECT_EQ(journal[0].face, u"Courier New");
    // The journal keeps the requested height, -12, not a pixel size.
    EXPECT_EQ(journal[0].fontHeight, -12);
    EXPECT_EQ(journal[0].escapement, 450);
    EXPECT_EQ(journal[0].textColor, kInk);
}

class DrawTextTest : public qdtest::RootedTest {
protected:
    // canvas is declared before dc, which is initialised from it.
    TextCanvas canvas{200, 60, MakeFont(u"Arial", -12)};
    HDC dc = canvas.dc();
};

TEST_F(DrawTextTest, SingleLineCentredVerticallyReturnsTheTextsBottom) {
    RECT box{10, 10, 190, 50};
    SIZE extent = canvas.Extent(u"Letter");
    // The box is 40 pixels tall. Centring puts the line (40 - cy) / 2 below the box top, rounded
    // down, and the return value is the line's bottom measured from that top; for cy 14 that is 13
    // + 14 = 27.
    int bottom = DrawTextW(dc, u"Letter", -1, &box, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    int top = (40 - extent.cy) / 2;
    EXPECT_EQ(bottom, top + extent.cy);
    RECT ink = canvas.Ink();
    EXPECT_GE(ink.top, 10 + top);
    EXPECT_LE(ink.bottom, 10 + top + extent.cy);
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 10 + extent.cx);
}

TEST_F(DrawTextTest, EndEllipsisShortensTextThatDoesNotFit) {
    RECT box{0, 0, 60, 20};
    qd::ClearDrawJournal();
    DrawTextW(dc, u"A4 (210x297mm) Plain Paper", -1, &box,
              DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    auto journal = qd::DrawJournal();
    ASSERT_EQ(journal.size(), 1u);
    // The journal holds the shortened string actually drawn. It must end in three dots, keep at
    // least one character before them, and fit within the 60-pixel box.
    const std::u16string& shown = journal[0].text;
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown.substr(shown.size() - 3), u"...");
    EXPECT_LE(canvas.Extent(shown).cx, 60);
    EXPECT_LE(canvas.Ink().right, 60);
    // The flags are journalled as passed in.
    EXPECT_EQ(journal[0].flags, UINT(DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS));
}

TEST_F(DrawTextTest, PrefixesUnderlineUnlessTurnedOff) {
    RECT box{0, 0, 200, 30};
    qd::ClearDrawJournal();
    DrawTextW(dc, u"&File && more", -1, &box, DT_SINGLELINE);
    DrawTextW(dc, u"&File", -1, &box, DT_SINGLELINE | DT_NOPREFIX);
    auto journal = qd::DrawJournal();
    ASSERT_EQ(journal.size(), 2u);
    // A single ampersand is dropped as a prefix mark and a doubled one draws one ampersand; with
    // DT_NOPREFIX the text is drawn unchanged.
    EXPECT_EQ(journal[0].text, u"File & more");
    EXPECT_EQ(journal[1].text, u"&File");
}

TEST_F(DrawTextTest, CalcRectMeasuresAndLinesStackDownwards) {
    // An empty box at (5,5). DT_CALCRECT only measures: it widens the box to the longer line,
    // lowers its bottom by two line heights, and returns that height.
    RECT box{5, 5, 5, 5};
    int height = DrawTextW(dc, u"One\nLonger line", -1, &box, DT_CALCRECT);
    SIZE longer = canvas.Extent(u"Longer line");
    EXPECT_EQ(height, 2 * longer.cy);
    EXPECT_EQ(box.right, 5 + longer.cx);
    EXPECT_EQ(box.bottom, 5 + 2 * longer.cy);
    // On an inkless canvas InkBounds gives a zero right, so this shows nothing was painted.
    EXPECT_EQ(canvas.Ink().right, 0); // nothing drawn

    RECT right{0, 0, 150, 60};
    // DT_RIGHT ends the text at the box's right edge, within 3 pixels.
    DrawTextW(dc, u"Right", -1, &right, DT_SINGLELINE | DT_RIGHT);
    EXPECT_LE(canvas.Ink().right, 150);
    EXPECT_GE(canvas.Ink().right, 147);
}

TEST_F(DrawTextTest, WordBreakWrapsAtSpaces) {
    RECT box{0, 0, 80, 60};
    SIZE line = canvas.Extent(u"x");
    // Five words cannot fit on one 80-pixel line, so wrapping at spaces needs more than one line
    // while the measured width stays within the box. The extent of x serves only as one line's
    // height.
    int height = DrawTextW(dc, u"one two three four five", -1, &box, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_GT(height, line.cy);
    EXPECT_LE(box.right, 80);
}

// Returning 0 stops the enumeration, so only the first three families reach the list; each must be
// reported as TrueType.
int CALLBACK CollectFamilies(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM data) {
    auto* seen = reinterpret_cast<std::vector<std::pair<std::u16string, int>>*>(data);
    seen->emplace_back(font->lfFaceName, font->lfCharSet);
    EXPECT_EQ(type, DWORD(TRUETYPE_FONTTYPE));
    return seen->size() < 3 ? 1 : 0;
}

// For EnumFontFamiliesW the LOGFONTW is the start of an ENUMLOGFONTW, so the style name is read
// through the same pointer; returning 1 lets every style through.
int CALLBACK CollectStyles(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM data) {
    auto* elf = reinterpret_cast<const ENUMLOGFONTW*>(font);
    reinterpret_cast<std::vector<std::u16string>*>(data)->push_back(elf->elfStyle);
    return 1;
}

TEST_F(TextTest, EnumFontFamiliesWalksTheListTestsSet) {
    // Enumeration reports the families set here, in this order; Arial, which is not among them, is
    // not found later.
    qd::SetFontFamilies({{u"Alpha", ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS},
                         {u"ＭＳ ゴシック", SHIFTJIS_CHARSET, FIXED_PITCH | FF_MODERN},
                         {u"Gamma", ANSI_CHARSET, VARIABLE_PITCH | FF_ROMAN},
                         {u"Delta", ANSI_CHARSET, VARIABLE_PITCH | FF_ROMAN}});
    HDC info = CreateICW(u"DISPLAY", nullptr, nullptr, nullptr);
    std::vector<std::pair<std::u16string, int>> seen;
    // The call returns the callback's last value, 0 after the third family, so Delta is never
    // reached.
    EXPECT_EQ(EnumFontFamiliesW(info, nullptr, CollectFamilies, LPARAM(&seen)), 0);
    EXPECT_THAT(seen,
                ElementsAre(std::pair<std::u16string, int>{u"Alpha", ANSI_CHARSET},
                            std::pair<std::u16string, int>{u"ＭＳ ゴシック", SHIFTJIS_CHARSET},
                            std::pair<std::u16string, int>{u"Gamma", ANSI_CHARSET}));
    std::vector<std::u16string> styles;
    // The name is matched without regard to case, and the one family yields four styles.
    EnumFontFamiliesW(info, u"gamma", CollectStyles, LPARAM(&styles));
    EXPECT_THAT(styles, ElementsAre(u"Regular", u"Bold", u"Italic", u"Bold Italic"));
    styles.clear();
    // A face missing from the list gets no callbacks, and the call returns 1.
    EXPECT_EQ(EnumFontFamiliesW(info, u"Arial", CollectStyles, LPARAM(&styles)), 1);
    EXPECT_TRUE(styles.empty());
    DeleteDC(info);
}

} // namespace
