// Saves of favourites on a disk that fills up: however far a Save gets before the disk
// refuses it, the Save fails with the disk full and leaves the old favourites whole, value
// for value, since the stores keep room for their own roll-back. A Save of both kinds and
// the order leaves all three lists as they were, in both stores.
#include "stores_fixture.h"

#include <easyset_save.h>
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

    std::vector<std::vector<BYTE>> Stored() { return StoredFavourites(kind()); }

    // Saves whole lists of both kinds and their order as one.
    BOOL SaveBoth(const char* word) {
        EasySetList* list = BothKindsList(word, kEasySetSlots);
        BOOL saved = SaveEasySets(list, kMakerName, kPrinter, true, true);
        FreeEasySetList(list);
        return saved;
    }

    // Saves in turn ("new", "old", ...) on the disk filled up to `room` bytes, until one Save
    // finds no room: it fails with the disk full and leaves what `stored` reads as the last
    // Save left it, also when read anew.
    template <typename Stored, typename SaveWord>
    void ExpectTheLastSaveKept(const std::string& trace, size_t room, Stored stored,
                               SaveWord save) {
        auto last = stored();
        ASSERT_TRUE(mounts.Fill(disk, room));
        int saves = 0;
        while (saves < 100 && save(saves % 2 ? "old" : "new")) {
            last = stored();
            ++saves;
        }
        DWORD error = GetLastError();
        mounts.Unfill(disk);
        ASSERT_LT(saves, 100) << "the disk never refused a Save in " << trace;
        EXPECT_EQ(error, DWORD(ERROR_DISK_FULL)) << trace;
        EXPECT_TRUE(stored() == last) << trace << " after " << saves << " saves";
        Restart();
        EXPECT_TRUE(stored() == last) << trace << ", read anew";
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
        ExpectTheLastSaveKept(
            "round " + std::to_string(round), 0, [&] { return Stored(); },
            [&](const char* word) { return Save(word); });
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, FullDiskTest, ::testing::Values(kEasySetShared, kEasySetPersonal),
                         [](const auto& info) { return info.param ? "Personal" : "Shared"; });

class FullDiskBothKindsTest : public FullDiskTest {};

// The disk fills, leaving more room each round, while Saves of both kinds and the order follow
// each other until one finds no room: the room left moves the value of the Save, and the
// store, at which that happens.
TEST_F(FullDiskBothKindsTest, AFailedSaveLeavesEveryListAsBefore) {
    ASSERT_TRUE(SaveBoth("old"));
    for (int round = 0; round < 20; ++round)
        ExpectTheLastSaveKept(
            "round " + std::to_string(round), size_t(round) * (36 << 10),
            [&] { return AllStored(); }, [&](const char* word) { return SaveBoth(word); });
}

} // namespace
