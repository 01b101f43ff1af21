// ResetPDEV inside a document in both builds: what the new device inherits, and when the
// feature block is to be written again, over N-up codes, page counts, paper changes and
// changes of the settings the block carries.
#include "render_fixture.h"

#include <render_pdev.h>

#include <common/function_cast.h>

#include <cstring>
#include <functional>

using namespace qdtest;

namespace {

using Change = std::function<void(DEVMODEW&, DocSettings&)>;

// The change for cases that alter nothing, so the second DEVMODE differs from the first only in
// Nup and NupStyle.
void Nothing(DEVMODEW&, DocSettings&) {}

// One reset: the first device's N-up code, the pages started before the reset, the change made to
// the second DEVMODE, and the FeatureReemit and NupPageCounter expected on the new device.
struct ResetCase {
    const char* name;
    int nupCode;
    int pages;
    Change change;
    int32_t reemit;
    uint32_t counter;
    bool newSheet; // the first-page orientation is the new device's
};

// Here reemit is -1 after a full 4-up or 2-up sheet, when a setting the block carries changes, for
// a one-up orientation change, for code 7, and whenever the counter restarts. Otherwise it stays
// 0. Paper size, duplex or user paper width restart the counter at 0 and take the new orientation.
// "abc" gives 0 against the old "abcdef", while "abcdefg" gives -1.
const ResetCase kResetCases[] = {
    {"4-up after a whole sheet", 2, 4, Nothing, -1, 4, false},
    {"4-up inside a sheet, nothing changed", 2, 3, Nothing, 0, 3, false},
    {"4-up inside a sheet, watermark colour", 2, 3,
     [](DEVMODEW&, DocSettings& r) { r.WatermarkRecord.Color = 0x123456; }, -1, 3, false},
    {"4-up inside a sheet, image shift", 2, 3,
     [](DEVMODEW&, DocSettings& r) { r.ImgShift_BackV = 12; }, -1, 3, false},
    {"4-up inside a sheet, watermark text", 2, 3,
     [](DEVMODEW&, DocSettings& r) { r.WatermarkRecord.Text[0] = u'X'; }, -1, 3, false},
    {"4-up inside a sheet, a setting the block leaves out", 2, 3,
     [](DEVMODEW&, DocSettings& r) { r.Copies = 9; }, 0, 3, false},
    {"4-up inside a sheet, paper size", 2, 3,
     [](DEVMODEW& d, DocSettings&) {
         d.dmPaperSize = DMPAPER_A3;
         d.dmOrientation = DMORIENT_LANDSCAPE;
     },
     -1, 0, true},
    {"4-up inside a sheet, duplex", 2, 3, [](DEVMODEW& d, DocSettings&) { d.dmDuplex = 2; }, -1, 0,
     true},
    {"4-up inside a sheet, user paper width", 2, 3,
     [](DEVMODEW&, DocSettings& r) { r.UserPaper_Width = 1000; }, -1, 0, true},
    {"2-up after a whole sheet", 1, 2, Nothing, -1, 2, false},
    {"one page per side, orientation", 0, 1,
     [](DEVMODEW& d, DocSettings&) { d.dmOrientation = DMORIENT_LANDSCAPE; }, -1, 1, false},
    {"one page per side, nothing changed", 0, 2, Nothing, 0, 2, false},
    {"booklet, nothing changed", 6, 2, Nothing, 0, 2, false},
    {"an unknown N-up code", 7, 1, Nothing, -1, 1, false},
    {"16-up, a text the new one begins", 5, 15,
     [](DEVMODEW&, DocSettings& r) { std::memcpy(r.ReservedText187, "abc\0", 4); }, 0, 15, false},
    {"16-up, a longer text", 5, 15,
     [](DEVMODEW&, DocSettings& r) { std::memcpy(r.ReservedText187, "abcdefg", 8); }, -1, 15,
     false},
};

class PdevResetTest : public RenderTest {
protected:
    // Looks up the driver's graphics function at index for this device, as the host would call it.
    template <typename Function> Function Hook(ULONG index) const {
        return driver->Graphics<Function>(*device, index);
    }

    // A device inside a document after `pages` pages.
    void StartDocument(const qdhost::DevModeBuffer& devmode, int pages) {
        device = Enable(devmode);
        ASSERT_TRUE(device);
        // 77 is the job id the new device must report as SpoolerJobId.
        ASSERT_TRUE(Hook<PFN_DrvStartDoc>(INDEX_DrvStartDoc)(&device->surface, nullptr, 77));
        // Each started page counts once, so DocumentPageCount after the reset equals pages.
        for (int page = 0; page < pages; ++page)
            ASSERT_TRUE(Hook<PFN_DrvStartPage>(INDEX_DrvStartPage)(&device->surface));
    }

    static RenderPluginPdev& Pdev(qdhost::HostDevice& device) {
        // Valid only for a device enabled through this plug-in, whose pdevOEM is a
        // RenderPluginPdev.
        return *static_cast<RenderPluginPdev*>(device.devobj.pdevOEM);
    }

    std::unique_ptr<qdhost::HostDevice> device;
};

TEST_P(PdevResetTest, TheNewDeviceInheritsTheDocument) {
    for (const ResetCase& c : kResetCases) {
        SCOPED_TRACE(c.name);
        qdhost::DevModeBuffer first = DefaultDevMode();
        Record(first).Nup = static_cast<uint8_t>(c.nupCode);
        Record(first).NupStyle = 5;
        Record(first).BorderLine = 1;
        // Seven bytes copy "abcdef" with its terminator; this is the text the 16-up cases compare
        // against.
        std::memcpy(Record(first).ReservedText187, "abcdef", 7);
        StartDocument(first, c.pages);
        qdhost::DevModeBuffer second = first;
        // The second device asks for no N-up and a different order. The checks on NupCode,
        // NupOrder and NupBorder then show the document keeps the first device's layout.
        Record(second).Nup = 0;
        Record(second).NupStyle = 1;
        c.change(*second.publicPart(), Record(second));
        auto next = Enable(second);
        ASSERT_TRUE(next);
        // The reset passes the old device's document state to the new one; the checks below read
        // only the new one.
        EXPECT_EQ(driver->ResetDevice(*device, *next), S_OK);

        const RenderPluginPdev& state = Pdev(*next);
        EXPECT_EQ(state.FeatureReemit, c.reemit);
        EXPECT_EQ(state.NupPageCounter, c.counter);
        // The first-page orientation comes from the new device only when the reset starts a new
        // sheet.
        EXPECT_EQ(state.FirstPageOrientation, c.newSheet ? second.publicPart()->dmOrientation
                                                         : first.publicPart()->dmOrientation);
        EXPECT_EQ(state.ContinuedDocument, 1);
        EXPECT_EQ(state.InsideDocument, 1);
        EXPECT_EQ(state.DocumentPageCount, static_cast<uint32_t>(c.pages));
        EXPECT_EQ(state.SpoolerJobId, 77u);
        EXPECT_EQ(state.NupCode, c.nupCode) << "the document keeps its first device's N-up";
        EXPECT_EQ(state.NupOrder, 5);
        EXPECT_EQ(state.NupBorder, 1);
        // Both devices are disabled every round; the next round's StartDocument replaces device.
        driver->DisableDevice(*device);
        driver->DisableDevice(*next);
    }
}

// A page started without StartDoc leaves the document flags at 0, and the reset carries over no
// counts.
TEST_P(PdevResetTest, ADeviceResetBeforeAnyDocumentStartsFresh) {
    qdhost::DevModeBuffer devmode = DefaultDevMode();
    Record(devmode).Nup = 2;
    device = Enable(devmode);
    ASSERT_TRUE(device);
    ASSERT_TRUE(Hook<PFN_DrvStartPage>(INDEX_DrvStartPage)(&device->surface));
    auto next = Enable(devmode);
    ASSERT_TRUE(next);
    EXPECT_EQ(driver->ResetDevice(*device, *next), S_OK);
    const RenderPluginPdev& state = Pdev(*next);
    EXPECT_EQ(state.ContinuedDocument, 0);
    EXPECT_EQ(state.InsideDocument, 0);
    EXPECT_EQ(state.FeatureReemit, 0);
    EXPECT_EQ(state.DocumentPageCount, 0u);
    EXPECT_EQ(state.NupPageCounter, 0u);
    driver->DisableDevice(*device);
    driver->DisableDevice(*next);
}

INSTANTIATE_TEST_SUITE_P(Builds, PdevResetTest, ::testing::ValuesIn(kRenderBuilds), BuildName);

} // namespace
