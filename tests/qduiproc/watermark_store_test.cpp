// The watermark lists in the printer data and in the user's key: round trips across a
// restart, shrinking lists, damaged and short values, counts from storage, refused access
// rights, and failed writes and flushes that leave the old list or the new one, never a mix.
#include "stores_fixture.h"

#include <watermark_store.h>

#include <qd/kernel_control.h>

#include <cstring>

using namespace qdtest;

namespace {

WatermarkRecord Mark(const char16_t* name, int16_t angle = 0) {
    WatermarkRecord record = {};
    std::u16string text = name;
    std::copy(text.begin(), text.end(), record.Name);
    std::copy(text.begin(), text.end(), record.Text);
    std::copy_n(u"Arial", 5, record.FontFace);
    record.Style = 3;
    record.PointSize = 48;
    record.Color = 0x000000FF;
    record.Angle = angle;
    record.PositionX = 28;
    record.PositionY = -36;
    record.Frame = kWatermarkFrameSquare;
    return record;
}

std::vector<WatermarkRecord> Marks(std::initializer_list<const char16_t*> names) {
    std::vector<WatermarkRecord> marks;
    for (const char16_t* name : names)
        marks.push_back(Mark(name));
    return marks;
}

class WatermarkStoreTest : public StoresTest, public ::testing::WithParamInterface<int> {
protected:
    int kind() const { return GetParam(); }

    BOOL Write(const std::vector<WatermarkRecord>& marks) {
        DWORD count = static_cast<DWORD>(marks.size());
        const WatermarkRecord* records = count ? marks.data() : &kZero;
        return kind() == kEasySetShared ? WriteSharedWatermarks(kPrinter, records, count)
                                        : WriteUserWatermarks(kMakerName, kPrinter, records, count);
    }

    // The names of the stored list; {"unreadable"} when the read discards it.
    std::vector<std::u16string> Read() {
        WatermarkRecord* list = nullptr;
        DWORD count = kind() == kEasySetShared ? ReadSharedWatermarks(admin, &list)
                                               : ReadUserWatermarks(kMakerName, kPrinter, &list);
        if (!list)
            return {u"unreadable"};
        std::vector<std::u16string> names;
        for (DWORD i = 0; i < count; ++i)
            names.push_back(list[i].Name);
        EXPECT_EQ(std::memcmp(&list[count], &kZero, sizeof kZero), 0) << "spare record";
        FreeWatermarkList(list);
        return names;
    }

    static inline const WatermarkRecord kZero = {};
};

TEST_P(WatermarkStoreTest, AListSurvivesARestartRecordForRecord) {
    std::vector<WatermarkRecord> marks = {Mark(u"CONFIDENTIAL", 45), Mark(u"DRAFT", -45)};
    ASSERT_TRUE(Write(marks));
    Restart();
    EXPECT_EQ(Value(kind(), u"WMInfoCnt"), Dword(2));
    EXPECT_EQ(Value(kind(), u"WaterMark2"), Bytes(marks[1]));
    WatermarkRecord* list = nullptr;
    DWORD count = kind() == kEasySetShared ? ReadSharedWatermarks(admin, &list)
                                           : ReadUserWatermarks(kMakerName, kPrinter, &list);
    ASSERT_EQ(count, 2u);
    EXPECT_EQ(std::memcmp(list, marks.data(), 2 * sizeof(WatermarkRecord)), 0);
    FreeWatermarkList(list);
}

TEST_P(WatermarkStoreTest, AnEmptyListIsAListAndNoneIsNot) {
    EXPECT_EQ(Read(), std::vector<std::u16string>{u"unreadable"});
    ASSERT_TRUE(Write({}));
    EXPECT_TRUE(Read().empty());
    EXPECT_EQ(kind() == kEasySetShared ? ReadSharedWatermarks(admin, nullptr)
                                       : ReadUserWatermarks(kMakerName, kPrinter, nullptr),
              0u);
}

TEST_P(WatermarkStoreTest, ShrinkingBlanksSharedAndDeletesPersonalValues) {
    ASSERT_TRUE(Write(Marks({u"A", u"B", u"C", u"D", u"E"})));
    ASSERT_TRUE(Write(Marks({u"D", u"A"})));
    EXPECT_EQ(Value(kind(), u"WMInfoCnt"), Dword(2));
    EXPECT_EQ(Value(kind(), u"WaterMark2"), Bytes(Mark(u"A")));
    for (const char16_t* name : {u"WaterMark3", u"WaterMark4", u"WaterMark5"})
        EXPECT_EQ(Value(kind(), name), kind() == kEasySetShared ? std::vector<BYTE>{} : kMissing);
    EXPECT_EQ(Read(), (std::vector<std::u16string>{u"D", u"A"}));
}

TEST_P(WatermarkStoreTest, ValuesOfTheWrongSizeFollowTheirListsRule) {
    ASSERT_TRUE(Write(Marks({u"A", u"B", u"C"})));
    std::vector<BYTE> shorter = Bytes(Mark(u"Short"));
    shorter.resize(100);
    SetValue(kind(), u"WaterMark2", REG_BINARY, shorter);
    // The shared list leaves out a record that is not whole and keeps the others; the
    // personal list takes a short record and is discarded by a long or missing one.
    using Names = std::vector<std::u16string>;
    const bool shared = kind() == kEasySetShared;
    const Names unreadable = {u"unreadable"};
    EXPECT_EQ(Read(), (shared ? Names{u"A", u"C"} : Names{u"A", u"Short", u"C"}));
    std::vector<BYTE> longer = Bytes(Mark(u"Long"));
    longer.push_back(0);
    SetValue(kind(), u"WaterMark2", REG_BINARY, longer);
    EXPECT_EQ(Read(), (shared ? Names{u"A", u"C"} : unreadable));
    SetValue(kind(), u"WaterMark2", REG_BINARY, Bytes(Mark(u"B")));
    SetValue(kind(), u"WMInfoCnt", REG_DWORD, Dword(4));
    EXPECT_EQ(Read(), (shared ? Names{u"A", u"B", u"C"} : unreadable));
    SetValue(kind(), u"WMInfoCnt", REG_BINARY, {3, 0});
    EXPECT_EQ(Read(), unreadable);
}

TEST_P(WatermarkStoreTest, AStoredCountAboveTheListsMaximumIsCut) {
    DWORD most = kind() == kEasySetShared ? kSharedWatermarksMax : kPersonalWatermarksMax;
    std::vector<WatermarkRecord> full(most, Mark(u"Full"));
    ASSERT_TRUE(Write(full));
    for (DWORD count : {most + 1, DWORD{0x7FFFFFFF}, DWORD{0xFFFFFFFF}}) {
        SetValue(kind(), u"WMInfoCnt", REG_DWORD, Dword(count));
        EXPECT_EQ(Read().size(), most) << count;
    }
    full.push_back(Mark(u"One too many"));
    EXPECT_FALSE(Write(full));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(kind() == kEasySetShared ? WriteSharedWatermarks(kPrinter, nullptr, 0)
                                          : WriteUserWatermarks(kMakerName, kPrinter, nullptr, 0));
}

// Every write of the new list fails in turn: the records, the count and the trimming behind
// it. A reader finds the old list until the count is written and the new one after.
TEST_P(WatermarkStoreTest, EveryFailedWriteLeavesTheOldListOrTheNewOne) {
    const std::vector<std::u16string> before = {u"A", u"B", u"C", u"D", u"E"};
    const std::vector<std::u16string> after = {u"A", u"C", u"X"};
    for (unsigned k = 1; k <= 6; ++k) {
        ASSERT_TRUE(Write(Marks({u"A", u"B", u"C", u"D", u"E"})));
        qd::FailNthPersistedWrite(k);
        BOOL written = Write(Marks({u"A", u"C", u"X"}));
        qd::FailNthPersistedWrite(0);
        EXPECT_EQ(written, k > 4) << k;
        Restart();
        EXPECT_EQ(Read(), written ? after : before) << k;
    }
}

// The flush that puts a written list on the disk fails: the write fails with its error and
// the old list stands whole, with the records the new list's trim had blanked or deleted,
// read in this process and anew. A list is flushed once.
TEST_P(WatermarkStoreTest, AFlushThatFailsLeavesTheOldList) {
    const std::vector<std::u16string> before = {u"A", u"B", u"C", u"D", u"E"};
    ASSERT_TRUE(Write(Marks({u"A", u"B", u"C", u"D", u"E"})));
    qd::FailNthFlush(1);
    SetLastError(0);
    EXPECT_FALSE(Write(Marks({u"A", u"C", u"X"})));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_WRITE_FAULT));
    qd::FailNthFlush(0);
    EXPECT_EQ(Read(), before);
    Restart();
    EXPECT_EQ(Read(), before);
    EXPECT_EQ(Value(kind(), u"WaterMark5"), Bytes(Mark(u"E")));

    qd::FailNthFlush(2);
    EXPECT_TRUE(Write(Marks({u"A", u"C", u"X"})));
    qd::FailNthFlush(0);
    Restart();
    EXPECT_EQ(Read(), (std::vector<std::u16string>{u"A", u"C", u"X"}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, WatermarkStoreTest,
                         ::testing::Values(kEasySetShared, kEasySetPersonal),
                         [](const auto& info) { return info.param ? "Personal" : "Shared"; });

TEST_F(StoresTest, TheSharedListNeedsTheRightToAdministerThePrinter) {
    WatermarkRecord mark = Mark(u"Mine");
    ASSERT_TRUE(WriteSharedWatermarks(kPrinter, &mark, 1));
    qd::SetPrinterAdministrator(false);
    WatermarkRecord other = Mark(u"Other");
    EXPECT_FALSE(WriteSharedWatermarks(kPrinter, &other, 1));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(WriteUserWatermarks(kMakerName, kPrinter, &other, 1));
    WatermarkRecord* list = nullptr;
    ASSERT_EQ(ReadSharedWatermarks(Open(PRINTER_ACCESS_USE), &list), 1u);
    EXPECT_EQ(std::u16string(list[0].Name), u"Mine");
    FreeWatermarkList(list);
}

} // namespace
