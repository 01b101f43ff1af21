// QDUIPROC loaded through the platform loader: it always loads, takes QDIMAGES, QDDEVPRC and
// its data files from its own folder only (under any file name of its own), releases the
// libraries when it is freed, and reads its files again at every load.
#include "settings/device_capabilities.h"

#include <common/doc_settings.h>
#include <qd/platform.h>
#include <temp_root.h>

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qdtest;

namespace {

// Bit flags that Install tests one by one, so pieces combine with | and & ~. kAll is 15, all four
// bits; kAll & ~kImages is 14 and installs everything but QDIMAGES.DLL.
enum Piece { kImages = 1, kDevCap = 2, kRules = 4, kDevPrc = 8, kAll = 15 };

using DeviceCapabilitiesProc = decltype(&Prc_DeviceCapabilities);

// Fixture that holds one loaded copy of QDUIPROC. Install writes under root.path() + "/c/Driver"
// and Load opens C:\Driver, so the root's c folder must stand for drive C:. Call Install before
// Load, and Load before Ask.
class AttachTest : public RootedTest {
protected:
    // Frees only a module the test left loaded. Free clears the handle, so a test that already
    // freed it is not freed twice here.
    void TearDown() override {
        if (module)
            FreeLibrary(module);
    }

    // Copies QDUIPROC (under `ownName`) and the chosen pieces into a folder of the C: drive.
    void Install(int pieces, const std::string& ownName = "QDUIPROC.DLL",
                 const std::string& devCap = DriverDir() + "/QDDEVCAP.VPD") {
        // The trailing slash lets each file name be appended directly.
        std::string folder = root.path() + "/c/Driver/";
        // The library is copied under ownName. This lets a test show that its siblings are found
        // by folder and not by the library's own file name.
        CopyHostFile(DriverDir() + "/QDUIPROC.DLL", folder + ownName);
        if (pieces & kImages)
            CopyHostFile(DriverDir() + "/QDIMAGES.DLL", folder + "QDIMAGES.DLL");
        if (pieces & kDevCap)
            CopyHostFile(devCap, folder + "QDDEVCAP.VPD");
        if (pieces & kRules)
            CopyHostFile(DriverDir() + "/QDCSDATA.VPD", folder + "QDCSDATA.VPD");
        if (pieces & kDevPrc)
            CopyHostFile(DriverDir() + "/QDDEVPRC.DLL", folder + "QDDEVPRC.DLL");
        // Each Install replaces path, so Load opens whatever was installed last.
        path = u"C:\\Driver\\" + qd::ToUtf16(ownName);
    }

    void Load() {
        module = LoadLibraryW(path.c_str());
        // GetLastError is streamed on failure, so a refused load shows the loader's error code.
        ASSERT_NE(module, nullptr) << GetLastError();
        // The export is found by name. Ask calls it with no check of its own, so it relies on the
        // assertion below.
        capabilities = reinterpret_cast<DeviceCapabilitiesProc>(
            GetProcAddress(module, "Prc_DeviceCapabilities"));
        ASSERT_NE(capabilities, nullptr);
    }

    // Clearing the handle keeps TearDown from freeing the module a second time.
    void Free() {
        FreeLibrary(module);
        module = nullptr;
    }

    // Each call starts from a zeroed DEVMODEW with only dmSize set and a zeroed DocSettings
    // record. For DC_PAPERS the returned LONG is compared with the number of paper rows the
    // library read.
    LONG Ask(DWORD index) {
        DEVMODEW devmode = {};
        devmode.dmSize = sizeof devmode;
        DocSettings record = {};
        return capabilities(&devmode, &record, nullptr, index, nullptr);
    }

    std::u16string path;
    HMODULE module = nullptr;
    DeviceCapabilitiesProc capabilities = nullptr;
};

// Asks by bare module name, so it reports a copy loaded from any folder.
bool Loaded(const char16_t* name) {
    return GetModuleHandleW(name) != nullptr;
}

struct AttachCase {
    const char* name;
    // A Piece bit set that says which files Install copies.
    int pieces;
    LONG papers; // the T610 file has 37, the built-in table 36
};

class AttachPiecesTest : public AttachTest, public ::testing::WithParamInterface<AttachCase> {};

// After Free, neither sibling may stay in the process, whether or not QDUIPROC loaded it, so every
// load it made must be matched by a release.
TEST_P(AttachPiecesTest, LoadsWhateverIsMissingAndReleasesWhatItTook) {
    int pieces = GetParam().pieces;
    Install(pieces);
    Load();
    EXPECT_EQ(Loaded(u"QDIMAGES.DLL"), (pieces & kImages) != 0);
    EXPECT_EQ(Loaded(u"QDDEVPRC.DLL"), (pieces & kDevPrc) != 0);
    EXPECT_EQ(Ask(DC_PAPERS), GetParam().papers);
    Free();
    EXPECT_FALSE(Loaded(u"QDIMAGES.DLL"));
    EXPECT_FALSE(Loaded(u"QDDEVPRC.DLL"));
}

// The lambda turns each case name into the test name. In the table, only the two cases without
// QDDEVCAP.VPD drop to 36 papers: the image library, the rule file and the device library do not
// change the paper count.
INSTANTIATE_TEST_SUITE_P(Pieces, AttachPiecesTest,
                         ::testing::Values(AttachCase{"Everything", kAll, 37},
                                           AttachCase{"NoImages", kAll & ~kImages, 37},
                                           AttachCase{"NoCapabilityFile", kAll & ~kDevCap, 36},
                                           AttachCase{"NoRuleFile", kAll & ~kRules, 37},
                                           AttachCase{"NoDeviceLibrary", kAll & ~kDevPrc, 37},
                                           AttachCase{"Nothing", 0, 36}),
                         [](const auto& info) { return std::string(info.param.name); });

// UI.DLL is shorter than QDUIPROC.DLL, so the siblings must be found from the folder and not by
// editing the library's own name.
TEST_F(AttachTest, SiblingsAreFoundBesideAShortOwnName) {
    Install(kAll, "UI.DLL");
    Load();
    EXPECT_TRUE(Loaded(u"QDIMAGES.DLL"));
    EXPECT_TRUE(Loaded(u"QDDEVPRC.DLL"));
    EXPECT_EQ(Ask(DC_PAPERS), 37);
}

// Only the capability file is installed beside the library. Copies of both sibling libraries sit
// in System32, where a search by name could reach them, and they must still not be loaded.
TEST_F(AttachTest, LibrariesOutsideItsFolderAreNotTaken) {
    Install(kDevCap);
    std::string system = qd::HostPathFromWindows(u"C:\\WINDOWS\\System32");
    CopyHostFile(DriverDir() + "/QDIMAGES.DLL", system + "/QDIMAGES.DLL");
    CopyHostFile(DriverDir() + "/QDDEVPRC.DLL", system + "/QDDEVPRC.DLL");
    Load();
    EXPECT_FALSE(Loaded(u"QDIMAGES.DLL"));
    EXPECT_FALSE(Loaded(u"QDDEVPRC.DLL"));
}

// The first install uses a fixture capability file: copies 999 and 36 papers. The reinstall writes
// the driver's own capability file into the same folder. After the reload the answers are 9999 and
// 37, so nothing read by the first load survives Free.
TEST_F(AttachTest, EveryLoadReadsTheFilesAgain) {
    Install(kDevCap, "QDUIPROC.DLL", std::string(QD_FIXTURE_DIR) + "/loader_copies.VPD");
    Load();
    EXPECT_EQ(Ask(DC_COPIES), 999);
    EXPECT_EQ(Ask(DC_PAPERS), 36);
    Free();
    Install(kDevCap);
    Load();
    EXPECT_EQ(Ask(DC_COPIES), 9999);
    EXPECT_EQ(Ask(DC_PAPERS), 37);
}

} // namespace
