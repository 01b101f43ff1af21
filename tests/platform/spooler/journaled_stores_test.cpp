// The stores kept as a snapshot and a journal of changes, through both of their users: a
// user's registry key and a printer's data. A write is read by another process at once; a
// torn journal tail is ignored and cut at the next write, a damaged whole last line is kept
// whole beside the store; a write the disk refuses, even halfway, is reported and leaves the
// files as they were; compaction keeps every value, its place and its first spelling; zero
// bytes ending a value are counted in the files, not spelled out, and values spelled out in
// full still read; a change's text reads as the general parser reads it, in what its shape
// keeps; a journal is read only after its own snapshot.
#include "journaled_store_fixture.h"

#include <machine/change_json.h>
#include <machine/journal_lines.h>
#include <qd/persistence.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>

using namespace qdtest;

namespace {

TEST_P(JournaledStoreTest, AnotherProcessReadsAWriteAtOnce) {
    struct Step {
        const char* what;
        std::function<DWORD()> write;
        std::vector<BYTE> expected;
    } steps[] = {
        {"set",
         [&] {
             return Set(u"Mode", {1, 0, 0, 0});
         },
         {1, 0, 0, 0}},
        {"set again", [&] { return Set(u"MODE", PatternBytes(1024, 3)); }, PatternBytes(1024, 3)},
        {"delete", [&] { return Delete(u"mode"); }, kMissing},
    };
    for (auto& step : steps) {
        ASSERT_EQ(step.write(), DWORD(ERROR_SUCCESS)) << step.what;
        EXPECT_TRUE(HoldsInAnotherProcess([&] {
            OpenStore();
            return Get(u"Mode") == step.expected;
        })) << step.what;
    }
}

// A last line cut short of its line end is the torn tail of a writer that died: it is
// ignored and cut by the next write. A whole last line that fails its check is damage, as a
// bad line inside is: the store is read up to it and the journal is kept whole beside it.
TEST_P(JournaledStoreTest, ATornTailIsIgnoredAndCutAndADamagedWholeLastLineIsKeptWhole) {
    using Damage = std::function<void(std::string & journal)>;
    auto lastLine = [](const std::string& journal) {
        return journal.rfind('\n', journal.size() - 2) + 1;
    };
    struct Case {
        const char* what;
        Damage damage;
        std::vector<BYTE> left; // what "A" reads after the damage
        bool keptWhole;         // the journal is set aside as damaged
    } cases[] = {
        {"last line cut short",
         [&](std::string& j) { j.resize(lastLine(j) + (j.size() - lastLine(j)) / 2); },
         {1},
         false},
        {"last line without its end", [](std::string& j) { j.pop_back(); }, {1}, false},
        {"zeros after the last line", [](std::string& j) { j.append(600, '\0'); }, {2}, false},
        {"a byte of the whole last line changed",
         [&](std::string& j) { j[lastLine(j) + 40] ^= 0x01; },
         {1},
         true},
        {"a whole line of garbage after the last line",
         [](std::string& j) { j += "0123456789abcdef {\"op\":\"delete\",\"name\":\"A\"}\n"; },
         {2},
         true},
    };
    std::string kept = Journal() + ".damaged";
    for (auto& c : cases) {
        ASSERT_EQ(Set(u"A", {1}), DWORD(ERROR_SUCCESS));
        ASSERT_EQ(Set(u"B", {9, 9}), DWORD(ERROR_SUCCESS));
        ASSERT_EQ(Set(u"A", {2}), DWORD(ERROR_SUCCESS));
        std::string journal = ReadHostFile(Journal());
        c.damage(journal);
        WriteHostFile(Journal(), journal);

        Restart();
        EXPECT_EQ(Get(u"A"), c.left) << c.what;
        EXPECT_EQ(Get(u"B"), (std::vector<BYTE>{9, 9})) << c.what;
        EXPECT_EQ(std::filesystem::exists(kept), c.keptWhole) << c.what;
        if (c.keptWhole) {
            EXPECT_EQ(ReadHostFile(kept), journal) << c.what;
        }
        ASSERT_EQ(Set(u"C", {3}), DWORD(ERROR_SUCCESS)) << c.what;
        EXPECT_EQ(ReadHostFile(Journal()).find(journal), std::string::npos) << c.what;
        Restart();
        EXPECT_EQ(Get(u"A"), c.left) << c.what;
        EXPECT_EQ(Get(u"C"), std::vector<BYTE>{3}) << c.what;
        ASSERT_EQ(Delete(u"C"), DWORD(ERROR_SUCCESS));
        std::filesystem::remove(kept);
    }
}

TEST_P(JournaledStoreTest, AWriteThatFailsIsReportedAndChangesNothing) {
    ASSERT_EQ(Set(u"Kept", {1, 2, 3}), DWORD(ERROR_SUCCESS));
    std::string snapshot = ReadHostFile(Snapshot()), journal = ReadHostFile(Journal());
    struct Failing {
        const char* what;
        std::function<DWORD()> write;
    } failing[] = {
        {"set written only in part",
         [&] {
             // The file size limit lets the journal take only part of the line.
             rlimit saved = {};
             getrlimit(RLIMIT_FSIZE, &saved);
             rlimit limit = {journal.size() + 100, saved.rlim_max};
             auto previous = std::signal(SIGXFSZ, SIG_IGN);
             setrlimit(RLIMIT_FSIZE, &limit);
             DWORD result = Set(u"Kept", PatternBytes(2000, 1));
             setrlimit(RLIMIT_FSIZE, &saved);
             std::signal(SIGXFSZ, previous);
             return result;
         }},
        {"set refused",
         [&] {
             qd::FailNthPersistedWrite(1);
             return Set(u"Kept", {4});
         }},
        {"delete refused",
         [&] {
             qd::FailNthPersistedWrite(1);
             return Delete(u"Kept");
         }},
    };
    for (auto& f : failing) {
        EXPECT_NE(f.write(), DWORD(ERROR_SUCCESS)) << f.what;
        EXPECT_EQ(ReadHostFile(Journal()), journal) << f.what;
        EXPECT_EQ(ReadHostFile(Snapshot()), snapshot) << f.what;
        EXPECT_EQ(Get(u"Kept"), (std::vector<BYTE>{1, 2, 3})) << f.what;
    }
    Restart();
    EXPECT_EQ(Get(u"Kept"), (std::vector<BYTE>{1, 2, 3}));
}

TEST_P(JournaledStoreTest, CompactionKeepsEveryValueItsPlaceAndItsFirstSpelling) {
    struct Expected {
        std::u16string name;
        std::vector<BYTE> data;
    };
    std::vector<Expected> expected;
    auto find = [&](const std::u16string& name) {
        return std::find_if(expected.begin(), expected.end(),
                            [&](const Expected& e) { return qd::EqualNoCase(e.name, name); });
    };
    size_t snapshotBefore = ReadHostFile(Snapshot()).size();
    for (int i = 0; i < 400; ++i) {
        std::u16string name = (i % 2 ? u"VALUE" : u"Value") + qd::ToUtf16(std::to_string(i % 37));
        if (i % 11 == 5 && find(name) != expected.end()) {
            ASSERT_EQ(Delete(name), DWORD(ERROR_SUCCESS)) << i;
            expected.erase(find(name));
            continue;
        }
        std::vector<BYTE> data = PatternBytes((i * 389) % 2500, i);
        ASSERT_EQ(Set(name, data), DWORD(ERROR_SUCCESS)) << i;
        if (auto it = find(name); it != expected.end())
            it->data = data;
        else
            expected.push_back({name, data});
    }
    EXPECT_GT(ReadHostFile(Snapshot()).size(), snapshotBefore + 32 * 1024); // written anew

    for (bool restarted : {false, true}) {
        if (restarted)
            Restart();
        std::vector<std::u16string> names;
        for (auto& value : expected) {
            names.push_back(value.name);
            EXPECT_EQ(Get(value.name), value.data) << qd::ToUtf8(value.name);
        }
        EXPECT_EQ(Names(), names) << "restarted " << restarted;
    }
}

// A run of zero bytes ending a value is written as its count ("zeros") behind the bytes
// before it, from 32 bytes on; the value reads back whole from the journal and from a
// snapshot written anew.
TEST_P(JournaledStoreTest, ZerosEndingAValueAreCountedAndReadBackWhole) {
    auto zeros = [](size_t count, std::vector<BYTE> front = {}, std::vector<BYTE> back = {}) {
        front.resize(front.size() + count);
        front.insert(front.end(), back.begin(), back.end());
        return front;
    };
    struct Case {
        std::u16string name;
        std::vector<BYTE> data;
        std::string written; // the data's members in the journal's change
    } cases[] = {
        {u"Empty", {}, R"("data":"")"},
        {u"Dword", zeros(4), R"("data":"00000000")"},
        {u"Short", zeros(31), R"("data":")" + std::string(62, '0') + '"'},
        {u"Run", zeros(32), R"("data":"","zeros":32)"},
        {u"Slot", zeros(1021, {1, 2, 3}), R"("data":"010203","zeros":1021)"},
        {u"Inside", zeros(40, {1}, {2}), R"("data":"01)" + std::string(80, '0') + R"(02")"},
    };
    for (auto& c : cases) {
        ASSERT_EQ(Set(c.name, c.data), DWORD(ERROR_SUCCESS)) << qd::ToUtf8(c.name);
        std::string journal = ReadHostFile(Journal());
        std::string line = journal.substr(journal.rfind('\n', journal.size() - 2) + 1);
        EXPECT_NE(line.find(c.written), std::string::npos) << line;
        bool counted = c.written.find("zeros") != std::string::npos;
        EXPECT_EQ(line.find("zeros") != std::string::npos, counted) << line;
    }
    std::string snapshot = ReadHostFile(Snapshot());
    for (bool compacted : {false, true}) {
        if (compacted) {
            ASSERT_EQ(Set(u"Large", PatternBytes(160 * 1024, 5)), DWORD(ERROR_SUCCESS));
        }
        Restart();
        for (auto& c : cases)
            EXPECT_EQ(Get(c.name), c.data) << qd::ToUtf8(c.name) << " compacted " << compacted;
    }
    EXPECT_NE(ReadHostFile(Snapshot()), snapshot); // written anew
}

// Files written before the count was used spell every zero out; a count that is not a
// whole number of at most 16 MiB makes its line no change, as any malformed change is: the
// store is read up to it and the journal is kept whole beside it.
TEST_P(JournaledStoreTest, AValueSpelledOutInFullReadsAndAMalformedCountIsRefused) {
    std::vector<BYTE> slot = {1, 2, 3};
    slot.resize(1024);
    ASSERT_EQ(Set(u"Slot", slot), DWORD(ERROR_SUCCESS));
    std::string journal = ReadHostFile(Journal());
    bool hasSnapshot = std::filesystem::exists(Snapshot());
    std::string snapshot = hasSnapshot ? ReadHostFile(Snapshot()) : "";
    // Setting the journal aside writes a new snapshot: the journal's own comes back with it.
    auto restore = [&] {
        WriteHostFile(Journal(), journal);
        if (hasSnapshot)
            WriteHostFile(Snapshot(), snapshot);
        else
            std::filesystem::remove(Snapshot());
    };
    const std::string counted = R"("data":"010203","zeros":1021)";
    RewriteLastChange(counted, R"("data":"010203)" + std::string(2042, '0') + '"');
    Restart();
    EXPECT_EQ(Get(u"Slot"), slot);

    for (const char* count : {"-1", "\"1021\"", "1.5", "16777217", "null"}) {
        restore();
        RewriteLastChange(counted, R"("data":"010203","zeros":)" + std::string(count));
        std::string damaged = ReadHostFile(Journal());
        Restart();
        EXPECT_EQ(Get(u"Slot"), kMissing) << count;
        EXPECT_EQ(ReadHostFile(Journal() + ".damaged"), damaged) << count;
        std::filesystem::remove(Journal() + ".damaged");
    }
    restore();
    Restart();
    EXPECT_EQ(Get(u"Slot"), slot);
}

// After a compaction the journal on disk names the old snapshot until the next write starts
// it anew; lines of equal length make the new lines end where old ones did, so any old line
// left behind would read as a change.
TEST_P(JournaledStoreTest, AJournalStartedAnewKeepsNoLineOfTheOldOne) {
    std::string snapshot = ReadHostFile(Snapshot());
    int compactions = 0;
    for (int i = 0; compactions < 3 && i < 2000; ++i) {
        ASSERT_EQ(Set(u"Same", PatternBytes(1000, i)), DWORD(ERROR_SUCCESS));
        if (ReadHostFile(Snapshot()) == snapshot)
            continue;
        snapshot = ReadHostFile(Snapshot());
        ++compactions;
        ASSERT_EQ(Set(u"Same", PatternBytes(1000, -i)), DWORD(ERROR_SUCCESS));
        Restart();
        EXPECT_EQ(Get(u"Same"), PatternBytes(1000, -i)) << "compaction " << compactions;
    }
    EXPECT_EQ(compactions, 3);
}

INSTANTIATE_TEST_SUITE_P(Stores, JournaledStoreTest,
                         ::testing::Values(Store::kUserKey, Store::kPrinterData),
                         [](const auto& info) {
                             return info.param == Store::kUserKey ? "UserKey" : "PrinterData";
                         });

// What a shape keeps of a document the general parser made: the members it knows, a
// container where it has a scalar or a container of the other kind as null.
nlohmann::json Kept(const nlohmann::json& general, const qd::machine::JsonShape* shape) {
    if (!general.is_structured())
        return general;
    using Shape = qd::machine::JsonShape;
    if (!shape || (shape->kind == Shape::kObject) != general.is_object())
        return nullptr;
    nlohmann::json kept = general.is_object() ? nlohmann::json::object() : nlohmann::json::array();
    for (auto& [name, value] : general.items()) {
        bool known = true;
        const Shape* inner = general.is_object() ? shape->Member(name, known) : shape->items;
        if (!known)
            continue;
        if (general.is_object())
            kept[name] = Kept(value, inner);
        else
            kept.push_back(Kept(value, inner));
    }
    return kept;
}

// A change's text reads as the general parser reads it, in what its shape keeps, whether the
// writers' flat form is taken apart directly or the text is read by its shape; a text that
// nests deeper than the bound is no change.
TEST(ChangeTextTest, EveryTextReadsAsTheGeneralParserReadsItInWhatItsShapeKeeps) {
    using Shape = qd::machine::JsonShape;
    static const Shape list = Shape::Array();
    static const Shape inner = Shape::Object({{"b", nullptr}, {"l", &list}});
    static const Shape shape = Shape::Object({{"op", nullptr},
                                              {"key", nullptr},
                                              {"name", nullptr},
                                              {"type", nullptr},
                                              {"data", nullptr},
                                              {"zeros", nullptr},
                                              {"written", nullptr},
                                              {"", nullptr},
                                              {"n", nullptr},
                                              {"t", nullptr},
                                              {"x", nullptr},
                                              {"z", nullptr},
                                              {"a", &inner}});
    constexpr size_t kMostDepth = 4;
    const std::string texts[] = {
        // the writers' flat form, taken apart directly
        R"({"op":"set","name":"EasySet005","type":3,"data":"","zeros":1024})",
        R"({"op":"set","key":"Software","name":"A","type":4,"data":"01000000","written":133})",
        R"({"op":"delete","name":"A"})",
        R"({})",
        R"({"":0,"n":1234567890123456789,"t":"}"})",
        R"({"unknown":"x","name":"A"})",
        R"({"op":"createKey","key":"Software\\BRELIX QUENTAR\\T610","written":1})",
        R"({"name":"a\"b\\","data":"\\u0041"})",
        // other texts, read by their shape
        R"({"key":"Software\\Q","name":"caf\u00e9"})",
        "{\"name\":\"caf\xc3\xa9\"}",
        "{\"name\":\"\xff\"}",
        "{\"name\":\"a\tb\"}",
        R"({"n":18446744073709551615})",
        R"({"n":99999999999999999999})",
        R"({"n":-1,"x":1.5,"t":true,"z":null})",
        R"({"n":07})",
        R"({"a":1,"a":2})",
        R"({"a":{"b":1},"c":[1]})",
        R"({"a":{"b":[1],"l":["x",{"y":1}],"c":2},"name":[1]})",
        R"({"a":[{"b":1}],"n":{"m":1}})",
        R"({"c":[[[1]]],"name":"A"})",
        R"({ "a":1})",
        R"({"a":1 })",
        R"({"a":1,})",
        R"({"a":1}x)",
        R"({"a":})",
        R"({:1})",
        R"({"a":1)",
        R"({"a":"x})",
        R"(["a"])",
        "{",
        "",
    };
    for (const std::string& text : texts) {
        nlohmann::json general = nlohmann::json::parse(text, nullptr, false);
        nlohmann::json read = qd::machine::ParseChangeText(text, shape, kMostDepth);
        ASSERT_EQ(read.is_discarded(), general.is_discarded()) << text;
        if (general.is_discarded())
            continue;
        nlohmann::json kept = Kept(general, &shape);
        EXPECT_EQ(read, kept) << text;
        if (!kept.is_object())
            continue;
        for (auto& [key, value] : kept.items())
            EXPECT_EQ(read.at(key).type(), value.type()) << text << " " << key;
    }
    for (const std::string& deep : {std::string(R"({"c":[[[[1]]]]})"), std::string(5, '['),
                                    std::string(1 << 20, '[') + std::string(1 << 20, ']')})
        EXPECT_TRUE(qd::machine::ParseChangeText(deep, shape, kMostDepth).is_discarded())
            << deep.substr(0, 20);
}

TEST_F(SpoolerTest, AJournalIsReadOnlyAfterItsOwnSnapshot) {
    HANDLE first = Open(PRINTER_ALL_ACCESS);
    ASSERT_EQ(SetData(first, u"Only", REG_DWORD, {1, 0, 0, 0}), DWORD(ERROR_SUCCESS));
    HANDLE added = Add(u"Second");
    ASSERT_NE(added, nullptr);
    ClosePrinter(added);
    std::string folder = root.path() + "/spool/printers/";
    std::filesystem::copy_file(folder + qd::StateFileName(kPrinter) + ".journal",
                               folder + qd::StateFileName(u"Second") + ".journal");
    qd::ResetProcessState();
    opened.clear();
    EXPECT_EQ(GetData(Open(PRINTER_ACCESS_USE, u"Second"), u"Only"), std::vector<BYTE>{0xEE});
    EXPECT_EQ(GetData(Open(PRINTER_ACCESS_USE), u"Only"), (std::vector<BYTE>{1, 0, 0, 0}));
}

} // namespace
