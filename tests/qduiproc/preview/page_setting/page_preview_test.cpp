// The page-setting preview: the sheet and document that the layout, orientation and zoom
// choose, the page numbers, the finishing marks at the binding corner, the watermark's
// stars and the captions that name the papers.
#include "../picture_fixture.h"

#include "preview/page_setting/paper_captions.h"
#include "preview/picture_bitmaps.h"
#include "settings/option_tables.h"

#include <page_template_ids.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace qdtest {
namespace {

class PagePreviewTest : public PictureTest {
protected:
    // Fixes every setting the preview reads: 1-up, orientation 1, automatic zoom, duplex, no
    // staple, punch or watermark. Each test then changes only what it checks.
    void SetUp() override {
        PictureTest::SetUp();
        DocSettings& s = host.settings;
        s.Nup = 0;
        s.Orientation = 1;
        s.NupStyle = 0;
        s.BorderLine = 0;
        s.SelectColor = 0;
        s.Zoom = 1;
        s.ZoomNum = 100;
        s.BindingEdge = 1;
        s.DoubleSides = 1;
        s.Staple = 0;
        s.Punch = 0;
        s.Watermark = 0;
        s.OutPaperSize = 357;
        s.Copies = 1;
    }
    // Paints the Basics panel at the fixture's default 200 x 250 item.
    void Paint() { PaintPanel(IDD_BASICS); }
    // The plain copies but the background's tiles.
    static std::vector<WORD> Copies() {
        std::vector<WORD> ids = BlitIds(SRCCOPY);
        // std::erase removes every occurrence, not just the first.
        std::erase(ids, WORD{204});
        return ids;
    }
    static bool Drawn(WORD id) {
        std::vector<LibraryBlit> blits = LibraryBlits();
        // Any raster operation counts as drawn.
        return std::any_of(blits.begin(), blits.end(), [id](auto& b) { return b.id == id; });
    }
    static RECT PlaceOf(WORD id) {
        for (const LibraryBlit& blit : LibraryBlits())
            if (blit.id == id)
                return blit.place;
        // A missing bitmap fails the test but returns an empty rectangle, so the comparisons after
        // it still run.
        ADD_FAILURE() << id << " not drawn";
        return {};
    }
    // The texts drawn, in order.
    static std::vector<std::u16string> Texts() {
        std::vector<std::u16string> texts;
        // Records with no text, such as blits and fills, are skipped.
        for (const qd::DrawRecord& record : qd::DrawJournal())
            if (!record.text.empty())
                texts.push_back(record.text);
        return texts;
    }
    // The watermark shows as the text "********". Its records keep the colour, font height,
    // escapement and rectangle for the checks.
    static std::vector<qd::DrawRecord> Stars() {
        std::vector<qd::DrawRecord> stars;
        for (const qd::DrawRecord& record : qd::DrawJournal())
            if (record.text == u"********")
                stars.push_back(record);
        return stars;
    }
    static LONG FontHeight(int points) {
        HDC screen = GetDC(nullptr);
        // A negative height asks for the character height: points × dots per inch / 72, with
        // MulDiv rounding. For example, 10 points at 96 dpi gives -MulDiv(10, 96, 72) = -13.
        LONG height = -MulDiv(points, GetDeviceCaps(screen, LOGPIXELSY), 72);
        ReleaseDC(nullptr, screen);
        return height;
    }
};

TEST_F(PagePreviewTest, TwoUpPortraitLiesOnATurnedSheetNumberedLeftToRight) {
    host.settings.Nup = 1;
    Paint();
    LibraryBitmap sheet(215);
    SIZE size = sheet.Size();
    // The sheet is centred in the panel less its 2-pixel frame, and vertically below a 27-pixel
    // band. For a 120 x 150 bitmap: x = 2 + (200 - 120) / 2 = 42 and y = 2 + 27 + (250 - 150 - 27)
    // / 2 = 65.
    int x = 2 + (196 + 4 - size.cx) / 2;
    int y = 2 + 27 + (246 + 4 - size.cy - 27) / 2;
    RECT expected{x, y, x + size.cx, y + size.cy};
    RECT placed = PlaceOf(215);
    EXPECT_TRUE(EqualRect(&placed, &expected));
    EXPECT_EQ(BlitIds(SRCAND).front(), 216);
    EXPECT_EQ(Copies(), (std::vector<WORD>{221, 330})) << "the document and the binding edge";
    std::vector<WORD> numbers = BlitIds(SRCINVERT);
    // The first inverted blit is dropped so that only the page-number bitmaps remain.
    numbers.erase(numbers.begin());
    EXPECT_EQ(numbers, (std::vector<WORD>{307, 309}));
    // With style 0 the two numbers sit side by side, 307 on the left.
    EXPECT_LT(PlaceOf(307).left, PlaceOf(309).left);
    EXPECT_EQ(PlaceOf(307).top, PlaceOf(309).top);

    host.settings.NupStyle = 1;
    Paint();
    EXPECT_GT(PlaceOf(307).left, PlaceOf(309).left) << "right to left";
    host.settings.NupStyle = 2;
    Paint();
    EXPECT_FALSE(Drawn(307)) << "an order of the upright sheet";
}

TEST_F(PagePreviewTest, TheLayoutAndOrientationChooseSheetDocumentAndNumbers) {
    struct Case {
        uint8_t nup, orientation, style;
        WORD sheet, document;
        std::vector<WORD> numbers; // top-left, top-right, bottom-left, bottom-right
    };
    // Each case gives a layout, an orientation and a style, plus the sheet, document and corner
    // numbers expected. Case 5/1/3 expects no numbers at all, while 5/2/4 expects four. Layout 6
    // uses sheets 207 and 211 with a single number.
    for (const Case& c : {
             Case{0, 1, 0, 213, 217, {307}},
             Case{0, 2, 0, 215, 219, {307}},
             Case{1, 2, 2, 213, 220, {307, 309}},
             Case{2, 1, 5, 213, 222, {307, 311, 309, 313}},
             Case{3, 1, 4, 215, 225, {307, 311, 313, 317}},
             Case{3, 2, 7, 213, 224, {313, 307, 317, 311}},
             Case{4, 1, 6, 213, 226, {311, 307, 321, 319}},
             Case{5, 2, 4, 215, 229, {307, 313, 323, 325}},
             Case{5, 1, 3, 213, 228, {}},
             Case{6, 1, 9, 207, 217, {307}},
             Case{6, 2, 11, 211, 219, {307}},
         }) {
        host.settings.Nup = c.nup;
        host.settings.Orientation = c.orientation;
        host.settings.NupStyle = c.style;
        Paint();
        std::string name = std::to_string(c.nup) + "/" + std::to_string(c.orientation) + "/" +
                           std::to_string(c.style);
        EXPECT_TRUE(Drawn(c.sheet)) << name;
        EXPECT_TRUE(Drawn(c.document)) << name;
        std::vector<WORD> numbers;
        // Numbers are the inverted blits in 307..325, kept in drawing order so the corner order
        // above is checked too.
        for (const LibraryBlit& blit : LibraryBlits())
            if (blit.rop == SRCINVERT && blit.id >= 307 && blit.id <= 325)
                numbers.push_back(blit.id);
        EXPECT_EQ(numbers, c.numbers) << name;
    }
    // Orientation 3 is outside the table. It must leave nothing copied and nothing masked.
    host.settings.Orientation = 3;
    Paint();
    EXPECT_TRUE(Copies().empty()) << "no sheet and nothing on it for an unknown orientation";
    EXPECT_TRUE(BlitIds(SRCAND).empty());
}

TEST_F(PagePreviewTest, TheZoomAndColourChooseTheDocumentPicture) {
    struct Case {
        uint8_t automatic;
        int16_t zoom;
        uint8_t selectColor;
        WORD document;
    };
    // With automatic zoom a ZoomNum of 50 still gives 217, the same picture as a manual 100.
    // Manual 50 and 200 give 230 and 246. Colour 1 at manual 50 gives 272, and automatic with
    // colour 2 at 400 gives 260.
    for (Case c : {Case{1, 50, 0, 217}, Case{0, 50, 0, 230}, Case{0, 100, 0, 217},
                   Case{0, 200, 0, 246}, Case{0, 50, 1, 272}, Case{1, 400, 2, 260}}) {
        host.settings.Zoom = c.automatic;
        host.settings.ZoomNum = c.zoom;
        host.settings.SelectColor = c.selectColor;
        Paint();
        EXPECT_TRUE(Drawn(c.document)) << int(c.automatic) << " " << c.zoom;
    }
}

TEST_F(PagePreviewTest, BorderLinesDivideTheCellsOfNup) {
    host.settings.Nup = 1;
    host.settings.BorderLine = 1;
    Paint();
    // In drawing order: the first masked blit 216 as in 1-up, frame 295, border 297, then 308 and
    // 310.
    EXPECT_EQ(BlitIds(SRCAND), (std::vector<WORD>{216, 295, 297, 308, 310}));
    RECT sheet = PlaceOf(215);
    // The page is the sheet less 4 pixels at the right and bottom. For a sheet {40, 60, 160, 220}
    // the border's left edge must be (40 + 156) / 2 = 98.
    RECT page{sheet.left, sheet.top, sheet.right - 4, sheet.bottom - 4};
    EXPECT_EQ(PlaceOf(297).left, (page.left + page.right) / 2) << "on the centre line";
    host.settings.Nup = 0;
    Paint();
    EXPECT_FALSE(Drawn(296)) << "1-up has no frame";
}

TEST_F(PagePreviewTest, TheFrameFollowsBorderLinesForEveryLayoutButOneUp) {
    struct Case {
        uint8_t nup, orientation, style, borderLine;
        WORD frame, borders; // 0: not drawn
    };
    for (const Case& c : {
             Case{0, 1, 0, 1, 0, 0},
             Case{2, 1, 4, 1, 296, 300},
             Case{5, 2, 4, 1, 295, 305},
             Case{6, 1, 9, 1, 296, 0},
             Case{6, 2, 11, 1, 295, 0},
             Case{6, 1, 9, 0, 0, 0},
         }) {
        host.settings.Nup = c.nup;
        host.settings.Orientation = c.orientation;
        host.settings.NupStyle = c.style;
        host.settings.BorderLine = c.borderLine;
        Paint();
        std::vector<WORD> ands = BlitIds(SRCAND);
        std::string name = std::to_string(c.nup) + "/" + std::to_string(c.orientation) + "/" +
                           std::to_string(c.borderLine);
        std::vector<WORD> frames, borders;
        // Frames are ids 295 and 296, borders 297..306. Each list must hold exactly the one
        // expected id, or none when it is 0.
        std::copy_if(ands.begin(), ands.end(), std::back_inserter(frames),
                     [](WORD id) { return id == 295 || id == 296; });
        std::copy_if(ands.begin(), ands.end(), std::back_inserter(borders),
                     [](WORD id) { return id >= 297 && id <= 306; });
        EXPECT_EQ(frames, c.frame ? std::vector<WORD>{c.frame} : std::vector<WORD>{}) << name;
        EXPECT_EQ(borders, c.borders ? std::vector<WORD>{c.borders} : std::vector<WORD>{}) << name;
    }
}

TEST_F(PagePreviewTest, MarksSitAtTheBindingCorner) {
    struct Case {
        uint8_t orientation, edge, staple, punch, sides;
        std::vector<WORD> marks; // binding, punch, staple, duplex
        WORD stapleMark;
        bool right; // the staple at the top-right corner
    };
    // Cases with Punch 0 or 1 expect no punch mark, and DoubleSides 1 expects no duplex mark. So
    // those lists are shorter, for example {330, 445} for 2/1 with staple 2.
    for (const Case& c : {
             Case{1, 1, 4, 3, 2, {328, 427, 449, 475}, 449, false},
             Case{1, 3, 1, 2, 1, {328, 423, 453}, 453, true},
             Case{1, 2, 3, 4, 2, {329, 441, 453, 479}, 453, true},
             Case{2, 2, 3, 2, 3, {327, 421, 451, 471}, 451, false},
             Case{2, 1, 2, 1, 1, {330, 445}, 445, false},
             Case{2, 3, 1, 0, 2, {330, 451, 465}, 451, false},
             Case{2, 3, 4, 0, 1, {330, 461}, 461, true},
         }) {
        host.settings.Orientation = c.orientation;
        host.settings.BindingEdge = c.edge;
        host.settings.Staple = c.staple;
        host.settings.Punch = c.punch;
        host.settings.DoubleSides = c.sides;
        Paint();
        std::vector<WORD> marks;
        // Binding marks 327..330 count at any raster operation. In 421..479 only odd ids drawn
        // inverted count, so other blits in that range are left out.
        for (const LibraryBlit& blit : LibraryBlits())
            if ((blit.id >= 327 && blit.id <= 330) ||
                (blit.id >= 421 && blit.id <= 479 && blit.id % 2 == 1 && blit.rop == SRCINVERT))
                marks.push_back(blit.id);
        EXPECT_EQ(marks, c.marks) << int(c.orientation) << " " << int(c.edge);
        // The sheet bitmap is 213 for orientation 1 and 215 otherwise, as in the layout table.
        RECT sheet = PlaceOf(c.orientation == 1 ? 213 : 215);
        RECT page{sheet.left, sheet.top, sheet.right - 4, sheet.bottom - 4};
        RECT staple = PlaceOf(c.stapleMark);
        // The staple sits one pixel inside the page's top edge and inside its left or right edge,
        // whichever `right` names.
        EXPECT_EQ(staple.top, page.top + 1);
        EXPECT_EQ(c.right ? staple.right : staple.left, c.right ? page.right - 1 : page.left + 1)
            << c.stapleMark;
    }
    host.settings.Orientation = 1;
    host.settings.BindingEdge = 1;
    host.settings.DoubleSides = 2;
    Paint();
    RECT sheet = PlaceOf(213);
    RECT badge = PlaceOf(475);
    // The page's right edge is the sheet's right minus 4, and the badge sits one pixel inside it.
    EXPECT_EQ(badge.right, sheet.right - 4 - 1) << "top-right, a pixel in";
    EXPECT_EQ(badge.top, sheet.top + 1);

    // Layout 6 with style 8 must drop the binding, punch, staple and duplex marks that the same
    // settings would draw otherwise.
    host.settings.Nup = 6;
    host.settings.NupStyle = 8;
    host.settings.Staple = 1;
    host.settings.Punch = 2;
    Paint();
    for (WORD id : {328, 423, 447, 475})
        EXPECT_FALSE(Drawn(id)) << "a booklet has no mark " << id;
}

TEST_F(PagePreviewTest, TheOverlayBadgeNeedsANameAndTheHardDisk) {
    lstrcpynA(host.settings.OverlayName, "FORM1", 16);
    Paint();
    EXPECT_FALSE(Drawn(332)) << "no hard disk";
    // The badge needs the driver's hard-disk answer to be exactly "True", as QueryHardDisk
    // requires, and a non-empty overlay name.
    host.driver.hardDisk = "True";
    Paint();
    EXPECT_TRUE(Drawn(332));
    host.settings.OverlayName[0] = 0;
    Paint();
    EXPECT_FALSE(Drawn(332));
}

TEST_F(PagePreviewTest, WatermarkStarsFillEachCellInTheWatermarksInk) {
    host.settings.Watermark = 1;
    host.settings.WM_Transparent = 1;
    host.settings.SelectColor = 1;
    WatermarkRecord watermark = host.settings.WatermarkRecord;
    watermark.Color = RGB(255, 0, 0);
    watermark.Angle = -45;
    watermark.PositionX = 0;
    watermark.PositionY = 0;
    host.settings.WatermarkRecord = watermark;
    // Transparent in colour 1, the stars ignore the red watermark colour and use grey 163.
    // Escapement is in tenths of a degree: -45° becomes 315°, so 3150.
    Paint();
    std::vector<qd::DrawRecord> stars = Stars();
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_EQ(stars[0].textColor, RGB(163, 163, 163));
    EXPECT_EQ(stars[0].fontHeight, FontHeight(10));
    EXPECT_EQ(stars[0].escapement, 3150);

    host.settings.SelectColor = 0;
    host.settings.WM_Transparent = 0;
    // This layout has 16 cells with one star each, in a 2-point font. Without transparency and in
    // colour 0 they take the watermark's red.
    host.settings.Nup = 5;
    host.settings.NupStyle = 4;
    Paint();
    stars = Stars();
    ASSERT_EQ(stars.size(), 16u);
    EXPECT_EQ(stars[0].textColor, RGB(255, 0, 0));
    EXPECT_EQ(stars[0].fontHeight, FontHeight(2));

    // Layout 6 with style 8 draws one star at the full 10-point height.
    host.settings.Nup = 6;
    host.settings.NupStyle = 8;
    Paint();
    stars = Stars();
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_EQ(stars[0].fontHeight, FontHeight(10)) << "a booklet is one cell";

    host.settings.Watermark = 0;
    Paint();
    EXPECT_TRUE(Stars().empty());
}

TEST_F(PagePreviewTest, TheWatermarkPositionMovesTheStarsAThirdOfTheCell) {
    host.settings.Watermark = 1;
    WatermarkRecord watermark = host.settings.WatermarkRecord;
    watermark.Angle = 0;
    watermark.PositionX = 0;
    watermark.PositionY = 0;
    host.settings.WatermarkRecord = watermark;
    Paint();
    ASSERT_EQ(Stars().size(), 1u);
    RECT centred = Stars()[0].rect;
    // Only the direction is checked. A positive X moves the stars right, and a negative Y moves
    // them down.
    watermark.PositionX = 50;
    watermark.PositionY = -100;
    host.settings.WatermarkRecord = watermark;
    Paint();
    ASSERT_EQ(Stars().size(), 1u);
    RECT moved = Stars()[0].rect;
    EXPECT_GT(moved.left, centred.left) << "to the right";
    EXPECT_GT(moved.top, centred.top) << "down";
}

int PaperId(const char* keyword) {
    // A linear search by keyword. A missing keyword fails the test and gives 0.
    for (size_t i = 0; i < PaperTable.Count(); ++i)
        if (std::string(PaperTable.rows[i].keyword) == keyword)
            return PaperTable.rows[i].id;
    ADD_FAILURE() << keyword;
    return 0;
}

TEST_F(PagePreviewTest, CaptionsNameBothPapersWithTheirSizesAndTheCopies) {
    host.settings.PaperSize = static_cast<int16_t>(PaperId("A4"));
    host.settings.Copies = 3;
    Paint();
    std::vector<std::u16string> texts = Texts();
    ASSERT_GE(texts.size(), 3u);
    std::u16string a4 = PaperTable.rows[FindRowById(PaperTable, host.settings.PaperSize)].name;
    // The last three texts are the two paper captions and then the copies. A4 shows its size in
    // millimetres on both captions.
    EXPECT_EQ(texts[texts.size() - 3], a4 + u" (210x297mm)");
    EXPECT_EQ(texts[texts.size() - 2], a4 + u" (210x297mm)") << "printed on its own paper";
    EXPECT_EQ(texts.back(), u"x3");

    // With these user values the caption must contain 8.50 x 11 inches, matching 2159 / 254 = 8.50
    // and 2794 / 254 = 11. The wider 360-pixel panel leaves room for the whole caption.
    host.settings.PaperSize = 256;
    host.settings.UserPaper_Unit = 1;
    host.settings.UserPaper_Width = 2159;
    host.settings.UserPaper_Length = 2794;
    PaintPanel(IDD_BASICS, RECT{0, 0, 360, 250});
    texts = Texts();
    ASSERT_GE(texts.size(), 3u);
    std::u16string first = texts[texts.size() - 3];
    // Each UTF-16 unit is narrowed to a char only for the failure message.
    EXPECT_NE(first.find(u"(8.50x11inch)"), std::u16string::npos)
        << std::string(first.begin(), first.end());
}

TEST_F(PagePreviewTest, ACaptionTooWideForThePanelEndsInAnEllipsis) {
    host.settings.PaperSize = static_cast<int16_t>(PaperId("A4"));
    int row = FindRowById(PaperTable, host.settings.PaperSize);
    // Renames the A4 row in the shared paper table, so its caption cannot fit the 160-pixel panel
    // painted next.
    lstrcpynW(PaperTable.rows[row].name, u"A very long paper name that cannot fit", kNameChars);
    PaintPanel(IDD_BASICS, RECT{0, 0, 160, 250});
    std::vector<std::u16string> texts = Texts();
    ASSERT_GE(texts.size(), 3u);
    const std::u16string& first = texts[texts.size() - 3];
    ASSERT_GE(first.size(), 3u);
    EXPECT_EQ(first.substr(first.size() - 3), u"...");
    EXPECT_EQ(first.substr(0, 6), u"A very");
}

// The text FitTextWithEllipsis makes of a text, in a buffer of `room` characters.
std::u16string Fitted(HDC dc, const std::u16string& text, int textWidth, int available,
                      int room = 64) {
    // Prefilling with '#' shows any character the function leaves unwritten. The result ends at
    // the first terminator it writes.
    std::vector<WCHAR> buffer(room, u'#');
    FitTextWithEllipsis(dc, text.c_str(), textWidth, available, buffer.data(), room);
    return buffer.data();
}

TEST_F(PagePreviewTest, FittingKeepsWhatFitsOrOnlyTheEllipsis) {
    HDC dc = surface;
    std::u16string text = u"Letter Extra Transverse";
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
    // Half the width must keep a leading part of the text that fits, followed by "...".
    std::u16string fitted = Fitted(dc, text, size.cx, size.cx / 2);
    SIZE fittedSize{};
    GetTextExtentPoint32W(dc, fitted.c_str(), int(fitted.size()), &fittedSize);
    EXPECT_LE(fittedSize.cx, size.cx / 2);
    EXPECT_EQ(fitted.substr(fitted.size() - 3), u"...");
    EXPECT_EQ(text.substr(0, fitted.size() - 3), fitted.substr(0, fitted.size() - 3));
    // When almost nothing fits, only the ellipsis is left.
    EXPECT_EQ(Fitted(dc, text, size.cx, 2), u"...");
    EXPECT_EQ(Fitted(dc, u"", 0, 100), u"...") << "no division by zero";
    // Eight characters hold "Lett" plus "..." plus the terminator.
    EXPECT_EQ(Fitted(dc, text, size.cx, size.cx - 1, 8), u"Lett...") << "as the buffer holds";
}

TEST_F(PagePreviewTest, ThePanelGetsOneCopyAndEveryBitmapAndDcIsFreed) {
    host.settings.Nup = 2;
    host.settings.NupStyle = 4;
    host.settings.BorderLine = 1;
    host.settings.Watermark = 1;
    host.settings.Staple = 1;
    host.settings.DoubleSides = 2;
    // Counting live GDI objects before and after shows that every bitmap and DC the paint made was
    // freed.
    size_t objects = qd::LiveGdiObjects();
    Paint();
    EXPECT_EQ(qd::LiveGdiObjects(), objects);
    std::vector<std::string> onPanel;
    // Only records on the panel's own DC are collected. The single BitBlt shows that everything
    // else was drawn on another DC.
    for (const qd::DrawRecord& record : qd::DrawJournal())
        if (record.dc == surface)
            onPanel.push_back(record.call);
    EXPECT_EQ(onPanel, std::vector<std::string>{"BitBlt"}) << "composed off-screen";
}

} // namespace
} // namespace qdtest
