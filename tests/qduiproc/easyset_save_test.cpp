// A Save of favourites writes the lists it changes as one whole: when any of its writes
// fails, whichever list and value it reaches, or the flush that puts the lists on the disk,
// the Save fails with that error and every list is as it was, also when read anew.
#include "stores_fixture.h"

#include <easyset_save.h>

#include <qd/kernel_control.h>

#include <functional>

using namespace qdtest;

namespace {

class EasySetSaveTest : public StoresTest {
protected:
    void SetUp() override {
        StoresTest::SetUp();
        // Thirty of each kind, so that the next Save's order of forty has ten entries to
        // delete behind it.
        ASSERT_TRUE(Save("old", kEasySetSlots));
        old = AllStored();
    }

    // Saves both kinds, `count` of each, and the order.
    BOOL Save(const char* word, uint32_t count = 20) {
        EasySetList* list = BothKindsList(word, count);
        BOOL saved = SaveEasySets(list, kMakerName, kPrinter, true, true);
        FreeEasySetList(list);
        return saved;
    }

    // The Save fails with the error and leaves every list as it was.
    void ExpectFailedSave(DWORD error, const std::string& trace) {
        SetLastError(0);
        EXPECT_FALSE(Save("new")) << trace;
        EXPECT_EQ(GetLastError(), error) << trace;
        EXPECT_TRUE(AllStored() == old) << trace;
        Restart();
        EXPECT_TRUE(AllStored() == old) << trace << ", read anew";
    }

    StoredLists old;
};

// The writes of the Save in turn: the personal favourites' 117 values, the shared ones' 117,
// the order's 40 entries, its count and the deletions of entries 41 to 50. A write fails at
// the first, a middle and the last value of each part.
TEST_F(EasySetSaveTest, AnyWriteThatFailsLeavesEveryListAsBefore) {
    constexpr unsigned kWrites = 117 + 117 + 40 + 1 + 10;
    for (unsigned k : {1, 59, 117, 118, 176, 234, 235, 254, 274, 275, 276, 280, 285}) {
        qd::FailNthPersistedWrite(k);
        ExpectFailedSave(ERROR_WRITE_FAULT, "write " + std::to_string(k));
        qd::FailNthPersistedWrite(0);
    }
    qd::FailNthPersistedWrite(kWrites + 1);
    EXPECT_TRUE(Save("new"));
    qd::FailNthPersistedWrite(0);
    StoredLists saved = AllStored();
    EXPECT_FALSE(saved.shared == old.shared);
    EXPECT_FALSE(saved.personal == old.personal);
    EXPECT_EQ(saved.order.back(), Dword(40));
    EXPECT_EQ(saved.order[40], kMissing);
}

// The user's key is flushed first, then the printer's data as it closes.
TEST_F(EasySetSaveTest, AFlushThatFailsFailsTheSaveAndPutsEveryListBack) {
    for (unsigned k : {1, 2}) {
        qd::FailNthFlush(k);
        ExpectFailedSave(ERROR_WRITE_FAULT, "flush " + std::to_string(k));
        qd::FailNthFlush(0);
    }
    qd::FailNthFlush(3);
    EXPECT_TRUE(Save("new"));
    qd::FailNthFlush(0);
    EXPECT_FALSE(AllStored() == old);
}

struct PartCase {
    const char* name;
    std::function<BOOL(const EasySetList*)> save;
};

void PrintTo(const PartCase& c, std::ostream* out) {
    *out << c.name;
}

class SavePartTest : public EasySetSaveTest, public ::testing::WithParamInterface<PartCase> {};

// A Save of one list alone fails as its store's flush fails, and keeps the old list.
TEST_P(SavePartTest, AFlushThatFailsFailsTheSave) {
    EasySetList* list = BothKindsList("new", 20);
    qd::FailNthFlush(1);
    SetLastError(0);
    EXPECT_FALSE(GetParam().save(list));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_WRITE_FAULT));
    qd::FailNthFlush(0);
    FreeEasySetList(list);
    Restart();
    EXPECT_TRUE(AllStored() == old);
}

const PartCase kPartCases[] = {
    {"Shared", [](const EasySetList* list) { return SaveSharedEasySets(list, kPrinter); }},
    {"Personal",
     [](const EasySetList* list) { return SavePersonalEasySets(list, kMakerName, kPrinter); }},
    {"Order", [](const EasySetList* list) { return SaveEasySetOrder(list, kMakerName, kPrinter); }},
};

INSTANTIATE_TEST_SUITE_P(Parts, SavePartTest, ::testing::ValuesIn(kPartCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
