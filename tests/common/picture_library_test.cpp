// The picture library stand-in serves the item texts the plug-ins read by id.
#include <temp_root.h>

#include <common/picture_library_ids.h>
#include <qd/platform.h>
#include <windows.h>

#include <gmock/gmock.h>

using namespace qdtest;

namespace {

class PictureLibraryTest : public RootedTest {
protected:
    void SetUp() override {
        module = LoadLibraryW(qd::WindowsPathFromHost(DriverDir() + "/QDIMAGES.DLL").c_str());
        ASSERT_NE(module, nullptr) << GetLastError();
    }
    void TearDown() override {
        if (module)
            FreeLibrary(module);
    }

    std::string String(UINT id) {
        WCHAR text[64];
        int length = LoadStringW(module, id, text, ARRAYSIZE(text));
        return qd::ToUtf8(std::u16string_view(text, length > 0 ? length : 0));
    }

    HMODULE module = nullptr;
};

TEST_F(PictureLibraryTest, ServesTheItemTexts) {
    EXPECT_EQ(String(IDS_QDIMG_DUPLEX_NONE), "None");
    EXPECT_EQ(String(IDS_QDIMG_DUPLEX_LONG_EDGE), "DuplexNoTumble");
    EXPECT_EQ(String(IDS_QDIMG_DUPLEX_SHORT_EDGE), "DuplexTumble");
    for (UINT id :
         {IDS_QDIMG_DRIVER_MEMORY_ITEM, IDS_QDIMG_DRIVER_DUPLEX_UNIT_ITEM,
          IDS_QDIMG_DRIVER_HARD_DISK_ITEM, IDS_QDIMG_DRIVER_CALLBACK_ITEM,
          IDS_QDIMG_IMAGE_MODE_ITEM, IDS_QDIMG_IMAGE_MODE_OPTION1, IDS_QDIMG_IMAGE_MODE_OPTION0})
        EXPECT_THAT(String(id), testing::Not(testing::IsEmpty())) << id;
}

// The driver's items are matched by prefix against these names, and the plug-in's readers
// take at most 31 characters of each.
TEST_F(PictureLibraryTest, DriverItemNamesFitTheReaders) {
    for (UINT id : {IDS_QDIMG_DRIVER_MEMORY_ITEM, IDS_QDIMG_DRIVER_DUPLEX_UNIT_ITEM,
                    IDS_QDIMG_DRIVER_HARD_DISK_ITEM, IDS_QDIMG_DRIVER_CALLBACK_ITEM})
        EXPECT_LE(String(id).size(), 31u) << id;
}

} // namespace
