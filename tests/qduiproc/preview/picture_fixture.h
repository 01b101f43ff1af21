// The harness of the preview pictures' tests: the page fixture's sheet and picture library,
// a 32-bit surface to paint on, and the journal's blits of library bitmaps.
#pragma once

#include "../pages/page_fixture.h"

#include <qd/gdi_control.h>

#include <vector>

namespace qdtest {

// A blit of a library bitmap: where it went, with which raster operation.
struct LibraryBlit {
    WORD id;
    DWORD rop;
    RECT place;
};

class PictureTest : public PageTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The picture panel of a document page at its own picture, painted on the surface.
    void PaintPanel(int templateId, RECT item = kPanel);
    // The blits of library bitmaps since the journal was last cleared, oldest first.
    static std::vector<LibraryBlit> LibraryBlits();
    // The ids of those blits with the raster operation.
    static std::vector<WORD> BlitIds(DWORD rop);
    COLORREF Pixel(int x, int y) const { return qd::PixelAt(surface, x, y); }

    static constexpr RECT kPanel{0, 0, 200, 250};
    HDC surface = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ oldBitmap = nullptr;
};

} // namespace qdtest
