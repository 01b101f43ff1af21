/*
 * Gives each picture test a 400 x 400 memory DC over a bitmap of its own, created after the page
 * fixture and freed before it. PaintPanel clears the draw journal before painting, so LibraryBlits
 * and BlitIds see only that paint's blits of library bitmaps.
 */
#include "picture_fixture.h"

#include "preview/picture_panel.h"

namespace qdtest {

void PictureTest::SetUp() {
    PageTest::SetUp();
    HDC screen = GetDC(nullptr);
    surface = CreateCompatibleDC(screen);
    bitmap = CreateCompatibleBitmap(screen, 400, 400);
    ReleaseDC(nullptr, screen);
    oldBitmap = SelectObject(surface, bitmap);
    // Black start pixels let tests that expect white tell painted areas from untouched ones.
    PatBlt(surface, 0, 0, 400, 400, BLACKNESS);
}

void PictureTest::TearDown() {
    // The old bitmap is selected back first, so the bitmap is no longer selected when it is
    // deleted.
    SelectObject(surface, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(surface);
    PageTest::TearDown();
}

void PictureTest::PaintPanel(int templateId, RECT item) {
    qd::ClearDrawJournal();
    PaintPicturePanel(templateId, nullptr, surface, item, host.DocumentContext());
}

std::vector<LibraryBlit> PictureTest::LibraryBlits() {
    std::vector<LibraryBlit> blits;
    for (const qd::DrawRecord& record : qd::DrawJournal())
        if ((record.call == "BitBlt" || record.call == "StretchBlt") && record.sourceId)
            blits.push_back({record.sourceId, record.rop, record.rect});
    return blits;
}

std::vector<WORD> PictureTest::BlitIds(DWORD rop) {
    std::vector<WORD> ids;
    for (const LibraryBlit& blit : LibraryBlits())
        if (blit.rop == rop)
            ids.push_back(blit.id);
    return ids;
}

} // namespace qdtest
