// Stores used by several processes at once, as the services Windows runs for them are:
// writers in several processes lose nothing, a process that read a store sees what others
// wrote since and keeps it, a writer killed at any moment loses no change whose call
// returned, damaged files are refused or set aside, said in words and never written over, cut
// or removed, a journal set aside is said by every other process that reads the store, and
// memory that cannot be had fails a call and names the file.
#include "journaled_store_fixture.h"

#include <qd/state_problems.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>

using namespace qdtest;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

class SharedStoreTest : public JournaledStoreTest {
protected:
    // Runs `work(i)` for i = 0 .. count-1 in that many processes at once, each starting from
    // the files alone; true when every one returned true.
    bool InProcesses(int count, const std::function<bool(int)>& work) {
        std::vector<pid_t> children;
        for (int i = 0; i < count; ++i) {
            pid_t child = fork();
            if (child == 0) {
                qd::ResetProcessState();
                opened.clear();
                admin = Open(PRINTER_ALL_ACCESS);
                bool done = admin &&
                            RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                                            nullptr, &key, nullptr) == ERROR_SUCCESS &&
                            work(i);
                _exit(done ? 0 : 1);
            }
            children.push_back(child);
        }
        bool all = true;
        for (pid_t child : children) {
            int status = 0;
            all = waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                  WEXITSTATUS(status) == 0 && all;
        }
        return all;
    }

    // The error of a first read of the store in this process.
    DWORD ReadError() {
        qd::ResetProcessState();
        opened.clear();
        key = nullptr;
        if (!UserKey()) {
            admin = Open(PRINTER_ALL_ACCESS);
            return admin ? ERROR_SUCCESS : GetLastError();
        }
        return RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                               &key, nullptr);
    }

    // The bytes of this process's address space.
    static uint64_t AddressSpaceBytes() {
        uint64_t pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        return pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
    }

    // The problems said so far that name this file.
    static std::vector<std::string> SaidOf(const std::string& file) {
        std::vector<std::string> said;
        for (const qd::StateProblem& problem : qd::StateProblems())
            if (problem.text.starts_with(file + ":"))
                said.push_back(problem.text);
        return said;
    }

    // Every file of the store's folder with its bytes (folders as "<folder>").
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> files;
        for (auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(Base()).parent_path()))
            files[entry.path().filename()] =
                entry.is_regular_file() ? ReadHostFile(entry.path()) : "<folder>";
        return files;
    }

    // Writes and deletes enough for the journal to be compacted, so the store has a snapshot.
    void Compact() {
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(Set(u"Filler", PatternBytes(100000, i)), DWORD(ERROR_SUCCESS));
        ASSERT_EQ(Delete(u"Filler"), DWORD(ERROR_SUCCESS));
        ASSERT_TRUE(std::filesystem::exists(Snapshot()));
    }
};

// The value process `p` writes at its step `k`: small, middling and large in turn, so that
// the journal outgrows its snapshot and is compacted while the others write.
std::vector<BYTE> StepValue(int p, int k) {
    static const size_t kSizes[] = {16, 700, 9000};
    return PatternBytes(kSizes[k % 3], p * 1000 + k);
}

std::u16string StepName(int p, int k) {
    return qd::ToUtf16("P" + std::to_string(p) + "-" + std::to_string(k));
}

TEST_P(SharedStoreTest, WritersInSeveralProcessesLoseNothing) {
    constexpr int kProcesses = 4, kSteps = 120;
    ASSERT_TRUE(InProcesses(kProcesses, [&](int p) {
        for (int k = 0; k < kSteps; ++k) {
            if (Set(StepName(p, k), StepValue(p, k)) != ERROR_SUCCESS ||
                Set(qd::ToUtf16("Last" + std::to_string(p)), {static_cast<BYTE>(k)}) !=
                    ERROR_SUCCESS)
                return false;
            if (k % 7 == 6 && Delete(StepName(p, k - 3)) != ERROR_SUCCESS)
                return false;
        }
        return true;
    }));
    Restart();
    for (int p = 0; p < kProcesses; ++p) {
        EXPECT_EQ(Get(qd::ToUtf16("Last" + std::to_string(p))), std::vector<BYTE>{kSteps - 1});
        for (int k = 0; k < kSteps; ++k) {
            bool deleted = k % 7 == 3 && k + 3 < kSteps;
            EXPECT_EQ(Get(StepName(p, k)), deleted ? kMissing : StepValue(p, k))
                << "process " << p << " step " << k;
        }
    }
    std::string journal = ReadHostFile(Journal());
    EXPECT_EQ(journal.find('\0'), std::string::npos); // no hole of another writer's bytes
    EXPECT_TRUE(std::filesystem::exists(Snapshot())); // compacted while they wrote
}

TEST_P(SharedStoreTest, AProcessThatReadSeesWhatOthersWroteSinceAndKeepsIt) {
    ASSERT_EQ(Set(u"Mode", {3}), DWORD(ERROR_SUCCESS));
    ASSERT_EQ(Get(u"Mode"), std::vector<BYTE>{3});
    ASSERT_TRUE(InProcesses(1, [&](int) {
        return Set(u"Mode", {0x88, 0x13}) == ERROR_SUCCESS && Set(u"Theirs", {7}) == ERROR_SUCCESS;
    }));
    EXPECT_EQ(Get(u"Mode"), (std::vector<BYTE>{0x88, 0x13}));
    EXPECT_EQ(Get(u"Theirs"), std::vector<BYTE>{7});
    ASSERT_EQ(Set(u"Mine", {9}), DWORD(ERROR_SUCCESS));
    Compact(); // a compaction writes what the files hold, not what this process had read
    Restart();
    EXPECT_EQ(Get(u"Mode"), (std::vector<BYTE>{0x88, 0x13}));
    EXPECT_EQ(Get(u"Theirs"), std::vector<BYTE>{7});
    EXPECT_EQ(Get(u"Mine"), std::vector<BYTE>{9});
}

// A writer tells its parent through a pipe of every change whose call returned, and is
// killed at a moment that moves through its writes, compactions included.
TEST_P(SharedStoreTest, AWriterKilledAtAnyMomentLosesNoChangeWhoseCallReturned) {
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        pid_t child = fork();
        if (child == 0) {
            close(pipeEnds[0]);
            qd::ResetProcessState();
            opened.clear();
            admin = Open(PRINTER_ALL_ACCESS);
            RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            nullptr);
            for (int k = 0;; ++k) {
                if (Set(StepName(round, k), StepValue(round, k)) != ERROR_SUCCESS)
                    _exit(1);
                if (write(pipeEnds[1], &k, sizeof k) != sizeof k)
                    _exit(1);
            }
        }
        close(pipeEnds[1]);
        int k = -1, last = -1;
        while (last < 5 + round % 20 && read(pipeEnds[0], &k, sizeof k) == sizeof k)
            last = k;
        usleep(std::uniform_int_distribution<unsigned>(0, 3000)(random));
        kill(child, SIGKILL);
        while (read(pipeEnds[0], &k, sizeof k) == sizeof k)
            last = k;
        close(pipeEnds[0]);
        waitpid(child, nullptr, 0);

        Restart();
        for (int step = 0; step <= last; ++step)
            ASSERT_EQ(Get(StepName(round, step)), StepValue(round, step))
                << "round " << round << " step " << step << " of " << last;
        std::vector<BYTE> after = Get(StepName(round, last + 1));
        EXPECT_TRUE(after == kMissing || after == StepValue(round, last + 1)) << round;
        ASSERT_EQ(Set(u"After", {static_cast<BYTE>(round)}), DWORD(ERROR_SUCCESS));
        // The round's values go, so the store stays small while its journal is compacted.
        for (int step = 0; step <= last + 1; ++step)
            Delete(StepName(round, step));
    }
    Restart();
    EXPECT_EQ(Get(u"After"), std::vector<BYTE>{39});
    for (auto& [file, bytes] : Files()) // what a killed compaction left went at the next open
        EXPECT_TRUE(file.ends_with(".json") || file.ends_with(".journal") ||
                    file.ends_with(".lock"))
            << file;
}

TEST_P(SharedStoreTest, ALeftoverOfAnInterruptedWriteGoesAtTheNextOpen) {
    std::string folder = std::filesystem::path(Base()).parent_path();
    for (std::string name : {Base() + ".json.Ab12Cd", Journal() + ".damaged.Xy34Zw",
                             folder + "/OTHER.json.Ab12Cd", Base() + ".json.keep"})
        WriteHostFile(name, "left");
    Restart();
    std::map<std::string, std::string> files = Files();
    EXPECT_EQ(files.count(std::filesystem::path(Base()).filename().string() + ".json.Ab12Cd"), 0u);
    EXPECT_EQ(files.count(std::filesystem::path(Journal()).filename().string() + ".damaged.Xy34Zw"),
              0u);
    EXPECT_EQ(files.count("OTHER.json.Ab12Cd"), 1u); // another store's
    EXPECT_EQ(files.count(std::filesystem::path(Base()).filename().string() + ".json.keep"),
              1u); // no temporary file's name
}

// A bad line with intact lines after it is damage, not a torn tail: the store reads the
// changes before it, and the journal is kept whole beside it before anything new is written.
TEST_P(SharedStoreTest, AJournalWithADamagedLineInsideIsReadUpToItAndKeptWhole) {
    ASSERT_EQ(Set(u"A", {1}), DWORD(ERROR_SUCCESS));
    ASSERT_EQ(Set(u"B", {2}), DWORD(ERROR_SUCCESS));
    ASSERT_EQ(Set(u"C", {3}), DWORD(ERROR_SUCCESS));
    std::string journal = ReadHostFile(Journal());
    size_t lineOfB = journal.find("\"B\"");
    journal[lineOfB + 1] = 'X';
    WriteHostFile(Journal(), journal);
    Restart();
    EXPECT_EQ(Get(u"A"), std::vector<BYTE>{1});
    EXPECT_EQ(Get(u"B"), kMissing);
    EXPECT_EQ(Get(u"C"), kMissing);
    EXPECT_EQ(ReadHostFile(Journal() + ".damaged"), journal);
    // Every other process that reads the store says the copy while it stands beside it.
    std::string copy = Journal() + ".damaged";
    auto saysCopy = [&] {
        OpenStore();
        return SaidOf(copy) ==
               std::vector<std::string>{copy + ": is a damaged journal of " + Snapshot() +
                                        ", set aside; the changes after its damaged line are "
                                        "only there"};
    };
    EXPECT_TRUE(HoldsInAnotherProcess(saysCopy));
    std::filesystem::rename(copy, copy + ".moved");
    EXPECT_FALSE(HoldsInAnotherProcess(saysCopy));
    std::filesystem::rename(copy + ".moved", copy);
    std::vector<std::string> said = SaidOf(Journal());
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("is damaged; the store holds the changes before it, and the journal "
                           "is kept whole as " +
                           Journal() + ".damaged"),
              std::string::npos)
        << said[0];
    ASSERT_EQ(Set(u"D", {4}), DWORD(ERROR_SUCCESS));
    Restart();
    EXPECT_EQ(Get(u"A"), std::vector<BYTE>{1});
    EXPECT_EQ(Get(u"D"), std::vector<BYTE>{4});
    EXPECT_EQ(ReadHostFile(Journal() + ".damaged"), journal);
}

// Memory that cannot be had while a store is read fails the call with ERROR_NOT_ENOUGH_MEMORY
// and names the file, rather than throwing out of the call; with memory again the store reads.
TEST_P(SharedStoreTest, MemoryThatCannotBeHadFailsTheCallAndNamesTheFile) {
    if (kSanitized)
        GTEST_SKIP() << "the sanitizer's memory does not keep an address space limit";
    ASSERT_EQ(Set(u"Large", {0xAB}), DWORD(ERROR_SUCCESS));
    constexpr size_t kLarge = 12 << 20; // 24 MiB in the journal
    RewriteLastChange(R"("data":"ab")", R"("data":")" + std::string(2 * kLarge, 'a') + '"');
    std::vector<BYTE> large(kLarge, 0xAA);
    EXPECT_TRUE(HoldsInAnotherProcess([&] {
        rlimit saved = {};
        getrlimit(RLIMIT_AS, &saved);
        rlimit limit = {static_cast<rlim_t>(AddressSpaceBytes() + (16 << 20)), saved.rlim_max};
        setrlimit(RLIMIT_AS, &limit);
        DWORD read = ReadError();
        setrlimit(RLIMIT_AS, &saved);
        std::vector<std::string> said = SaidOf(Journal());
        bool named = std::find(said.begin(), said.end(),
                               Journal() + ": cannot be read: not enough memory") != said.end();

        return read == ERROR_NOT_ENOUGH_MEMORY && named && ReadError() == ERROR_SUCCESS &&
               Get(u"Large") == large;
    }));
}

// Each damage makes the store refused: reads and writes fail, the problem names the file and
// says what is wrong, and every file stays as it was.
TEST_P(SharedStoreTest, ADamagedStoreIsRefusedNamedAndLeftAsItIs) {
    Compact();
    ASSERT_EQ(Set(u"Kept", {1}), DWORD(ERROR_SUCCESS));
    std::string snapshot = ReadHostFile(Snapshot()), journal = ReadHostFile(Journal());
    // Five values of 16 MiB of counted zeros: a few hundred bytes on disk.
    std::string huge;
    for (int i = 0; i < 5; ++i)
        huge += qd::machine::JournalLine(
            R"({"op":"set",)" +
            std::string(UserKey() ? R"("key":"Software\\BRELIX QUENTAR\\T610 PS",)" : "") +
            R"("name":"Z)" + std::to_string(i) + R"(","type":3,"data":"","zeros":16777216)" +
            std::string(UserKey() ? R"(,"written":1})" : "}"));
    // The snapshot with these items put first in its root key's values or its printer's data,
    // where only values stand.
    auto amongValues = [&](const std::string& items) {
        std::string text = snapshot;
        std::string values = UserKey() ? R"("values":[)" : R"("data": [)";
        size_t at = text.find(values) + values.size();
        return text.insert(at, items + (text[at] == ']' ? "" : ","));
    };
    std::string texts = R"("")";
    for (int i = 1; i < 140000; ++i)
        texts += R"(,"")";
    struct Case {
        const char* what;
        std::function<void()> damage;
        std::string file;
        std::string said;
    } cases[] = {
        {"snapshot not JSON", [&] { WriteHostFile(Snapshot(), "{\"format\": 1,"); }, Snapshot(),
         "is not valid JSON (at byte 14)"},
        {"snapshot of another shape", [&] { WriteHostFile(Snapshot(), "[1, 2]"); }, Snapshot(),
         UserKey() ? "is not a registry hive's snapshot" : "is not a printer's snapshot"},
        {"snapshot whose format is text",
         [&] { WriteHostFile(Snapshot(), R"({"format":"1","root":{},"printer":{}})"); }, Snapshot(),
         UserKey() ? "is not a registry hive's snapshot" : "is not a printer's snapshot"},
        {"snapshot with a text among its values",
         [&] { WriteHostFile(Snapshot(), amongValues(R"("")")); }, Snapshot(),
         UserKey() ? "is not a registry hive's snapshot" : "is not a printer's snapshot"},
        {"snapshot with 140,000 texts among its values",
         [&] { WriteHostFile(Snapshot(), amongValues(texts)); }, Snapshot(),
         "holds more than 16 MiB of array items"},
        {"snapshot nested beyond its format",
         [&] { WriteHostFile(Snapshot(), R"({"format":1,"x":)" + std::string(100000, '[')); },
         Snapshot(),
         UserKey() ? "nests its JSON deeper than 1028 levels"
                   : "nests its JSON deeper than 4 levels"},
        {"snapshot a folder",
         [&] {
             std::filesystem::remove(Snapshot());
             std::filesystem::create_directory(Snapshot());
         },
         Snapshot(), "is not a file"},
        {"snapshot missing", [&] { std::filesystem::remove(Snapshot()); }, Snapshot(),
         "is missing beside its journal " + Journal()},
        {"journal a folder",
         [&] {
             std::filesystem::remove(Journal());
             std::filesystem::create_directory(Journal());
         },
         Journal(), "is not a file"},
        {"values beyond the bound", [&] { WriteHostFile(Journal(), journal + huge); }, Journal(),
         UserKey() ? "holds more than 64 MiB of keys and values"
                   : "holds more than 64 MiB of values"},
    };
    for (auto& c : cases) {
        c.damage();
        std::map<std::string, std::string> damaged = Files();
        qd::ResetProcessState();
        opened.clear();
        key = nullptr;
        if (UserKey()) {
            HKEY opened = nullptr;
            EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_ALL_ACCESS, &opened),
                      ERROR_BADDB)
                << c.what;
            EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Other", 0, nullptr, 0, KEY_ALL_ACCESS,
                                      nullptr, &opened, nullptr),
                      ERROR_BADDB)
                << c.what;
        } else {
            EXPECT_EQ(Open(PRINTER_ALL_ACCESS), nullptr) << c.what;
            EXPECT_NE(GetLastError(), DWORD(ERROR_INVALID_PRINTER_NAME)) << c.what;
            EXPECT_EQ(Add(kPrinter), nullptr) << c.what;
            EXPECT_NE(GetLastError(), DWORD(ERROR_PRINTER_ALREADY_EXISTS)) << c.what;
        }
        std::vector<std::string> said = SaidOf(c.file);
        EXPECT_NE(std::find(said.begin(), said.end(), c.file + ": " + c.said), said.end())
            << c.what << ": " << testing::PrintToString(said);
        EXPECT_EQ(Files(), damaged) << c.what;

        std::filesystem::remove_all(Snapshot());
        std::filesystem::remove_all(Journal());
        WriteHostFile(Snapshot(), snapshot);
        WriteHostFile(Journal(), journal);
        Restart();
        EXPECT_EQ(Get(u"Kept"), std::vector<BYTE>{1}) << c.what;
    }
}

// A store's values are bounded in memory: a write that would take them past the bound is
// refused and changes nothing, so no store is written that no reader may read.
TEST_P(SharedStoreTest, AWriteBeyondTheBoundOfAStoreIsRefused) {
    std::vector<BYTE> zeros(16 << 20); // a few bytes in the journal, 16 MiB in memory
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(Set(qd::ToUtf16("Z" + std::to_string(i)), zeros), DWORD(ERROR_SUCCESS));
    EXPECT_EQ(Set(u"Z3", zeros), DWORD(ERROR_NOT_ENOUGH_QUOTA));
    EXPECT_EQ(Set(u"Z0", zeros), DWORD(ERROR_SUCCESS)); // the same value again takes no more
    Restart();
    EXPECT_EQ(Get(u"Z3"), kMissing);
    EXPECT_EQ(Get(u"Z2").size(), zeros.size());
}

INSTANTIATE_TEST_SUITE_P(Stores, SharedStoreTest,
                         ::testing::Values(Store::kUserKey, Store::kPrinterData),
                         [](const auto& info) {
                             return info.param == Store::kUserKey ? "UserKey" : "PrinterData";
                         });

} // namespace
