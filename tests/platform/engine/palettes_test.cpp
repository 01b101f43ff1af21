// Palettes: the modes the engine knows, and deletion of what was created, once.
#include <qd/engine_control.h>
#include <winddi.h>

#include <gtest/gtest.h>

namespace {

// Counts are compared with their value at the start, so palettes already live when the test begins
// do not change the result; each of the three modes (RGB, indexed, bitfields) must add exactly
// one.
TEST(EnginePaletteTest, CreatedPalettesAreDeletedOnce) {
    size_t before = qd::EnginePalettes();
    ULONG colors[2] = {0x000000, 0xFFFFFF};
    HPALETTE rgb = EngCreatePalette(PAL_RGB, 0, nullptr, 0, 0, 0);
    HPALETTE indexed = EngCreatePalette(PAL_INDEXED, 2, colors, 0, 0, 0);
    HPALETTE fields = EngCreatePalette(PAL_BITFIELDS, 0, nullptr, 0xFF0000, 0xFF00, 0xFF);
    ASSERT_TRUE(rgb && indexed && fields);
    EXPECT_EQ(qd::EnginePalettes(), before + 3);
    EXPECT_TRUE(EngDeletePalette(rgb));
    // A second delete of the same handle returns FALSE, as does deleting null, so only the first
    // delete of each palette lowers the count back to where it started.
    EXPECT_FALSE(EngDeletePalette(rgb));
    EXPECT_TRUE(EngDeletePalette(indexed));
    EXPECT_TRUE(EngDeletePalette(fields));
    EXPECT_FALSE(EngDeletePalette(nullptr));
    EXPECT_EQ(qd::EnginePalettes(), before);
}

TEST(EnginePaletteTest, UnknownModesAndEmptyIndexedPalettesAreRefused) {
    // A zero mode, two modes combined, and an indexed palette with no colours each give null.
    EXPECT_EQ(EngCreatePalette(0, 0, nullptr, 0, 0, 0), nullptr);
    EXPECT_EQ(EngCreatePalette(PAL_RGB | PAL_BGR, 0, nullptr, 0, 0, 0), nullptr);
    EXPECT_EQ(EngCreatePalette(PAL_INDEXED, 0, nullptr, 0, 0, 0), nullptr);
}

} // namespace
