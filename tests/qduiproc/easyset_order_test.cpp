// The saved order of the favourites in the user's key: reordering by name and kind, what a
// shorter order leaves behind, malformed and oversized entries, and failed writes.
#include "stores_fixture.h"

#include <easyset_order.h>
#include <easyset_save.h>

using namespace qdtest;

namespace {

// Each test gets a fresh favourites list, created in SetUp and freed in TearDown.
class EasySetOrderTest : public StoresTest {
protected:
    void SetUp() override {
        StoresTest::SetUp();
        list = CreateEasySetList();
    }
    void TearDown() override {
        FreeEasySetList(list);
        StoresTest::TearDown();
    }

    // Lists the favourites in list order as "kind,name", the same form StoredOrder uses, so the
    // two can be compared directly.
    std::vector<std::string> Order() {
        std::vector<std::string> names;
        for (EasySetNode* node = GetFirstEasySet(list); node; node = GetNextEasySet(node))
            names.push_back(std::to_string(node->Kind) + "," + node->Record.Name);
        return names;
    }

    // Fills the entries in order, raising Count once per entry.
    static EasySetOrderList OrderOf(std::initializer_list<std::pair<int, const char*>> entries) {
        EasySetOrderList order = {};
        for (auto& [kind, name] : entries) {
            order.Entries[order.Count].Kind = kind;
            CopyBoundedText(order.Entries[order.Count++].Name, name);
        }
        return order;
    }

    // Reads the order stored for kPrinter back as "kind,name" strings.
    std::vector<std::string> StoredOrder() {
        EasySetOrderList order = {};
        ReadEasySetOrder(kMakerName, kPrinter, &order);
        std::vector<std::string> names;
        for (DWORD i = 0; i < order.Count; ++i)
            names.push_back(std::to_string(order.Entries[i].Kind) + "," + order.Entries[i].Name);
        return names;
    }

    // The UTF-16 bytes of the text together with its terminator, as a REG_SZ value holds them.
    static std::vector<BYTE> Text(const std::u16string& text) {
        auto* p = reinterpret_cast<const BYTE*>(text.c_str());
        return {p, p + (text.size() + 1) * sizeof(char16_t)};
    }

    EasySetList* list = nullptr;
};

// Matching needs both name and kind, and blanks count. "Nobody" and kind 1 "Unnamed one" match
// nothing, so the unmatched favourites follow in their old order. The order written for kPrinter
// is also read under the server-qualified name, and the reorder keeps the current favourite and
// the list's end links.
TEST_F(EasySetOrderTest, TheSavedOrderPlacesFavouritesByNameAndKindAfterARestart) {
    AppendFavourite(list, "Same", kEasySetShared);
    AppendFavourite(list, "Unnamed one", kEasySetShared);
    AppendFavourite(list, "Same", kEasySetPersonal);
    AppendFavourite(list, "  with blanks ", kEasySetPersonal);
    AppendFavourite(list, "Unnamed two", kEasySetPersonal);
    EasySetNode* current = SelectEasySetByIndex(list, 1);

    EasySetOrderList order = OrderOf(
        {{1, "  with blanks "}, {1, "Same"}, {0, "Nobody"}, {1, "Unnamed one"}, {0, "Same"}});
    ASSERT_TRUE(WriteEasySetOrder(kMakerName, kPrinter, &order));
    Restart();
    EasySetOrderList read = {};
    ReadEasySetOrder(kMakerName, u"\\\\server\\T610 PS", &read);
    ASSERT_EQ(read.Count, 5u);
    ReorderEasySets(&read, list);
    EXPECT_EQ(Order(), (std::vector<std::string>{"1,  with blanks ", "1,Same", "0,Same",
                                                 "0,Unnamed one", "1,Unnamed two"}));
    EXPECT_EQ(GetCurrentEasySet(list), current);
    EXPECT_EQ(list->Last->Next, nullptr);
    EXPECT_EQ(list->First->Previous, nullptr);

    ASSERT_TRUE(SaveEasySetOrder(list, kMakerName, kPrinter));
    EXPECT_EQ(StoredOrder(), Order());
}

// Entries are numbered with two digits. Writing three over five leaves a count of 3 and deletes
// EasySetOrder04 and EasySetOrder05.
TEST_F(EasySetOrderTest, AShorterOrderDeletesTheEntriesBehindIt) {
    EasySetOrderList five = OrderOf({{0, "a"}, {0, "b"}, {1, "c"}, {1, "d"}, {0, "e"}});
    ASSERT_TRUE(WriteEasySetOrder(kMakerName, kPrinter, &five));
    EasySetOrderList three = OrderOf({{1, "d"}, {0, "a"}, {1, "c"}});
    ASSERT_TRUE(WriteEasySetOrder(kMakerName, kPrinter, &three));
    EXPECT_EQ(Value(1, u"EasySetOrderCnt"), Dword(3));
    EXPECT_EQ(Value(1, u"EasySetOrder01"), Text(u"1,d"));
    EXPECT_EQ(Value(1, u"EasySetOrder03"), Text(u"1,c"));
    EXPECT_EQ(Value(1, u"EasySetOrder04"), kMissing);
    EXPECT_EQ(Value(1, u"EasySetOrder05"), kMissing);
}

// The count 0xFFFFFFFF is bounded: entries up to EasySetOrder50 are read, and 51 is not. Kind 7
// reads as 1. Entries without a comma, the 200- and 70-character names and the missing 05 are
// skipped, and an unterminated binary value is still read.
TEST_F(EasySetOrderTest, MalformedEntriesAreSkippedAndTheCountIsBounded) {
    SetValue(1, u"EasySetOrderCnt", REG_DWORD, Dword(0xFFFFFFFF));
    SetValue(1, u"EasySetOrder01", REG_SZ, Text(u"7,Seven"));
    SetValue(1, u"EasySetOrder02", REG_SZ, Text(u"no comma"));
    SetValue(1, u"EasySetOrder03", REG_SZ, Text(u"0," + std::u16string(200, u'x')));
    SetValue(1, u"EasySetOrder04", REG_SZ, Text(u"0," + std::u16string(70, u'y')));
    SetValue(1, u"EasySetOrder06", REG_SZ, Text(u"0,Zero, with a comma"));
    std::u16string unterminated = u"1,Cut";
    auto* bytes = reinterpret_cast<const BYTE*>(unterminated.data());
    SetValue(1, u"EasySetOrder50", REG_BINARY, {bytes, bytes + unterminated.size() * 2});
    SetValue(1, u"EasySetOrder51", REG_SZ, Text(u"1,Past fifty"));
    EXPECT_EQ(StoredOrder(),
              (std::vector<std::string>{"1,Seven", "0,Zero, with a comma", "1,Cut"}));
}

// Six writes make up the shorter order, and each k fails one in turn. Every failure returns false
// with ERROR_WRITE_FAULT, and after Restart the five-entry order is intact. A final write without
// injection stores the new three.
TEST_F(EasySetOrderTest, AFailedWriteLeavesTheOldOrder) {
    EasySetOrderList five = OrderOf({{0, "a"}, {0, "b"}, {1, "c"}, {1, "d"}, {0, "e"}});
    ASSERT_TRUE(WriteEasySetOrder(kMakerName, kPrinter, &five));
    const std::vector<std::string> old = StoredOrder();
    EasySetOrderList three = OrderOf({{1, "d"}, {0, "a"}, {1, "c"}});
    // Three entries, the count and the deletions of the fourth and the fifth: a failed
    // deletion puts the entries and the count back too, so that they stay the old order's.
    for (unsigned k = 1; k <= 6; ++k) {
        qd::FailNthPersistedWrite(k);
        EXPECT_FALSE(WriteEasySetOrder(kMakerName, kPrinter, &three)) << k;
        EXPECT_EQ(GetLastError(), DWORD(ERROR_WRITE_FAULT)) << k;
        qd::FailNthPersistedWrite(0);
        Restart();
        EXPECT_EQ(StoredOrder(), old) << k;
    }
    EXPECT_TRUE(WriteEasySetOrder(kMakerName, kPrinter, &three));
    EXPECT_EQ(StoredOrder(), (std::vector<std::string>{"1,d", "0,a", "1,c"}));
}

} // namespace
