// The picture panel: the printer figure's parameter block, which picture the panel shows on
// printer and document pages, its frame, and the view button that switches the sheet's pages
// between their own pictures and the printer figure.
#include "model_page.h"
#include "page_fixture.h"

#include "preview/picture_panel.h"
#include "preview/printer_figure.h"
#include "preview/view_toggle.h"
#include "settings/device_library.h"
#include "settings/installed_option_tables.h"
#include "settings/option_tables.h"

#include <page_control_ids.h>
#include <page_template_ids.h>
#include <qd/gdi_control.h>
#include <qd/user_control.h>

#include <cstring>

namespace qdtest {
namespace {

// Searches any table that has Count() and rows with keyword and id, and narrows the id to int16_t.
// A missing keyword marks the test failed and gives -1.
template <typename Table> int16_t IdOf(const Table& table, const char* keyword) {
    for (size_t i = 0; i < table.Count(); ++i)
        if (std::strcmp(table.rows[i].keyword, keyword) == 0)
            return static_cast<int16_t>(table.rows[i].id);
    ADD_FAILURE() << keyword;
    return -1;
}

class PrinterFigureTest : public PageTest {
protected:
    PrinterFigureParams Build(BYTE documentFlag = 1) {
        PrinterFigureParams block;
        // The 0xAA fill makes any field the builder does not write show up as the fill. The
        // document flag defaults to 1.
        std::memset(&block, 0xAA, sizeof block);
        BuildPrinterFigureParams(documentFlag, host.DocumentContext(), &block);
        return block;
    }
    // The installed-options record in the host's block, which the builder reads.
    DeviceOptions& Options() { return host.block.InstalledOptions; }
};

TEST_F(PrinterFigureTest, TheInstalledOptionsFillTheBlock) {
    Options() = DeviceOptions{};
    Options().OpMemory = 512;
    Options().OpHDD = 1;
    Options().OpDuplex = 0;
    Options().PrnModel = 0x101;
    Options().OpInTray = 2;
    PrinterFigureParams block = Build(0);
    EXPECT_EQ(block.DocumentFlag, 0);
    EXPECT_EQ(WORD{block.MemorySize}, 512);
    EXPECT_EQ(block.HardDisk, 1);
    EXPECT_EQ(block.DuplexUnit, 0);
    EXPECT_EQ(block.Model, 1) << "the low byte";
    EXPECT_EQ(block.InputOption, 2);
    EXPECT_EQ(block.OutTrayClass, DefaultDeviceOptions.OutTrayClass);
    EXPECT_EQ(block.PaperSource, 0) << "a printer page highlights nothing";
    EXPECT_EQ(block.OutputTray, 0);

    // Row 2's keyword of the OpMemory table is renamed to a size outside the nine. With the same
    // installed memory, the block's size then comes out 0.
    InstalledOptionTable* memory = FindInstalledOptionTable("OpMemory");
    std::strcpy(memory->rows[2].keyword, "500MB");
    EXPECT_EQ(WORD{Build().MemorySize}, 0) << "not one of the nine sizes";
}

// DefaultDeviceOptions is shared state; the loop leaves it at the last case's class. With class 1,
// no tray unit gives 0 whatever the kits. The tray unit alone gives 4, adding a mail-bin kit gives
// 6, and adding both kits gives 10.
TEST_F(PrinterFigureTest, TheOutputOptionCountsTheKitsOfAFinisher) {
    struct Case {
        uint16_t outTrayClass;
        uint16_t outTray;
        uint16_t mailBin;
        uint16_t saddle;
        BYTE output;
    };
    for (Case c :
         {Case{1, 1, 0, 0, 4}, Case{1, 1, 1, 0, 6}, Case{1, 1, 1, 1, 10}, Case{1, 0, 1, 1, 0},
          Case{0, 3, 1, 1, 3}, Case{0, 4, 1, 0, 6}, Case{2, 2, 0, 1, 2}}) {
        DefaultDeviceOptions.OutTrayClass = c.outTrayClass;
        Options().OpOutTray = c.outTray;
        Options().OpMailBinKit = c.mailBin;
        Options().OpSaddleKit = c.saddle;
        EXPECT_EQ(Build().OutputOption, c.output)
            << c.outTrayClass << " " << c.outTray << " " << c.mailBin << " " << c.saddle;
    }
}

TEST_F(PrinterFigureTest, TheDocumentsTraysAreHighlightedWhereTheyAreInstalled) {
    struct Case {
        const char* inTray;
        uint16_t cabinet;
        BYTE source;
    };
    // Each case pairs a tray with the installed cabinet value. For example, InTray3 is highlighted
    // as 3 with cabinet 1 but gives 0 with cabinet 0. InTrayManual gives 64 with no cabinet, and
    // InTrayAuto never highlights.
    for (Case c :
         {Case{"InTray1", 0, 1}, Case{"InTray3", 1, 3}, Case{"InTray3", 0, 0},
          Case{"InTray4", 1, 0}, Case{"InTray4", 2, 4}, Case{"InTrayLCT", 3, 10},
          Case{"InTrayLCT", 2, 0}, Case{"InTrayManual", 0, 64}, Case{"InTrayAuto", 2, 0}}) {
        host.settings.InTray = IdOf(TrayTable, c.inTray);
        Options().OpInTray = c.cabinet;
        EXPECT_EQ(Build().PaperSource, c.source) << c.inTray << " " << c.cabinet;
    }
    struct OutCase {
        const char* outTray;
        uint16_t unit;
        uint8_t fold;
        BYTE tray;
    };
    // OutTray1 needs unit 1 to give 1. With no unit it gives 0, but with Fold set it gives 11.
    // OutTray3 needs unit 2.
    for (OutCase c :
         {OutCase{"OutTray1", 1, 0, 1}, OutCase{"OutTray1", 0, 0, 0}, OutCase{"OutTray1", 0, 1, 11},
          OutCase{"OutTray3", 2, 0, 3}, OutCase{"OutTray3", 1, 0, 0}, OutCase{"OutTray2", 0, 0, 2},
          OutCase{"OutTray2_6", 0, 0, 13}, OutCase{"OutTrayAuto", 2, 0, 0}}) {
        host.settings.OutTray = static_cast<uint8_t>(IdOf(OutTrayTable, c.outTray));
        host.settings.Fold = c.fold;
        Options().OpOutTray = c.unit;
        EXPECT_EQ(Build().OutputTray, c.tray) << c.outTray << " " << c.unit << " " << int(c.fold);
    }
    host.settings.InTray = 9999;
    EXPECT_EQ(Build().PaperSource, 0) << "a tray the table lacks";
}

// With a null context the builder returns at once, so even DocumentFlag keeps the fill. With no
// settings record it still writes the flag but highlights no tray.
TEST_F(PrinterFigureTest, WithoutInstalledOptionsTheBlockIsLeftAsItIs) {
    PrinterFigureParams block;
    std::memset(&block, 0xAA, sizeof block);
    BuildPrinterFigureParams(1, nullptr, &block);
    EXPECT_EQ(block.DocumentFlag, 0xAA);
    host.sheet.pOEMDM = nullptr;
    block = Build();
    EXPECT_EQ(block.DocumentFlag, 1);
    EXPECT_EQ(block.PaperSource, 0) << "no settings: nothing highlighted";
}

class PicturePanelTest : public PageTest {
protected:
    // The picture library is bound before the surface is made, and the figure's drawing entry must
    // resolve. The 200 by 200 surface matches the screen's format, so pixels and colours can be
    // read back.
    void SetUp() override {
        PageTest::SetUp();
        BindDeviceLibrary(templates); // QDDEVPRC beside the templates' library
        ASSERT_NE(DeviceQueries().DrawPrinterView, nullptr);
        HDC screen = GetDC(nullptr);
        dc = CreateCompatibleDC(screen);
        surface = CreateCompatibleBitmap(screen, 200, 200);
        ReleaseDC(nullptr, screen);
        SelectObject(dc, surface);
    }
    void TearDown() override {
        DeleteDC(dc);
        DeleteObject(surface);
        UnbindDeviceLibrary();
        PageTest::TearDown();
    }
    // Paints the panel; the number of drawing calls it made.
    size_t Paint(int templateId) {
        // The journal is cleared, so the returned count covers only this paint of the panel at
        // 10..190.
        qd::ClearDrawJournal();
        PaintPicturePanel(templateId, nullptr, dc, RECT{10, 10, 190, 190}, host.DocumentContext());
        return qd::DrawJournal().size();
    }
    // Both edges of the sunken frame count only when the shadow pen and the light pen each appear
    // in the journal.
    bool FramePainted() {
        bool shadow = false, light = false;
        for (const qd::DrawRecord& record : qd::DrawJournal()) {
            shadow = shadow || record.penColor == GetSysColor(COLOR_BTNSHADOW);
            light = light || record.penColor == GetSysColor(COLOR_3DLIGHT);
        }
        return shadow && light;
    }
    // Whether the last paint copied the picture library's bitmap.
    static bool Blitted(WORD id) {
        for (const qd::DrawRecord& record : qd::DrawJournal())
            if (record.sourceId == id)
                return true;
        return false;
    }

    HDC dc = nullptr;
    HBITMAP surface = nullptr;
};

// Printer templates paint the figure whatever the view flag says. The centre pixel differs from
// the corner outside the panel.
TEST_F(PicturePanelTest, PrinterPagesAlwaysShowTheFigure) {
    for (int page : {IDD_CONFIGURE, IDD_SETTINGS}) {
        EXPECT_GT(Paint(page), 0u) << page;
        EXPECT_TRUE(FramePainted());
        EXPECT_NE(qd::PixelAt(dc, 100, 100), qd::PixelAt(dc, 0, 0)) << "the figure is drawn";
    }
}

// Basics copies picture 204, and Quality with Exposure 1 copies 501. Once ViewFlag is 1, Quality
// paints the figure instead, without 501, and still draws the frame.
TEST_F(PicturePanelTest, DocumentPagesShowTheFigureOnlyWhileTheSheetAsksForIt) {
    Paint(IDD_BASICS);
    EXPECT_TRUE(Blitted(204)) << "the page-setting preview";
    host.settings.Exposure = 1;
    Paint(IDD_QUALITY);
    EXPECT_TRUE(Blitted(501)) << "the quality picture";
    host.block.WorkArea.ViewFlag = 1;
    EXPECT_GT(Paint(IDD_QUALITY), 0u);
    EXPECT_FALSE(Blitted(501));
    EXPECT_TRUE(FramePainted());
}

TEST_F(PicturePanelTest, WithoutTheDeviceLibraryTheFigureIsNotPainted) {
    UnbindDeviceLibrary();
    // With the device library unbound, the panel makes no drawing calls at all, not even the
    // frame.
    EXPECT_EQ(Paint(IDD_CONFIGURE), 0u);
}

TEST_F(PicturePanelTest, TheFrameIsSunken) {
    qd::ClearDrawJournal();
    // The frame begins with shadow-coloured lines and ends with light ones. The right edge is
    // drawn on x = 120 itself, the rectangle's right coordinate.
    DrawPanelFrame(dc, RECT{20, 20, 120, 80});
    std::vector<std::pair<COLORREF, std::vector<POINT>>> lines;
    for (const qd::DrawRecord& record : qd::DrawJournal())
        if (record.penColor != CLR_INVALID && !record.points.empty())
            lines.push_back({record.penColor, record.points});
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().first, GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(lines.back().first, GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(qd::PixelAt(dc, 20, 50), GetSysColor(COLOR_BTNSHADOW)) << "the left edge";
    EXPECT_EQ(qd::PixelAt(dc, 120, 50), GetSysColor(COLOR_3DLIGHT)) << "the right edge";
}

std::u16string ButtonText(HWND page) {
    WCHAR text[64] = {};
    GetDlgItemTextW(page, IDC_VIEW_TOGGLE, text, 64);
    return text;
}

// Every message first goes to the view button's handler. The page context is stored only after the
// handler has seen WM_INITDIALOG.
INT_PTR CALLBACK QualityViewProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    HandlePrinterFigureButton(IDD_QUALITY, page, message, wParam, lParam);
    if (message == WM_INITDIALOG)
        StorePageContext(page, lParam);
    return 0;
}

TEST_F(PicturePanelTest, TheViewButtonSwitchesEveryPageOfTheSheet) {
    HWND basics = OpenPage(IDD_BASICS, ModelPageProc);
    EXPECT_EQ(ButtonText(basics), u"Printer View");
    qd::Invalidations();
    ASSERT_TRUE(qd::Click(GetDlgItem(basics, IDC_VIEW_TOGGLE)));
    EXPECT_EQ(uint32_t{host.block.WorkArea.ViewFlag}, 1u);
    EXPECT_EQ(ButtonText(basics), u"Paper View") << "it names what a click will show";
    std::vector<qd::Invalidation> invalid = qd::Invalidations();
    ASSERT_FALSE(invalid.empty());
    EXPECT_EQ(invalid.back().window, basics);
    EXPECT_FALSE(invalid.back().erase);

    // Both pages share host.block, so Quality opens with ViewFlag 1 from the Basics click. Its
    // button offers its own picture, and clicking it returns the flag to 0.
    HWND quality = OpenPage(IDD_QUALITY, QualityViewProc);
    EXPECT_EQ(ButtonText(quality), u"Quality View") << "set when the page becomes active";
    ASSERT_TRUE(qd::Click(GetDlgItem(quality, IDC_VIEW_TOGGLE)));
    EXPECT_EQ(uint32_t{host.block.WorkArea.ViewFlag}, 0u);
    EXPECT_EQ(ButtonText(quality), u"Printer View");
}

} // namespace
} // namespace qdtest
