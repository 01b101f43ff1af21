// Saves of favourites on a disk that fills up: however far a Save gets before the disk
// refuses it, the Save fails with the disk full and leaves the old favourites whole, value
// for value, since the stores keep room for their own roll-back.
#include "stores_fixture.h"

#include <easyset_store.h>
#include <test_mounts.h>

#include <cstring>
#include <string>

using namespace qdtest;

namespace {

class FullDiskTest : public StoresTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        if (std::string why = mounts.Tmpfs(disk, 8 << 20); !why.empty())
            GTEST_SKIP() << "no small file system for a full disk: " << why;
        qd::SetStateRoot(disk);
        StoresTest::SetUp();
    }

    void TearDown() override {
        StoresTest::TearDown();
        qd::SetStateRoot(root.path());
    }

    int kind() const { return GetParam(); }

    // Saves a whole list (30 favourites, none of whose values ends in zeros), each with a
    // comment of this word.
    BOOL Save(const char* word) {
        EasySetList* list = CreateEasySetList();
        for (uint32_t slot = 0; slot < kEasySetSlots; ++slot) {
            std::string name = word + std::to_string(slot);
            EasySetNode* node = AppendFavourite(list, name.c_str(), kind());
            std::memset(node->Record.Comment, word[0], sizeof node->Record.Comment - 1);
            std::memset(node->Record.Settings.Reserved3225, slot + 1,
                        sizeof node->Record.Settings.Reserved3225);
        }
        BOOL saved = kind() == kEasySetShared ? SaveSharedEasySets(list, kPrinter)
                                              : SavePersonalEasySets(list, kMakerName, kPrinter);
        FreeEasySetList(list);
        return saved;
    }

    // The 117 values of the stored favourites.
    std::vector<std::vector<BYTE>> Stored() {
        std::vector<std::vector<BYTE>> values;
        for (DWORD i = 1; i <= kEasySetValues; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "EasySet%03u", static_cast<unsigned>(i));
            values.push_back(Value(kind(), qd::ToUtf16(name).c_str()));
        }
        return values;
    }

    TestMounts mounts;
    std::string disk = root.path() + "/disk";
};

// The disk fills and stays full while lists are saved in turn, until a Save finds no room;
// a value of another size written before each round moves the point of the Save at which
// that happens.
TEST_P(FullDiskTest, AFailedSaveLeavesTheOldFavouritesWhole) {
    ASSERT_TRUE(Save("old"));
    for (int round = 0; round < 8; ++round) {
        SetValue(kind(), u"Other", REG_BINARY, std::vector<BYTE>(round * 29000 + 1, 0x5A));
        std::vector<std::vector<BYTE>> last = Stored();
        ASSERT_TRUE(mounts.Fill(disk));
        int saves = 0;
        while (saves < 100 && Save(saves % 2 ? "old" : "new")) {
            last = Stored();
            ++saves;
        }
        DWORD error = GetLastError();
        mounts.Unfill(disk);
        ASSERT_LT(saves, 100) << "the disk never refused a Save in round " << round;
        EXPECT_EQ(error, DWORD(ERROR_DISK_FULL)) << round;
        EXPECT_EQ(Stored(), last) << "round " << round << " after " << saves << " saves";
        Restart();
        EXPECT_EQ(Stored(), last) << "round " << round << ", read anew";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, FullDiskTest, ::testing::Values(kEasySetShared, kEasySetPersonal),
                         [](const auto& info) { return info.param ? "Personal" : "Shared"; });

} // namespace
