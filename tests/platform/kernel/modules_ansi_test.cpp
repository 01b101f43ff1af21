// The ANSI forms of the loader and resource calls, through the ANSI code page.
#include <temp_root.h>

#include <windows.h>

#include <string>

using namespace qdtest;

namespace {

class ModulesAnsiTest : public RootedTest {
protected:
    // The host folder's name is stored in UTF-8. The test's ANSI paths spell its last letter as
    // one byte of the ANSI code page.
    void SetUp() override {
        CopyHostFile(std::string(QD_TEST_MODULE_DIR) + "/TESTMOD.DLL",
                     root.path() + "/c/Caf\xc3\xa9/TestMod.dll");
    }
};

TEST_F(ModulesAnsiTest, NamesPassThroughTheAnsiCodePage) {
    HMODULE module = LoadLibraryA("c:\\caf\xe9\\TESTMOD.DLL");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(GetModuleHandleA("testmod.dll"), module);
    char path[MAX_PATH];
    // "C:\Caf", that byte, and "\TestMod.dll" make 19 characters.
    EXPECT_EQ(GetModuleFileNameA(module, path, MAX_PATH), 19u);
    EXPECT_EQ(std::string(path), "C:\\Caf\xe9\\TestMod.dll");
    // An 8-character buffer returns 8 and keeps 7 characters plus the terminator.
    EXPECT_EQ(GetModuleFileNameA(module, path, 8), 8u);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(std::string(path), "C:\\Caf\xe9");

    EXPECT_NE(FindResourceA(module, "named", MAKEINTRESOURCEA(10)), nullptr);
    EXPECT_NE(FindResourceA(module, MAKEINTRESOURCEA(200), MAKEINTRESOURCEA(10)), nullptr);
    char text[32];
    // The return value excludes the terminator; a buffer of 8 keeps "Printer", 7 characters.
    EXPECT_EQ(LoadStringA(module, 9002, text, sizeof text), 14);
    EXPECT_EQ(std::string(text), "Printer Memory");
    EXPECT_EQ(LoadStringA(module, 9002, text, 8), 7);
    EXPECT_EQ(std::string(text), "Printer");
    // A missing string id returns 0 and leaves the buffer empty.
    EXPECT_EQ(LoadStringA(module, 5000, text, sizeof text), 0);
    EXPECT_EQ(std::string(text), "");
    EXPECT_TRUE(FreeLibrary(module));
}

} // namespace
