// The defaults of a new printer: the six built-in watermarks and the built-in favourite,
// written once, over a short list, never without the right to administer the printer, and
// with a failed write reported and the old list kept.
#include "stores_fixture.h"

#include <default_exports.h>
#include <easyset_store.h>
#include <watermark_store.h>

#include "settings/module_attach.h"
#include "settings/watermark_tables.h"

#include <cstring>

using namespace qdtest;

namespace {

// Builds the expected bytes of a built-in watermark. The record starts zeroed, and the name, text
// and font face are copied in without their terminators, so the zeroed tail of each array ends the
// string. Every unused byte is zero, which lets Bytes() comparisons with stored values cover the
// whole record.
WatermarkRecord BuiltIn(const char16_t* name, const char16_t* text, int16_t style, uint16_t size,
                        int16_t angle, int32_t x, int32_t y, uint16_t frame) {
    WatermarkRecord r = {};
    std::u16string n = name, t = text;
    std::copy(n.begin(), n.end(), r.Name);
    std::copy(t.begin(), t.end(), r.Text);
    std::copy_n(u"Arial", 5, r.FontFace);
    r.Style = style;
    r.PointSize = size;
    r.Color = 255;
    r.Angle = angle;
    r.PositionX = x;
    r.PositionY = y;
    r.Frame = frame;
    return r;
}

// Expected built-ins in stored order: entry i is stored under the value "WaterMark" followed by i
// + 1, so kBuiltIns[0] is "WaterMark1".
const WatermarkRecord kBuiltIns[] = {
    BuiltIn(u"CONFIDENTIAL", u"Confidential", 1, 200, 0, 0, 0, 2),
    BuiltIn(u"TOP SECRET", u"Top Secret", 3, 48, 0, 28, -36, 3),
    BuiltIn(u"COPY", u"Copy", 3, 48, 0, 28, -36, 3),
    BuiltIn(u"DO NOT COPY", u"Do Not Copy", 3, 48, -45, 50, -50, 3),
    BuiltIn(u"DRAFT", u"Draft", 1, 114, 45, 0, 0, 1),
    BuiltIn(u"FINAL", u"Final", 1, 88, 45, 0, 0, 1),
};

class DefaultsTest : public StoresTest {
protected:
    // ResetSettingsCore runs after the base SetUp so that each test starts from the tables as
    // built. Later tests change shared tables such as DefaultWatermarks and DocSettingsTemplate.
    void SetUp() override {
        StoresTest::SetUp();
        ResetSettingsCore();
    }

    // Checks the whole built-in set in the shared key: a count value of 6, then each of WaterMark1
    // to WaterMark6 byte-equal to its kBuiltIns entry. The failing index is streamed for the
    // report.
    void ExpectBuiltInWatermarks() {
        EXPECT_EQ(Value(kEasySetShared, u"WMInfoCnt"), Dword(6));
        for (int i = 0; i < 6; ++i) {
            std::u16string name = u"WaterMark" + qd::ToUtf16(std::to_string(i + 1));
            EXPECT_EQ(Value(kEasySetShared, name.c_str()), Bytes(kBuiltIns[i])) << i;
        }
    }

    // Three watermarks of the administrator's own.
    void WriteOwnWatermarks() {
        // Three copies of built-ins in reverse order, each with Angle 7, so no record byte-matches
        // a built-in. Three is fewer than the six built-ins. ownList keeps their bytes so that
        // tests can check the old list survives.
        WatermarkRecord own[3] = {kBuiltIns[5], kBuiltIns[4], kBuiltIns[3]};
        for (WatermarkRecord& record : own)
            record.Angle = 7;
        ASSERT_TRUE(WriteSharedWatermarks(kPrinter, own, 3));
        ownList = {Bytes(own[0]), Bytes(own[1]), Bytes(own[2])};
    }

    // Reads the shared list through the admin handle and copies each record's bytes before the
    // list is freed. A count of zero gives an empty vector.
    std::vector<std::vector<BYTE>> SharedList() {
        WatermarkRecord* list = nullptr;
        DWORD count = ReadSharedWatermarks(admin, &list);
        std::vector<std::vector<BYTE>> records;
        for (DWORD i = 0; i < count; ++i)
            records.push_back(Bytes(list[i]));
        FreeWatermarkList(list);
        return records;
    }

    // Walks the linked list of shared favourites and copies each record by value before
    // FreeEasySetList releases the nodes.
    std::vector<EasySetRecord> SharedFavourites() {
        EasySetList* list = CreateEasySetList();
        ReadSharedEasySets(admin, list);
        std::vector<EasySetRecord> records;
        for (EasySetNode* node = GetFirstEasySet(list); node; node = GetNextEasySet(node))
            records.push_back(node->Record);
        FreeEasySetList(list);
        return records;
    }

    std::vector<std::vector<BYTE>> ownList;
};

// The first call writes the six built-ins. FailNthPersistedWrite(1) then fails the next persisted
// write, yet both later calls, including the narrow-name one, still succeed, so they write nothing
// once the six are stored. FailNthPersistedWrite(0) clears the injected failure.
TEST_F(DefaultsTest, ANewPrinterGetsTheSixWatermarksOnce) {
    EXPECT_NE(Prc_RegDefWMarkW(kPrinter), 0);
    ExpectBuiltInWatermarks();
    qd::FailNthPersistedWrite(1); // a second call writes nothing, so nothing fails
    EXPECT_NE(Prc_RegDefWMarkW(kPrinter), 0);
    EXPECT_NE(Prc_RegDefWMarkA("T610 PS"), 0);
    qd::FailNthPersistedWrite(0);
}

// A stored list of three, fewer than six, is replaced by the built-ins. A list of seven, whose
// first record differs from the built-in by Angle 9, is left alone: its first record still reads
// back unchanged.
TEST_F(DefaultsTest, FewerWatermarksThanTheBuiltInsAreWrittenOver) {
    WriteOwnWatermarks();
    WatermarkRecord extra[7] = {};
    EXPECT_NE(Prc_RegDefWMarkA("T610 PS"), 0);
    ExpectBuiltInWatermarks();
    // A longer list of the administrator's own stays as it is.
    std::copy(std::begin(kBuiltIns), std::end(kBuiltIns), extra);
    extra[6] = kBuiltIns[0];
    extra[0].Angle = 9;
    ASSERT_TRUE(WriteSharedWatermarks(kPrinter, extra, 7));
    EXPECT_NE(Prc_RegDefWMarkW(kPrinter), 0);
    EXPECT_EQ(SharedList().front(), Bytes(extra[0]));
}

// A watermark of the administrator's own, named as given.
WatermarkRecord Own(const std::u16string& name) {
    // Starts from an empty name so that only the given name lands in Name, with the rest of the
    // array left zero by BuiltIn.
    WatermarkRecord record = BuiltIn(u"", u"Ours", 2, 30, 10, -5, 5, 1);
    std::copy(name.begin(), name.end(), record.Name);
    return record;
}

// Appends the number in decimal without padding: Numbered(u"WaterMark", 3) gives u"WaterMark3".
std::u16string Numbered(const char16_t* stem, int number) {
    return stem + qd::ToUtf16(std::to_string(number));
}

TEST_F(DefaultsTest, StoredWatermarksThatAreNotBuiltInFollowTheBuiltIns) {
    // A stored record spoilt after it was written: its value cut to so many bytes, or
    // deleted (-1).
    struct Damage {
        int number;
        int bytes;
    };
    // Each case stores its own list, may damage some stored values, then expects the table's rows
    // followed by the listed survivors. In the 20-row case, the 19 stored OWN records are cut to
    // their first ten, so 30 records are expected in all.
    struct Case {
        const char* what;
        size_t builtIns; // 6: the table as built; more: named "B1" onwards
        std::vector<std::u16string> stored;
        std::vector<std::u16string> after; // behind the built-ins
        std::vector<Damage> damage = {};
    } cases[] = {
        {"own ones follow in order", 6, {u"TEAM", u"OFFICE"}, {u"TEAM", u"OFFICE"}},
        {"a built-in's name takes the built-in",
         6,
         {u"TEAM", u"DRAFT", u"OFFICE"},
         {u"TEAM", u"OFFICE"}},
        {"names differing in case are not built-ins", 6, {u"Draft"}, {u"Draft"}},
        {"as many as the list holds", 20, {}, {}},
        {"a record of another size is dropped, the others kept",
         6,
         {u"TEAM", u"OFFICE", u"LAB"},
         {u"TEAM", u"LAB"},
         {{2, 219}}},
        {"a missing record is dropped, the others kept",
         6,
         {u"TEAM", u"OFFICE", u"LAB", u"HALL"},
         {u"OFFICE", u"HALL"},
         {{1, -1}, {3, 0}}},
    };
    // Fills the 20-row case with OWN1 to OWN19 and expects only OWN1 to OWN10 behind the twenty
    // built-ins.
    for (int i = 1; i <= 19; ++i)
        cases[3].stored.push_back(Numbered(u"OWN", i));
    cases[3].after.assign(cases[3].stored.begin(), cases[3].stored.begin() + 10);
    for (const Case& c : cases) {
        ResetSettingsCore();
        // Rows past the six built-ins get Own records named "B" plus the row's 1-based number, so
        // row 6 becomes "B7".
        for (size_t i = 6; i < c.builtIns; ++i)
            DefaultWatermarks.rows[i] = Own(Numbered(u"B", int(i + 1)));
        std::vector<WatermarkRecord> stored;
        for (const std::u16string& name : c.stored)
            stored.push_back(Own(name));
        ASSERT_TRUE(WriteSharedWatermarks(kPrinter, stored.data(), DWORD(stored.size())));
        // Damage is applied after the write, as the 1-based value number. In the {2, 219} case
        // "OFFICE" is cut to 219 bytes and dropped. In {1, -1} and {3, 0} "TEAM" is deleted and
        // "LAB" emptied, leaving "OFFICE" and "HALL".
        for (const Damage& damage : c.damage) {
            std::u16string name = Numbered(u"WaterMark", damage.number);
            std::vector<BYTE> cut = Bytes(stored[damage.number - 1]);
            // std::max keeps -1 from becoming a huge size_t in resize. For a deletion the cut
            // bytes are not used.
            cut.resize(std::max(damage.bytes, 0));
            if (damage.bytes < 0)
                DeleteValue(kEasySetShared, name.c_str());
            else
                SetValue(kEasySetShared, name.c_str(), REG_BINARY, cut);
        }
        // The expected list is built from DefaultWatermarks as it stands after this case's
        // changes, then the survivors as Own records. Comparison is byte for byte and in order.
        EXPECT_NE(Prc_RegDefWMarkW(kPrinter), 0) << c.what;
        std::vector<std::vector<BYTE>> expected;
        for (size_t i = 0; i < c.builtIns; ++i)
            expected.push_back(Bytes(DefaultWatermarks.rows[i]));
        for (const std::u16string& name : c.after)
            expected.push_back(Bytes(Own(name)));
        EXPECT_EQ(SharedList(), expected) << c.what;
    }
}

// Seven persisted writes are made over the three-record list, and each k fails one of them in
// turn. Every failure must return 0 with ERROR_WRITE_FAULT, and after Restart the list read back
// must still be the three own records.
TEST_F(DefaultsTest, AFailedWatermarkWriteIsReportedAndKeepsTheOldList) {
    WriteOwnWatermarks();
    // Six records and the count.
    for (unsigned k = 1; k <= 7; ++k) {
        qd::FailNthPersistedWrite(k);
        EXPECT_EQ(Prc_RegDefWMarkW(kPrinter), 0) << k;
        EXPECT_EQ(GetLastError(), DWORD(ERROR_WRITE_FAULT)) << k;
        qd::FailNthPersistedWrite(0);
        Restart();
        EXPECT_EQ(SharedList(), ownList) << k;
    }
}

// Without the administrator right, the watermark calls by wide and narrow name and the favourite
// call all fail. After the right is restored, neither the watermark count nor EasySet001 exists,
// so the failed calls stored nothing.
TEST_F(DefaultsTest, DefaultsNeedTheRightToAdministerThePrinter) {
    qd::SetPrinterAdministrator(false);
    EXPECT_EQ(Prc_RegDefWMarkW(kPrinter), 0);
    EXPECT_EQ(Prc_RegDefWMarkA("T610 PS"), 0);
    EXPECT_FALSE(Prc_RegDefEasySet(kPrinter, 1));
    EXPECT_EQ(Prc_RegDefWMarkW(u"No such printer"), 0);
    EXPECT_EQ(Prc_RegDefWMarkW(nullptr), 0);
    qd::SetPrinterAdministrator(true);
    EXPECT_EQ(Value(kEasySetShared, u"WMInfoCnt"), kMissing);
    EXPECT_EQ(Value(kEasySetShared, u"EasySet001"), kMissing);
}

// One shared favourite is expected, compared by memcmp over the whole record. Every byte outside
// the header, name, flags, built-in mark and template settings must therefore match the zeroed
// expectation.
TEST_F(DefaultsTest, ANewPrinterGetsTheBuiltInFavouriteOnce) {
    ASSERT_TRUE(Prc_RegDefEasySet(kPrinter, 1));
    std::vector<EasySetRecord> stored = SharedFavourites();
    ASSERT_EQ(stored.size(), 1u);
    EasySetRecord expected = {};
    SetEasySetHeader(&expected);
    CopyBoundedText(expected.Name, "Default");
    expected.ApplyFlags = kApplyEverything;
    expected.BuiltIn = 1;
    expected.Settings = DocSettingsTemplate;
    EXPECT_EQ(std::memcmp(&stored[0], &expected, sizeof expected), 0);

    // With a favourite already stored, the call succeeds even though the first write would fail,
    // and the count stays one, so it wrote nothing.
    qd::FailNthPersistedWrite(1); // a printer with a shared favourite gets nothing more
    EXPECT_TRUE(Prc_RegDefEasySet(kPrinter, 1));
    qd::FailNthPersistedWrite(0);
    EXPECT_EQ(SharedFavourites().size(), 1u);
}

// With flag 1, a template corner of 3 is stored as 10, while 10 and 11 are kept. With flag 0, 3 is
// kept. EasySet001 is deleted first because a printer that already has a shared favourite gets
// nothing more.
TEST_F(DefaultsTest, TheFlagFreesAFixedBindingCorner) {
    struct Case {
        uint8_t corner;
        DWORD flag;
        uint8_t stored;
    } cases[] = {{3, 1, 10}, {3, 0, 3}, {11, 1, 11}, {10, 1, 10}};
    for (const Case& c : cases) {
        DeleteValue(kEasySetShared, u"EasySet001");
        DocSettingsTemplate.BindingCorner = c.corner;
        ASSERT_TRUE(Prc_RegDefEasySet(kPrinter, c.flag));
        std::vector<EasySetRecord> stored = SharedFavourites();
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].Settings.BindingCorner, c.stored) << int(c.corner) << c.flag;
    }
}

TEST_F(DefaultsTest, AFailedFavouriteWriteIsReportedAndLeavesNoBlob) {
    // Fails the first and then the 117th persisted write. Either way the call returns false and
    // leaves no EasySet001, and a last call without injection succeeds.
    for (unsigned k : {1u, 117u}) {
        qd::FailNthPersistedWrite(k);
        EXPECT_FALSE(Prc_RegDefEasySet(kPrinter, 1)) << k;
        qd::FailNthPersistedWrite(0);
        EXPECT_EQ(Value(kEasySetShared, u"EasySet001"), kMissing) << k;
    }
    EXPECT_TRUE(Prc_RegDefEasySet(kPrinter, 1));
}

// Through the module as the user-interface plug-in loads it, with and without the capability
// file beside it: the file's WaterMark section holds the same six.
class LoadedDefaultsTest : public StoresTest, public ::testing::WithParamInterface<bool> {};

// Loads the module from the test root, with the capability file beside it when the parameter is
// true, and calls both exports through GetProcAddress. The stored values are checked after
// FreeLibrary, so they are read from the store: the six built-ins and a 740-byte EasySet117.
TEST_P(LoadedDefaultsTest, TheModuleWritesTheBuiltInsByName) {
    CopyHostFile(DriverDir() + "/QDUIPROC.DLL", root.path() + "/c/Driver/QDUIPROC.DLL");
    if (GetParam())
        CopyHostFile(DriverDir() + "/QDDEVCAP.VPD", root.path() + "/c/Driver/QDDEVCAP.VPD");
    HMODULE module = LoadLibraryW(u"C:\\Driver\\QDUIPROC.DLL");
    ASSERT_NE(module, nullptr);
    auto wmark =
        reinterpret_cast<int(WINAPI*)(LPCWSTR)>(GetProcAddress(module, "Prc_RegDefWMarkW"));
    auto easySet = reinterpret_cast<BOOL(WINAPI*)(LPCWSTR, DWORD)>(
        GetProcAddress(module, "Prc_RegDefEasySet"));
    ASSERT_NE(wmark, nullptr);
    ASSERT_NE(easySet, nullptr);
    EXPECT_NE(wmark(kPrinter), 0);
    EXPECT_TRUE(easySet(kPrinter, 1));
    FreeLibrary(module);
    EXPECT_EQ(Value(kEasySetShared, u"WMInfoCnt"), Dword(6));
    for (int i = 0; i < 6; ++i) {
        std::u16string name = u"WaterMark" + qd::ToUtf16(std::to_string(i + 1));
        EXPECT_EQ(Value(kEasySetShared, name.c_str()), Bytes(kBuiltIns[i])) << i;
    }
    EXPECT_EQ(Value(kEasySetShared, u"EasySet117").size(), 740u);
}

// The parameter names the instances "Beside" and "Missing".
INSTANTIATE_TEST_SUITE_P(CapabilityFile, LoadedDefaultsTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Beside" : "Missing"; });

} // namespace
