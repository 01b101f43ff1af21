// Data files through the engine: paths from the Windows folder's aliases, the whole file in
// one view that later changes of the file leave alone, and the files that cannot be loaded.
#include <temp_root.h>

#include <qd/engine_control.h>
#include <qd/platform.h>
#include <winddi.h>

#include <string>

using namespace qdtest;

namespace {

class EngineDataFileTest : public RootedTest {
protected:
    std::string HostFile(const std::u16string& windowsPath) {
        return qd::HostPathFromWindows(windowsPath);
    }

    // The bytes of the file behind the path, or "<none>" when the engine cannot load it.
    static std::string Loaded(std::u16string path) {
        HANDLE file = EngLoadModule(path.data());
        if (!file)
            return "<none>";
        ULONG size = 12345;
        auto* view = static_cast<const char*>(EngMapModule(file, &size));
        std::string bytes = view ? std::string(view, size) : "<no view>";
        EngFreeModule(file);
        return bytes;
    }
};

TEST_F(EngineDataFileTest, PathsBelowTheWindowsFolderLoadWhole) {
    WriteHostFile(HostFile(u"C:\\WINDOWS\\System32\\spool\\DATA.BIN"), std::string("ab\0cd", 5));
    const char16_t* paths[] = {
        u"%SystemRoot%\\System32\\spool\\DATA.BIN",
        u"%SYSTEMROOT%\\SYSTEM32\\SPOOL\\data.bin",
        u"\\SystemRoot\\System32\\spool\\DATA.BIN",
        u"C:\\WINDOWS\\System32\\spool\\DATA.BIN",
    };
    for (const char16_t* path : paths)
        EXPECT_EQ(Loaded(path), std::string("ab\0cd", 5)) << qd::ToUtf8(path);
    EXPECT_EQ(qd::EngineModules(), 0u);
}

TEST_F(EngineDataFileTest, AViewKeepsTheBytesOfItsLoad) {
    std::string host = HostFile(u"C:\\WINDOWS\\System32\\INFO.BIN");
    WriteHostFile(host, "first contents");
    std::u16string path = u"%SystemRoot%\\System32\\INFO.BIN";
    HANDLE file = EngLoadModule(path.data());
    ASSERT_NE(file, nullptr);
    WriteHostFile(host, "x");
    ULONG size = 0;
    auto* view = static_cast<const char*>(EngMapModule(file, &size));
    EXPECT_EQ(std::string(view, size), "first contents");
    EngFreeModule(file);
}

TEST_F(EngineDataFileTest, AnEmptyFileHasAnEmptyView) {
    WriteHostFile(HostFile(u"C:\\WINDOWS\\EMPTY.BIN"), "");
    EXPECT_EQ(Loaded(u"%SystemRoot%\\EMPTY.BIN"), "");
}

TEST_F(EngineDataFileTest, MissingFilesFoldersAndUnknownDrivesLoadNothing) {
    MakeDirs(HostFile(u"C:\\WINDOWS\\System32\\FOLDER"));
    EXPECT_EQ(Loaded(u"%SystemRoot%\\System32\\MISSING.BIN"), "<none>");
    EXPECT_EQ(Loaded(u"%SystemRoot%\\System32\\FOLDER"), "<none>");
    EXPECT_EQ(Loaded(u"\\\\server\\share\\FILE.BIN"), "<none>");
    EXPECT_EQ(EngLoadModule(nullptr), nullptr);
    EXPECT_EQ(EngMapModule(nullptr, nullptr), nullptr);
    EXPECT_EQ(qd::EngineModules(), 0u);
}

} // namespace
