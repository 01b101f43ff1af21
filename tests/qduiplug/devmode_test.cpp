// The plug-in's DevMode calls under the host's driver: the size, the defaults with the public
// fields they set, and merges that follow the plug-in's own tables.
#include "ui_plugin_fixture.h"

#include <cap_sources.h>

#include <cstring>

namespace {

using namespace qdtest;

class DevModeTest : public UiPluginTest {
protected:
    void SetUp() override {
        UiPluginTest::SetUp();
        qd::SetUserCountryCode(49);
        // The copy range gives the limit of 50 that the merge test expects. The Folio row (id 300)
        // is the paper the merge test should find.
        UseCapabilitySource({Section("PaperSize", {PaperItem("A4", 9, 2100, 2970),
                                                   PaperItem("Folio", 300, 2100, 3300)}),
                             RangeSection("Copies", 1, 50, 1)});
        Load();
    }

    static DocSettings& Record(qdhost::DevModeBuffer& devmode) {
        // The private part of the devmode buffer is read as the plug-in's DocSettings record.
        // Changes made through this reference change the buffer itself.
        return *reinterpret_cast<DocSettings*>(devmode.privatePart());
    }

    qdhost::DevModeBuffer Default() {
        std::string error;
        qdhost::DevModeBuffer devmode = driver->DefaultDevMode(error);
        EXPECT_FALSE(devmode.empty()) << error;
        return devmode;
    }

    qdhost::DevModeBuffer Merge(const qdhost::DevModeBuffer& incoming) {
        std::string error;
        qdhost::DevModeBuffer devmode = driver->MergeDevMode(incoming, OEMDM_MERGE, error);
        EXPECT_FALSE(devmode.empty()) << error;
        return devmode;
    }
};

TEST_F(DevModeTest, DefaultsCarryTheRecordHeaderAndSetThePublicFields) {
    OEMDMPARAM param = {};
    param.cbSize = sizeof param;
    // 7 is an arbitrary value. OEMDM_SIZE overwrites it with the record size.
    param.cbBufSize = 7;
    EXPECT_EQ(Plugin()->DevMode(OEMDM_SIZE, &param), S_OK);
    EXPECT_EQ(param.cbBufSize, kDocSettingsSize);
    qdhost::DevModeBuffer devmode = Default();
    DocSettings& record = Record(devmode);
    EXPECT_EQ(+record.Size, kDocSettingsSize);
    EXPECT_EQ(std::memcmp(record.Signature, "SPLX", 4), 0);
    EXPECT_EQ(+record.Version, 1u);
    EXPECT_EQ(devmode.publicPart()->dmPaperSize, 9);
    EXPECT_EQ(devmode.publicPart()->dmCollate, DMCOLLATE_TRUE);
    EXPECT_EQ(devmode.publicPart()->dmICMMethod, DWORD(DMICMMETHOD_NONE));
    // A null parameter fails and sets ERROR_INVALID_PARAMETER. The unknown mode 5 also fails.
    EXPECT_EQ(Plugin()->DevMode(OEMDM_DEFAULT, nullptr), E_FAIL);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(Plugin()->DevMode(5, &param), E_FAIL);
}

TEST_F(DevModeTest, MergesClampCopiesAndFindPapersByTheFilesTables) {
    qdhost::DevModeBuffer incoming = Default();
    DEVMODEW& in = *incoming.publicPart();
    // Both fields are flagged so the merge reads them. Copies of 99 exceed the limit of 50. Paper
    // 0 with a size of 2100 x 3302 is 0.2 mm longer than Folio's 2100 x 3300, and it is still
    // matched to paper 300.
    in.dmFields |= DM_COPIES | DM_PAPERSIZE;
    in.dmCopies = 99;
    in.dmPaperSize = 0;
    in.dmPaperWidth = 2100;
    in.dmPaperLength = 3302;
    qdhost::DevModeBuffer merged = Merge(incoming);
    EXPECT_EQ(+Record(merged).Copies, 50) << "the file's copy limit";
    EXPECT_EQ(+Record(merged).PaperSize, 300) << "the file's paper of that size";
}

TEST_F(DevModeTest, ARecordOfAnotherVersionIsReplacedByTheDefaults) {
    qdhost::DevModeBuffer incoming = Default();
    // A version other than 1 makes the merge drop the whole record. The copies of 7 and the
    // landscape orientation are not kept and come back as the defaults.
    Record(incoming).Version = 2;
    Record(incoming).Copies = 7;
    Record(incoming).Orientation = kOrientationLandscape;
    qdhost::DevModeBuffer merged = Merge(incoming);
    EXPECT_EQ(+Record(merged).Version, 1u);
    EXPECT_EQ(+Record(merged).Copies, 1);
    EXPECT_EQ(+Record(merged).Orientation, kOrientationPortrait);
}

} // namespace
