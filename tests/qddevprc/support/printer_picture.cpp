/*
 * Provides the fixture behind the printer picture tests. SetUp loads QDDEVPRC.DLL, finds
 * DrawPrinterView and selects a grey 240 x 160 32-bit bitmap into a memory DC, and TearDown
 * releases these in reverse order. Draw clears the draw journal first, so Blits and LayerIds only
 * see the records of that one call.
 */
#include "support/printer_picture.h"

#include <qd/platform.h>

namespace qdtest {

void PrinterPictureTest::SetUp() {
    std::u16string path = qd::WindowsPathFromHost(DriverDir() + "/QDDEVPRC.DLL");
    module = LoadLibraryW(reinterpret_cast<LPCWSTR>(path.c_str()));
    ASSERT_NE(module, nullptr) << GetLastError();
    drawPrinterView =
        reinterpret_cast<DrawPrinterViewFunction>(GetProcAddress(module, "DrawPrinterView"));
    ASSERT_NE(drawPrinterView, nullptr);
    target = CreateCompatibleDC(nullptr);
    surface = CreateBitmap(kTargetWidth, kTargetHeight, 1, 32, nullptr);
    // The DC's previous bitmap is kept so that TearDown can select it back before deleting the
    // surface.
    previous = SelectObject(target, surface);
    HBRUSH ground = CreateSolidBrush(kTargetGround);
    RECT all{0, 0, kTargetWidth, kTargetHeight};
    FillRect(target, &all, ground);
    DeleteObject(ground);
}

void PrinterPictureTest::TearDown() {
    // A failed ASSERT in SetUp can end it before the DC exists, so this cleanup depends on target.
    if (target) {
        SelectObject(target, previous);
        DeleteObject(surface);
        DeleteDC(target);
    }
    if (module)
        FreeLibrary(module);
}

BOOL PrinterPictureTest::Draw(const RECT* rectangle, const PrinterFigureParams* block) {
    qd::ClearDrawJournal();
    return drawPrinterView(target, rectangle, block);
}

std::vector<qd::DrawRecord> Blits(DWORD rop) {
    std::vector<qd::DrawRecord> blits;
    for (const qd::DrawRecord& r : qd::DrawJournal())
        if (r.call == "BitBlt" && r.rop == rop)
            blits.push_back(r);
    return blits;
}

std::vector<WORD> LayerIds() {
    std::vector<WORD> ids;
    for (const qd::DrawRecord& r : Blits(SRCAND))
        if (r.rect.right - r.rect.left == 180 && r.rect.bottom - r.rect.top == 120)
            ids.push_back(r.sourceId);
    return ids;
}

} // namespace qdtest
