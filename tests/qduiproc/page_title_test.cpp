// SetDispStringSingle: the page titles from the capability file beside the module, cut to
// the plug-in's title buffer, and FALSE without a file or a section.
#include <temp_root.h>

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

using namespace qdtest;

namespace {

using SetDispStringSingleProc = BOOL(WINAPI*)(HINSTANCE, LPCSTR, LPWSTR);

class PageTitleTest : public RootedTest {
protected:
    void SetUp() override {
        CopyHostFile(DriverDir() + "/QDUIPROC.DLL", root.path() + "/c/Driver/QDUIPROC.DLL");
        module = LoadLibraryW(u"C:\\Driver\\QDUIPROC.DLL");
        ASSERT_NE(module, nullptr);
        setTitle = reinterpret_cast<SetDispStringSingleProc>(
            GetProcAddress(module, "SetDispStringSingle"));
        ASSERT_NE(setTitle, nullptr);
    }
    void TearDown() override { FreeLibrary(module); }

    void UseCapabilityFile(const std::string& path) {
        CopyHostFile(path, root.path() + "/c/Driver/QDDEVCAP.VPD");
    }

    // The title of a page into a buffer of the plug-in's 32 characters, followed by guard
    // characters that must stay as they are.
    std::u16string Title(const char* page, BOOL expected = TRUE) {
        WCHAR buffer[40];
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        EXPECT_EQ(setTitle(module, page, buffer), expected) << page;
        EXPECT_EQ(std::u16string(buffer + 32, 8), u"########") << page;
        return expected ? std::u16string(buffer) : u"";
    }

    HMODULE module = nullptr;
    SetDispStringSingleProc setTitle = nullptr;
};

TEST_F(PageTitleTest, TakesTheFirstTextOfThePagesSection) {
    UseCapabilityFile(DriverDir() + "/QDDEVCAP.VPD");
    EXPECT_EQ(Title("Property_1"), u"Basics");
    EXPECT_EQ(Title("property_10"), u"Configure");
    EXPECT_EQ(Title("Property_7"), u"Version");
}

TEST_F(PageTitleTest, CutsALongTitleToTheCallersBuffer) {
    UseCapabilityFile(std::string(QD_FIXTURE_DIR) + "/long_title.VPD");
    EXPECT_EQ(Title("Property_1"), u"Basics of a page whose title is");
}

TEST_F(PageTitleTest, AnswersFalseWithoutFileSectionOrText) {
    Title("Property_1", FALSE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    UseCapabilityFile(std::string(QD_FIXTURE_DIR) + "/long_title.VPD");
    Title("Property_4", FALSE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_FOUND));
    Title("Property_2", FALSE);
    EXPECT_FALSE(setTitle(module, nullptr, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(PageTitleTest, ReadsNothingPastTheEndOfACutFile) {
    std::string cut = root.path() + "/cut.VPD";
    std::string whole = ReadHostFile(DriverDir() + "/QDDEVCAP.VPD");
    // Without a whole header or first section nothing is found; cut further on, what is
    // found lies inside the file (the sanitizer build checks every read).
    for (size_t size : {size_t{0}, size_t{7}, size_t{60}, whole.size() / 2, whole.size() - 1}) {
        WriteHostFile(cut, whole.substr(0, size));
        UseCapabilityFile(cut);
        WCHAR buffer[32];
        BOOL found = setTitle(module, "Property_11", buffer);
        EXPECT_TRUE(size > 60 || !found) << size;
    }
}

} // namespace
