// The device state and the hooked graphics functions in both builds: the hook table in its
// order, forwarding to the driver's own functions (and the failure value where the driver
// has none), the page and document bookkeeping, the escape answers, and the colour mode of
// the surface.
#include "render_fixture.h"

#include <render_pdev.h>

#include <qd/engine_control.h>

#include <common/function_cast.h>

#include <gmock/gmock.h>

#include <cstring>
#include <functional>
#include <string>

using namespace qdtest;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// The hook indexes in the order the hook table must list them, 27 in all; the position of each
// also picks its slot in the device state's DriverFunctions array.
const ULONG kHookOrder[] = {
    INDEX_DrvRealizeBrush,
    INDEX_DrvCopyBits,
    INDEX_DrvBitBlt,
    INDEX_DrvStretchBlt,
    INDEX_DrvStretchBltROP,
    INDEX_DrvPlgBlt,
    INDEX_DrvTransparentBlt,
    INDEX_DrvAlphaBlend,
    INDEX_DrvGradientFill,
    INDEX_DrvTextOut,
    INDEX_DrvStrokePath,
    INDEX_DrvFillPath,
    INDEX_DrvStrokeAndFillPath,
    INDEX_DrvStartPage,
    INDEX_DrvSendPage,
    INDEX_DrvEscape,
    INDEX_DrvStartDoc,
    INDEX_DrvEndDoc,
    INDEX_DrvQueryFont,
    INDEX_DrvQueryFontTree,
    INDEX_DrvQueryFontData,
    INDEX_DrvQueryAdvanceWidths,
    INDEX_DrvFontManagement,
    INDEX_DrvGetGlyphMode,
    INDEX_DrvIcmCreateColorTransform,
    INDEX_DrvIcmDeleteColorTransform,
    INDEX_DrvQueryDeviceSupport,
};

// Runs each test in both builds, starting from a fresh default DEVMODE, and finds hooks by index
// in the driver's hook table.
class DeviceHooksTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        devmode = DefaultDevMode();
    }

    // Searches the hook table linearly for the index and casts the entry to the typed function; it
    // gives nullptr when the index is not listed.
    template <typename Function> Function Hook(ULONG index) const {
        const DRVENABLEDATA& hooks = driver->hooks();
        for (ULONG i = 0; i < hooks.c; ++i)
            if (hooks.pdrvfn[i].iFunc == index)
                return FunctionCast<Function>(hooks.pdrvfn[i].pfn);
        return nullptr;
    }

    // The plugin's per-device state is reached through the device object's pdevOEM.
    static RenderPluginPdev& Pdev(qdhost::HostDevice& device) {
        return *static_cast<RenderPluginPdev*>(device.devobj.pdevOEM);
    }

    qdhost::DevModeBuffer devmode;
};

TEST_P(DeviceHooksTest, TheHookTableListsTheHooksInOrder) {
    const DRVENABLEDATA& hooks = driver->hooks();
    // Version 0x10000, 27 entries, and a function pointer in every entry.
    EXPECT_EQ(hooks.iDriverVersion, 0x10000u);
    ASSERT_EQ(hooks.c, 27u);
    std::vector<ULONG> order;
    for (ULONG i = 0; i < hooks.c; ++i) {
        order.push_back(hooks.pdrvfn[i].iFunc);
        EXPECT_NE(hooks.pdrvfn[i].pfn, nullptr);
    }
    EXPECT_THAT(order, ElementsAreArray(kHookOrder));
}

// Each forwarding hook called as the engine calls it: with the device's surface, or its
// DHPDEV for the font and colour-transform calls.
TEST_P(DeviceHooksTest, ForwardingHooksReachTheDriversFunctions) {
    auto device = Enable(devmode);
    ASSERT_TRUE(device);
    SURFOBJ* s = &device->surface;
    auto dh = s->dhpdev;
    // Each lambda reports whether the driver's answer came back: the boolean hooks return it
    // directly, and the others compare it with what the host device's function gives, that is 0
    // bytes of font data, a non-zero font-management result, FO_PATHOBJ for the glyph mode, and
    // the device's own address as the colour transform.
    const std::pair<ULONG, std::function<bool()>> calls[] = {
        {INDEX_DrvCopyBits,
         [&] {
             return Hook<PFN_DrvCopyBits>(INDEX_DrvCopyBits)(s, s, nullptr, nullptr, nullptr,
                                                             nullptr);
         }},
        {INDEX_DrvBitBlt,
         [&] {
             // 0xCCCC is the ROP4 of a plain source copy, and the 3 passed to the stretch calls is
             // COLORONCOLOR.
             return Hook<PFN_DrvBitBlt>(INDEX_DrvBitBlt)(s, nullptr, nullptr, nullptr, nullptr,
                                                         nullptr, nullptr, nullptr, nullptr,
                                                         nullptr, 0xCCCC);
         }},
        {INDEX_DrvStretchBlt,
         [&] {
             return Hook<PFN_DrvStretchBlt>(INDEX_DrvStretchBlt)(
                 s, s, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 3);
         }},
        {INDEX_DrvStretchBltROP,
         [&] {
             return Hook<PFN_DrvStretchBltROP>(INDEX_DrvStretchBltROP)(
                 s, s, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 3,
                 nullptr, 0xCCCC);
         }},
        {INDEX_DrvPlgBlt,
         [&] {
             return Hook<PFN_DrvPlgBlt>(INDEX_DrvPlgBlt)(s, s, nullptr, nullptr, nullptr, nullptr,
                                                         nullptr, nullptr, nullptr, nullptr, 3);
         }},
        {INDEX_DrvTransparentBlt,
         [&] {
             return Hook<PFN_DrvTransparentBlt>(INDEX_DrvTransparentBlt)(s, s, nullptr, nullptr,
                                                                         nullptr, nullptr, 0, 0);
         }},
        {INDEX_DrvAlphaBlend,
         [&] {
             return Hook<PFN_DrvAlphaBlend>(INDEX_DrvAlphaBlend)(s, s, nullptr, nullptr, nullptr,
                                                                 nullptr, nullptr);
         }},
        {INDEX_DrvGradientFill,
         [&] {
             return Hook<PFN_DrvGradientFill>(INDEX_DrvGradientFill)(
                 s, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr, nullptr, 0);
         }},
        {INDEX_DrvTextOut,
         [&] {
             return Hook<PFN_DrvTextOut>(INDEX_DrvTextOut)(s, nullptr, nullptr, nullptr, nullptr,
                                                           nullptr, nullptr, nullptr, nullptr, 0);
         }},
        {INDEX_DrvStrokePath,
         [&] {
             return Hook<PFN_DrvStrokePath>(INDEX_DrvStrokePath)(s, nullptr, nullptr, nullptr,
                                                                 nullptr, nullptr, nullptr, 0);
         }},
        {INDEX_DrvFillPath,
         [&] {
             return Hook<PFN_DrvFillPath>(INDEX_DrvFillPath)(s, nullptr, nullptr, nullptr, nullptr,
                                                             0, 0);
         }},
        {INDEX_DrvStrokeAndFillPath,
         [&] {
             return Hook<PFN_DrvStrokeAndFillPath>(INDEX_DrvStrokeAndFillPath)(
                 s, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0);
         }},
        {INDEX_DrvSendPage, [&] { return Hook<PFN_DrvSendPage>(INDEX_DrvSendPage)(s); }},
        {INDEX_DrvQueryFont,
         [&] {
             // The results of the font and font-tree queries are not checked; the round checks
             // only that the call reached the driver.
             Hook<PFN_DrvQueryFont>(INDEX_DrvQueryFont)(dh, 0, 1, nullptr);
             return true;
         }},
        {INDEX_DrvQueryFontTree,
         [&] {
             Hook<PFN_DrvQueryFontTree>(INDEX_DrvQueryFontTree)(dh, 0, 1, 0, nullptr);
             return true;
         }},
        {INDEX_DrvQueryFontData,
         [&] {
             return Hook<PFN_DrvQueryFontData>(INDEX_DrvQueryFontData)(dh, nullptr, 0, 0, nullptr,
                                                                       nullptr, 0) == 0;
         }},
        {INDEX_DrvQueryAdvanceWidths,
         [&] {
             return Hook<PFN_DrvQueryAdvanceWidths>(INDEX_DrvQueryAdvanceWidths)(
                 dh, nullptr, 0, nullptr, nullptr, 0);
         }},
        {INDEX_DrvFontManagement,
         [&] {
             return Hook<PFN_DrvFontManagement>(INDEX_DrvFontManagement)(s, nullptr, 0, 0, nullptr,
                                                                         0, nullptr) != 0;
         }},
        {INDEX_DrvGetGlyphMode,
         [&] {
             return Hook<PFN_DrvGetGlyphMode>(INDEX_DrvGetGlyphMode)(dh, nullptr) == FO_PATHOBJ;
         }},
        {INDEX_DrvIcmCreateColorTransform,
         [&] {
             return Hook<PFN_DrvIcmCreateColorTransform>(INDEX_DrvIcmCreateColorTransform)(
                        dh, nullptr, nullptr, 0, nullptr, 0, nullptr, 0, 0) == device.get();
         }},
        {INDEX_DrvIcmDeleteColorTransform,
         [&] {
             return Hook<PFN_DrvIcmDeleteColorTransform>(INDEX_DrvIcmDeleteColorTransform)(dh,
                                                                                           nullptr);
         }},
        {INDEX_DrvQueryDeviceSupport,
         [&] {
             return Hook<PFN_DrvQueryDeviceSupport>(INDEX_DrvQueryDeviceSupport)(
                 s, nullptr, nullptr, 0, 0, nullptr, 0, nullptr);
         }},
    };
    // The calls are cleared on every round, so each hook must reach exactly one driver function,
    // the one with its own index.
    for (const auto& [index, call] : calls) {
        device->calls.clear();
        EXPECT_TRUE(call()) << index << ": the driver's answer comes back";
        EXPECT_THAT(device->CalledIndexes(), ElementsAre(index));
    }
    driver->DisableDevice(*device);
}

TEST_P(DeviceHooksTest, AMissingDriverFunctionGivesTheCallsFailureValue) {
    qdhost::DeviceSetup setup;
    // The omitted functions cover one failure type each: a BOOL blit, a LONG font query, a ULONG
    // escape, and the page start.
    setup.omittedFunctions = {INDEX_DrvStretchBltROP, INDEX_DrvQueryFontData, INDEX_DrvEscape,
                              INDEX_DrvStartPage};
    auto device = Enable(devmode, setup);
    ASSERT_TRUE(device);
    SURFOBJ* s = &device->surface;
    // StretchBltROP holds position 4 in the hook order and StretchBlt position 3, so only slot 4
    // is empty.
    EXPECT_EQ(Pdev(*device).DriverFunctions[4], nullptr);
    EXPECT_NE(Pdev(*device).DriverFunctions[3], nullptr);
    EXPECT_FALSE(Hook<PFN_DrvStretchBltROP>(INDEX_DrvStretchBltROP)(
        s, s, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 3, nullptr,
        0xCCCC));
    EXPECT_EQ(Hook<PFN_DrvQueryFontData>(INDEX_DrvQueryFontData)(s->dhpdev, nullptr, 0, 0, nullptr,
                                                                 nullptr, 0),
              static_cast<LONG>(FD_ERROR));
    // The escape being asked about; with no driver escape function, the answer is 0.
    ULONG queried = 1;
    EXPECT_EQ(Hook<PFN_DrvEscape>(INDEX_DrvEscape)(s, QUERYESCSUPPORT, 4, &queried, 0, nullptr),
              0u);
    EXPECT_FALSE(Hook<PFN_DrvStartPage>(INDEX_DrvStartPage)(s));
    // StartPage fails, yet the page counter still advances, and no driver function is called at
    // all.
    EXPECT_EQ(Pdev(*device).DocumentPageCount, 1u) << "the page still counts";
    EXPECT_THAT(device->calls, IsEmpty());
    driver->DisableDevice(*device);
}

TEST_P(DeviceHooksTest, BrushesAreRealisedWithoutTheDriver) {
    auto device = Enable(devmode);
    ASSERT_TRUE(device);
    SURFOBJ* s = &device->surface;
    // A null brush object is accepted and TRUE comes back, with no driver call recorded.
    EXPECT_TRUE(
        Hook<PFN_DrvRealizeBrush>(INDEX_DrvRealizeBrush)(nullptr, s, nullptr, nullptr, nullptr, 0));
    EXPECT_THAT(device->calls, IsEmpty());
    driver->DisableDevice(*device);
}

TEST_P(DeviceHooksTest, DocumentsAndPagesAreCounted) {
    // Landscape is set before Enable so that the first page records it.
    devmode.publicPart()->dmOrientation = DMORIENT_LANDSCAPE;
    auto device = Enable(devmode);
    ASSERT_TRUE(device);
    SURFOBJ* s = &device->surface;
    RenderPluginPdev& pdev = Pdev(*device);
    EXPECT_EQ(pdev.InsideDocument, 0);
    EXPECT_TRUE(Hook<PFN_DrvStartDoc>(INDEX_DrvStartDoc)(s, nullptr, 5));
    // A null document name is stored as "null", while the driver gets an empty name.
    EXPECT_EQ(std::u16string(pdev.DocumentName), u"null");
    std::u16string longName(40, u'n');
    // The 'L' at index 32 is the last character kept, so a name cut to 33 characters ends with it;
    // the driver still gets all 40.
    longName[32] = u'L';
    EXPECT_TRUE(Hook<PFN_DrvStartDoc>(INDEX_DrvStartDoc)(s, longName.data(), 9));
    EXPECT_EQ(std::u16string(pdev.DocumentName), longName.substr(0, 33));
    EXPECT_EQ(pdev.SpoolerJobId, 5u) << "a second StartDoc keeps the first job id";
    EXPECT_EQ(pdev.InsideDocument, 1);

    EXPECT_TRUE(Hook<PFN_DrvStartPage>(INDEX_DrvStartPage)(s));
    // Switching to portrait after the first page must not change FirstPageOrientation, which shows
    // it is taken only once.
    device->devmode.publicPart()->dmOrientation = DMORIENT_PORTRAIT;
    EXPECT_TRUE(Hook<PFN_DrvStartPage>(INDEX_DrvStartPage)(s));
    EXPECT_TRUE(Hook<PFN_DrvStartPage>(INDEX_DrvStartPage)(s));
    EXPECT_EQ(pdev.DocumentPageCount, 3u);
    EXPECT_EQ(pdev.NupPageCounter, 3u);
    EXPECT_EQ(pdev.FirstPageOrientation, DMORIENT_LANDSCAPE) << "taken at the first page only";

    EXPECT_TRUE(Hook<PFN_DrvEndDoc>(INDEX_DrvEndDoc)(s, 0));
    EXPECT_EQ(pdev.InsideDocument, 0);
    // EndDoc clears the document flag and both page counters.
    EXPECT_EQ(pdev.DocumentPageCount, 0u);
    EXPECT_EQ(pdev.NupPageCounter, 0u);
    EXPECT_THAT(device->CalledIndexes(),
                ElementsAre(INDEX_DrvStartDoc, INDEX_DrvStartDoc, INDEX_DrvStartPage,
                            INDEX_DrvStartPage, INDEX_DrvStartPage, INDEX_DrvEndDoc));
    EXPECT_EQ(device->calls[0].text, u"");
    EXPECT_EQ(device->calls[1].text, longName) << "the driver gets the whole name";
    driver->DisableDevice(*device);
}

TEST_P(DeviceHooksTest, TheRgbModeDeniesThePostScriptEscapes) {
    struct Case {
        bool rgb;
        ULONG escape;
        ULONG inputSize;
        ULONG queried;
        ULONG expected;
        bool reachesDriver;
    } cases[] = {
        {true, QUERYESCSUPPORT, 4, POSTSCRIPT_PASSTHROUGH, 0, false},
        {true, QUERYESCSUPPORT, 4, PASSTHROUGH, 0, false},
        {true, QUERYESCSUPPORT, 4, SPCLPASSTHROUGH2, 0, false},
        {true, QUERYESCSUPPORT, 4, 4116, 1, true},
        {true, QUERYESCSUPPORT, 2, POSTSCRIPT_PASSTHROUGH, 1, true},
        {true, POSTSCRIPT_PASSTHROUGH, 4, 0, 0, true},
        {false, QUERYESCSUPPORT, 4, POSTSCRIPT_PASSTHROUGH, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rgb) + " " + std::to_string(c.escape) + " " +
                     std::to_string(c.queried));
        // Each case enables a fresh device from the record with its own RGB flag.
        Record(devmode).RgbImageMode = c.rgb;
        auto device = Enable(devmode);
        ASSERT_TRUE(device);
        ULONG queried = c.queried;
        EXPECT_EQ(Hook<PFN_DrvEscape>(INDEX_DrvEscape)(&device->surface, c.escape, c.inputSize,
                                                       &queried, 0, nullptr),
                  c.expected);
        EXPECT_EQ(device->calls.size(), c.reachesDriver ? 1u : 0u);
        driver->DisableDevice(*device);
    }
}

TEST_P(DeviceHooksTest, TheRgbModeMakesA24BitSurfaceWithItsOwnPalette) {
    Record(devmode).RgbImageMode = 1;
    size_t palettes = qd::EnginePalettes();
    auto device = Enable(devmode);
    ASSERT_TRUE(device);
    // In RGB mode the surface has 24 bits per pixel, no palette registers, no graphics capability
    // flags, and a palette of its own that the engine counts.
    EXPECT_EQ(device->gdiInfo.ulNumColors, 0xFFFFFFFFu);
    EXPECT_EQ(device->gdiInfo.cBitsPixel, 24u);
    EXPECT_EQ(device->gdiInfo.ulNumPalReg, 0u);
    EXPECT_EQ(device->gdiInfo.ulHTOutputFormat, static_cast<ULONG>(HT_FORMAT_24BPP));
    EXPECT_EQ(device->devInfo.flGraphicsCaps, 0u);
    EXPECT_EQ(device->devInfo.flGraphicsCaps2, 0u);
    EXPECT_EQ(device->devInfo.iDitherFormat, static_cast<ULONG>(BMF_24BPP));
    EXPECT_NE(device->devInfo.hpalDefault, nullptr);
    EXPECT_EQ(device->devInfo.hpalDefault, Pdev(*device).Palette);
    EXPECT_EQ(qd::EnginePalettes(), palettes + 1);
    // The flag is cleared before disabling, yet the palette is still freed, so the free does not
    // depend on the record's flag at that point.
    Record(device->devmode).RgbImageMode = 0;
    driver->DisableDevice(*device);
    EXPECT_EQ(qd::EnginePalettes(), palettes) << "freed though the record changed meanwhile";
}

TEST_P(DeviceHooksTest, TheNormalModeDropsOnlyCmykColourAndJpegPassThrough) {
    GDIINFO driverGdiInfo;
    DEVINFO driverDevInfo;
    qdhost::FillDriverCapabilities(*devmode.publicPart(), driverGdiInfo, driverDevInfo);
    size_t palettes = qd::EnginePalettes();
    auto device = Enable(devmode);
    ASSERT_TRUE(device);
    // In normal mode the GDI info is the driver's, unchanged.
    EXPECT_EQ(std::memcmp(&device->gdiInfo, &driverGdiInfo, sizeof driverGdiInfo), 0);
    DEVINFO expected = driverDevInfo;
    expected.flGraphicsCaps &= ~static_cast<FLONG>(GCAPS_CMYKCOLOR);
    expected.flGraphicsCaps2 &= ~static_cast<FLONG>(GCAPS2_JPEGSRC);
    EXPECT_EQ(std::memcmp(&device->devInfo, &expected, sizeof expected), 0);
    // This checks that the driver did set GCAPS_CMYKCOLOR, so that the comparison above actually
    // shows it being cleared.
    EXPECT_NE(expected.flGraphicsCaps, driverDevInfo.flGraphicsCaps);
    EXPECT_EQ(Pdev(*device).Palette, nullptr);
    EXPECT_EQ(qd::EnginePalettes(), palettes);
    driver->DisableDevice(*device);
}

TEST_P(DeviceHooksTest, TheDeviceStateTakesThePageAndTheDocumentsNupSettings) {
    // The record's Nup, NupStyle and BorderLine reach the device state as NupCode, NupOrder and
    // NupBorder.
    Record(devmode).Nup = 2;
    Record(devmode).NupStyle = 3;
    Record(devmode).BorderLine = 1;
    devmode.publicPart()->dmOrientation = DMORIENT_LANDSCAPE;
    auto device = Enable(devmode);
    ASSERT_TRUE(device);
    const RenderPluginPdev& pdev = Pdev(*device);
    // Landscape makes the page width 7015 and the height 4960, with a printable offset of 101 on
    // both axes.
    EXPECT_EQ(pdev.PageWidth, 7015);
    EXPECT_EQ(pdev.PageHeight, 4960);
    EXPECT_EQ(pdev.PrintableOffsetX, 101);
    EXPECT_EQ(pdev.PrintableOffsetY, 101);
    EXPECT_EQ(pdev.NupCode, 2);
    EXPECT_EQ(pdev.NupOrder, 3);
    EXPECT_EQ(pdev.NupBorder, 1);
    EXPECT_EQ(pdev.FirstPageOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(pdev.ContinuedDocument, 0);
    EXPECT_EQ(pdev.FeatureReemit, 0);
    driver->DisableDevice(*device);
    // Disabling the device clears pdevOEM along with the device state.
    EXPECT_EQ(device->devobj.pdevOEM, nullptr);
}

// Each test runs once per build in kRenderBuilds, named by BuildName.
INSTANTIATE_TEST_SUITE_P(Builds, DeviceHooksTest, ::testing::ValuesIn(kRenderBuilds), BuildName);

} // namespace
