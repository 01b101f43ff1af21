// Both builds read the capability file of their own driver folder when they load: its
// defaults reach new records and its copy limit cuts copy counts; without it (or with the
// file only in the other build's folder) the built-in tables stay.
#include "render_fixture.h"

#include <vpdc.h>

#include <common/doc_settings_defaults.h>

#include <qd/platform.h>

#include <filesystem>
#include <utility>

using namespace qdtest;

namespace {

const char kCapSource[] = R"({"sections": [
    {"name": "PaperSize", "default": "Letter", "items": [
        {"keyword": "A3", "text": "A3", "id": 8, "size": [2970, 4200], "margins": [43, 43, 43, 43]},
        {"keyword": "Letter", "text": "8 1/2x11", "id": 1, "size": [2159, 2794],
         "margins": [50, 51, 52, 53]}]},
    {"name": "InTray", "default": "InTray2", "items": [
        {"keyword": "InTrayAuto", "text": "Auto", "id": 7},
        {"keyword": "InTray2", "text": "Tray2", "id": 258}]},
    {"name": "Copies", "min": 1, "max": 999, "default": 3},
    {"name": "Collate", "default": "CollateOFF", "items": [
        {"keyword": "CollateON", "text": "On", "id": 1},
        {"keyword": "CollateOFF", "text": "Off", "id": 0}]}
]})";

class CapabilityFileTest : public RenderFilesTest {
protected:
    // Replaces the T610 file in the folder of the given mode with the test's own.
    void WriteCapFile(qdhost::DriverMode mode) {
        std::vector<unsigned char> bytes = vpdc::CompileCapSource("test.json", kCapSource);
        std::string folder = qd::HostPathFromWindows(qdhost::DriverFolder(mode));
        WriteHostFile(folder + "/QDDEVCAP.VPD", std::string(bytes.begin(), bytes.end()));
    }

    void RemoveCapFile() {
        std::string folder = qd::HostPathFromWindows(qdhost::DriverFolder(GetParam().mode));
        std::filesystem::remove(folder + "/QDDEVCAP.VPD");
    }

    // The record of OEMDM_DEFAULT without a public output DEVMODE, which would set collation.
    static DocSettings Defaults(IPrintOemPS* plugin) {
        DocSettings record = {};
        OEMDMPARAM param = {};
        param.pOEMDMOut = &record;
        EXPECT_EQ(plugin->DevMode(OEMDM_DEFAULT, &param), S_OK);
        return record;
    }

    // A conversion of the default record under a public input DEVMODE: the public output
    // and the record.
    static std::pair<DEVMODEW, DocSettings> Convert(IPrintOemPS* plugin, DEVMODEW publicIn) {
        DocSettings in = Defaults(plugin), out = in;
        DEVMODEW publicOut = {};
        OEMDMPARAM param = {};
        param.pPublicDMIn = &publicIn;
        param.pPublicDMOut = &publicOut;
        param.pOEMDMIn = &in;
        param.pOEMDMOut = &out;
        param.cbBufSize = sizeof out;
        EXPECT_EQ(plugin->DevMode(OEMDM_CONVERT, &param), S_OK);
        return {publicOut, out};
    }

    // The copies a record keeps for a public copy count.
    static uint16_t CopiesFor(IPrintOemPS* plugin, short copies) {
        DEVMODEW publicIn = {};
        publicIn.dmFields = DM_COPIES;
        publicIn.dmCopies = copies;
        return Convert(plugin, publicIn).second.Copies;
    }

    // The paper width the driver's DEVMODE gets for a paper id.
    static short WidthOf(IPrintOemPS* plugin, short paper) {
        DEVMODEW publicIn = {};
        publicIn.dmFields = DM_PAPERSIZE;
        publicIn.dmPaperSize = paper;
        return Convert(plugin, publicIn).first.dmPaperWidth;
    }
};

TEST_P(CapabilityFileTest, TheFileOfTheBuildsFolderSetsTheDefaultsAndTheCopyLimit) {
    WriteCapFile(GetParam().mode);
    auto driver = LoadDriver();
    ASSERT_TRUE(driver);
    DocSettings record = Defaults(driver->plugin());
    EXPECT_EQ(+record.PaperSize, DMPAPER_LETTER);
    EXPECT_EQ(+record.PaperWidth, 2159);
    EXPECT_EQ(+record.PaperLength, 2794);
    EXPECT_EQ(+record.PaperMargins[0], 50);
    EXPECT_EQ(+record.PaperMargins[3], 53);
    EXPECT_EQ(+record.InTray, 258);
    EXPECT_EQ(+record.Copies, 3);
    EXPECT_EQ(+record.Collate, 0);
    EXPECT_EQ(CopiesFor(driver->plugin(), 5000), 999);
    EXPECT_EQ(WidthOf(driver->plugin(), DMPAPER_A4), 0) << "A4 is not in this file's table";
    EXPECT_EQ(WidthOf(driver->plugin(), DMPAPER_A3), 2970);
}

TEST_P(CapabilityFileTest, WithoutItsFileTheBuildKeepsItsBuiltInTables) {
    RemoveCapFile();
    WriteCapFile(GetParam().mode == qdhost::DriverMode::User ? qdhost::DriverMode::Kernel
                                                             : qdhost::DriverMode::User);
    auto driver = LoadDriver();
    ASSERT_TRUE(driver);
    DocSettings expected;
    InitDocSettingsDefaults(&expected);
    DocSettings record = Defaults(driver->plugin());
    EXPECT_EQ(std::memcmp(&record, &expected, sizeof record), 0);
    EXPECT_EQ(CopiesFor(driver->plugin(), 20000), 9999);
    EXPECT_EQ(WidthOf(driver->plugin(), DMPAPER_A4), 2100);
    EXPECT_EQ(WidthOf(driver->plugin(), 291), 1449);
}

INSTANTIATE_TEST_SUITE_P(Builds, CapabilityFileTest, ::testing::ValuesIn(kRenderBuilds), BuildName);

} // namespace
