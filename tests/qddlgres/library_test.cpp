// QDDLGRES.DLL as a module: its entry routine and the resources it holds. The library is
// nothing but the eight page templates under one language, and its ids have gaps (105, 109)
// that callers must find empty.
#include "dialog_library.h"

#include <temp_root.h>

#include <gmock/gmock.h>

#include <vector>

namespace {

using ::testing::UnorderedElementsAre;

class DialogLibraryTest : public qdtest::RootedTest {
protected:
    qdtest::DialogLibrary library;
};

TEST_F(DialogLibraryTest, HoldsTheEightTemplatesUnderLanguage1041AndNothingElse) {
    ASSERT_NE(library.handle(), nullptr);
    auto resources = library.Resources();
    ASSERT_TRUE(resources);
    std::vector<WORD> dialogIds;
    for (auto& key : *resources) {
        EXPECT_EQ(key.type.ordinal, WORD(5)) << "a resource that is not a dialog template";
        EXPECT_EQ(key.language, qdtest::kTemplateLanguage);
        ASSERT_TRUE(key.name.ordinal) << "a template named by a string";
        dialogIds.push_back(*key.name.ordinal);
    }
    EXPECT_THAT(dialogIds, UnorderedElementsAre(100, 101, 102, 103, 104, 106, 107, 108));
}

TEST_F(DialogLibraryTest, TemplateIdsInTheGapsAreNotFound) {
    for (WORD id : {105, 109}) {
        SetLastError(0);
        EXPECT_EQ(FindResourceExW(library.handle(), RT_DIALOG, MAKEINTRESOURCEW(id),
                                  qdtest::kTemplateLanguage),
                  nullptr)
            << id;
        EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_NAME_NOT_FOUND)) << id;
    }
}

TEST_F(DialogLibraryTest, DllInitializeAcceptsEveryReason) {
    using Entry = BOOL(WINAPI*)(HINSTANCE, DWORD, LPVOID);
    auto initialize = reinterpret_cast<Entry>(GetProcAddress(library.handle(), "DllInitialize"));
    ASSERT_NE(initialize, nullptr);
    // Process detach and attach, thread attach and detach.
    for (DWORD reason : {0u, 1u, 2u, 3u})
        EXPECT_EQ(initialize(library.handle(), reason, nullptr), TRUE) << reason;
}

} // namespace
