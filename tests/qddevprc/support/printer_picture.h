// QDDEVPRC.DLL loaded through the platform loader with its DrawPrinterView, and a target DC
// on a grey 32-bit surface for it to draw on; the draw journal read back by raster operation.
#pragma once

#include "common/printer_figure_params.h"

#include <qd/gdi_control.h>
#include <temp_root.h>
#include <windows.h>

#include <vector>

namespace qdtest {

// The fields of a block, each 0 unless named: Figure{.DocumentFlag = 1, .PaperSource = 3}.
struct Figure {
    BYTE DocumentFlag = 0;
    WORD MemorySize = 0;
    BYTE HardDisk = 0;
    BYTE Model = 0;
    BYTE InputOption = 0;
    BYTE OutputOption = 0;
    BYTE OutTrayClass = 0;
    BYTE DuplexUnit = 0;
    BYTE PaperSource = 0;
    BYTE OutputTray = 0;

    operator PrinterFigureParams() const {
        return {DocumentFlag, MemorySize,   HardDisk,   Model,       InputOption,
                OutputOption, OutTrayClass, DuplexUnit, PaperSource, OutputTray};
    }
};

using DrawPrinterViewFunction = BOOL(WINAPI*)(HDC, const RECT*, const PrinterFigureParams*);

inline constexpr int kTargetWidth = 240, kTargetHeight = 160;
inline constexpr COLORREF kTargetGround = RGB(90, 100, 110);
// Where the property pages draw the picture: the panel inset by 2 pixels.
inline constexpr RECT kPanelInset{2, 2, kTargetWidth - 2, kTargetHeight - 2};

class PrinterPictureTest : public RootedTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Draws with a cleared journal; the function's result.
    BOOL Draw(const RECT* rectangle, const PrinterFigureParams* block);
    BOOL Draw(const RECT& rectangle, const PrinterFigureParams& block) {
        return Draw(&rectangle, &block);
    }
    COLORREF At(int x, int y) const { return qd::PixelAt(target, x, y); }

    HMODULE module = nullptr;
    DrawPrinterViewFunction drawPrinterView = nullptr;
    HDC target = nullptr;
    HBITMAP surface = nullptr;

private:
    HGDIOBJ previous = nullptr;
};

// The BitBlt calls of the journal with this raster operation, oldest first.
std::vector<qd::DrawRecord> Blits(DWORD rop);
// The source resource ids of the SRCAND blits of 180 x 120 layers, in drawing order.
std::vector<WORD> LayerIds();

} // namespace qdtest
