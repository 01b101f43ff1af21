// The registry within Windows' limits: calls beyond the depth of keys or the length of names
// are refused, hive files beyond them or of shapes no writer makes are refused and named
// without a crash, and a snapshot's size follows what it holds, not its depth.
#include <temp_root.h>

#include <machine/journal_lines.h>
#include <qd/kernel_control.h>
#include <qd/persistence.h>
#include <qd/platform.h>
#include <qd/state_problems.h>
#include <windows.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace qdtest;

namespace {

// A path of this many levels below a hive's root, each key named "k".
std::u16string LevelsPath(size_t levels) {
    std::u16string path = u"k";
    for (size_t i = 1; i < levels; ++i)
        path += u"\\k";
    return path;
}

// A snapshot's text of a chain of keys this deep, written without spaces; `key` is the text of
// the deepest key's own members.
std::string ChainSnapshot(size_t levels, const std::string& deepest = R"("name":"k")") {
    std::string text = R"({"format":1,"root":{"name":"","values":[],"keys":[)";
    for (size_t i = 1; i < levels; ++i)
        text += R"({"name":"k","values":[],"keys":[)";
    text += "{" + deepest + R"(,"values":[],"keys":[]})";
    for (size_t i = 1; i < levels; ++i)
        text += "]}";
    return text + "]}}";
}

class RegistryLimitsTest : public RootedTest {
protected:
    void TearDown() override {
        for (HKEY key : opened)
            RegCloseKey(key);
    }

    std::string Hive() const {
        return root.path() + "/registry/users/" + qd::StateFileName(qd::CurrentUser()) + ".json";
    }

    LONG Create(HKEY parent, const std::u16string& path, HKEY* result = nullptr) {
        HKEY key = nullptr;
        LONG status = RegCreateKeyExW(parent, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                      &key, nullptr);
        if (key)
            opened.push_back(key);
        if (result)
            *result = key;
        return status;
    }

    LONG OpenAgain(const std::u16string& path) {
        qd::ResetProcessState();
        opened.clear();
        HKEY key = nullptr;
        LONG status = RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key);
        if (key)
            opened.push_back(key);
        return status;
    }

    // The value "Deep" of the key 512 levels deep, as a process that starts anew reads it;
    // 0 when it cannot be read.
    DWORD DeepestValue() {
        DWORD data = 0, size = sizeof data;
        if (OpenAgain(LevelsPath(512)) != ERROR_SUCCESS ||
            RegQueryValueExW(opened.back(), u"Deep", nullptr, nullptr,
                             reinterpret_cast<BYTE*>(&data), &size) != ERROR_SUCCESS)
            return 0;
        return data;
    }

    std::vector<HKEY> opened;
};

// A key lies at most 512 levels below its hive's root, a key's name has at most 255
// characters and a value's at most 16,383: a call beyond them is refused with
// ERROR_INVALID_PARAMETER, as Windows refuses a name beyond its length, and changes nothing.
TEST_F(RegistryLimitsTest, CallsKeepWindowsLimitsOfDepthAndNameLength) {
    HKEY deepest = nullptr, key = nullptr;
    ASSERT_EQ(Create(HKEY_CURRENT_USER, u"Software", &key), ERROR_SUCCESS);
    auto setNamed = [&](size_t length) {
        std::u16string name(length, u'v');
        return RegSetValueExW(key, name.c_str(), 0, REG_BINARY, nullptr, 0);
    };
    struct Case {
        const char* what;
        std::function<LONG()> call;
        LONG expected;
    } cases[] = {
        {"512 levels in one call",
         [&] { return Create(HKEY_CURRENT_USER, LevelsPath(512), &deepest); }, ERROR_SUCCESS},
        {"513 levels in one call", [&] { return Create(HKEY_CURRENT_USER, LevelsPath(513)); },
         ERROR_INVALID_PARAMETER},
        {"a key below the deepest", [&] { return Create(deepest, u"k"); }, ERROR_INVALID_PARAMETER},
        {"100,000 levels in one call",
         [&] { return Create(HKEY_CURRENT_USER, LevelsPath(100000)); }, ERROR_INVALID_PARAMETER},
        {"a key name of 255 characters", [&] { return Create(key, std::u16string(255, u'n')); },
         ERROR_SUCCESS},
        {"a key name of 256 characters", [&] { return Create(key, std::u16string(256, u'n')); },
         ERROR_INVALID_PARAMETER},
        {"a value name of 16,383 characters", [&] { return setNamed(16383); }, ERROR_SUCCESS},
        {"a value name of 16,384 characters", [&] { return setNamed(16384); },
         ERROR_INVALID_PARAMETER},
        {"an ANSI value name of 16,384 characters",
         [&] {
             std::string name(16384, 'v');
             return RegSetValueExA(key, name.c_str(), 0, REG_BINARY, nullptr, 0);
         },
         ERROR_INVALID_PARAMETER},
    };
    for (auto& c : cases)
        EXPECT_EQ(c.call(), c.expected) << c.what;

    EXPECT_EQ(OpenAgain(LevelsPath(512)), ERROR_SUCCESS);
    EXPECT_EQ(OpenAgain(LevelsPath(513)), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(OpenAgain(u"Software\\" + std::u16string(255, u'n')), ERROR_SUCCESS);
    HKEY software = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software", 0, KEY_READ, &software), ERROR_SUCCESS);
    opened.push_back(software);
    DWORD values = 0;
    EXPECT_EQ(RegQueryInfoKeyW(software, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                               &values, nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(values, 1u); // the name of 16,383 characters
}

// A snapshot is written one key a line, its indentation bounded, without recursion: the keys
// of the deepest chain take a few dozen bytes each, and read back from the snapshot.
TEST_F(RegistryLimitsTest, ASnapshotsSizeFollowsWhatItHoldsNotItsDepth) {
    HKEY deepest = nullptr, software = nullptr;
    ASSERT_EQ(Create(HKEY_CURRENT_USER, LevelsPath(512), &deepest), ERROR_SUCCESS);
    ASSERT_EQ(
        RegSetValueExW(deepest, u"Deep", 0, REG_DWORD, reinterpret_cast<const BYTE*>("\1\0\0"), 4),
        ERROR_SUCCESS);
    // One small value written again until the journal is compacted into a new snapshot.
    ASSERT_EQ(Create(HKEY_CURRENT_USER, u"Software", &software), ERROR_SUCCESS);
    std::vector<BYTE> filler(1000, 1);
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(RegSetValueExW(software, u"Filler", 0, REG_BINARY, filler.data(),
                                 static_cast<DWORD>(filler.size())),
                  ERROR_SUCCESS);
    size_t snapshot = std::filesystem::file_size(Hive());
    EXPECT_GT(snapshot, 512u * 40);
    EXPECT_LT(snapshot, 512u * 100 + 2 * filler.size()); // indented at every level: 1.8 MB

    EXPECT_EQ(DeepestValue(), 1u);
}

// Snapshots written before, indented at every level with their members in the order of their
// names, read as they did, to the deepest level.
TEST_F(RegistryLimitsTest, ASnapshotWrittenTheOldWayReads) {
    nlohmann::json key = {{"keys", nlohmann::json::array()},
                          {"name", "k"},
                          {"values", {{{"data", "07000000"}, {"name", "Deep"}, {"type", 4}}}},
                          {"written", 5}};
    for (int level = 1; level < 512; ++level)
        key = {{"keys", {std::move(key)}},
               {"name", "k"},
               {"values", nlohmann::json::array()},
               {"written", 5}};
    nlohmann::json snapshot = {{"format", 1},
                               {"root",
                                {{"keys", {std::move(key)}},
                                 {"name", ""},
                                 {"values", nlohmann::json::array()},
                                 {"written", 0}}}};
    WriteHostFile(Hive(), snapshot.dump(1));
    EXPECT_EQ(DeepestValue(), 7u);
}

// A hive file beyond the limits, or of a shape no writer makes, is refused (ERROR_BADDB for
// every call), named with what is wrong with it, and left as it is; no reader crashes or
// builds what the file's structure would make.
TEST_F(RegistryLimitsTest, AHandMadeHiveIsRefusedAndNamed) {
    const std::string journal =
        root.path() + "/registry/users/" + qd::StateFileName(qd::CurrentUser()) + ".journal";
    struct Case {
        const char* what;
        std::string snapshot;
        std::string said;
    } cases[] = {
        {"keys 513 levels deep", ChainSnapshot(513), "holds keys deeper than 512 levels"},
        {"keys 30,000 levels deep", ChainSnapshot(30000), "holds keys deeper than 512 levels"},
        {"a key name of 256 characters",
         ChainSnapshot(3, R"("name":")" + std::string(256, 'n') + '"'),
         "holds a key name longer than 255 characters"},
        {"a value name of 16,384 characters",
         R"({"format":1,"root":{"name":"","values":[{"name":")" + std::string(16384, 'v') +
             R"(","type":3,"data":""}],"keys":[]}})",
         "holds a value name longer than 16383 characters"},
        {"arrays nested in a member of no meaning",
         R"({"format":1,"x":)" + std::string(100000, '[') + std::string(100000, ']') + "}",
         "nests its JSON deeper than 1028 levels"},
        {"a format that is text", R"({"format":"1","root":{"name":"","values":[],"keys":[]}})",
         "is not a registry hive's snapshot"},
        {"a write time that is text",
         R"({"format":1,"root":{"name":"","written":"x","values":[],"keys":[]}})",
         "is not a registry hive's snapshot"},
        {"a key that is an array", R"({"format":1,"root":[]})",
         "is not a registry hive's snapshot"},
    };
    for (auto& c : cases) {
        WriteHostFile(Hive(), c.snapshot);
        EXPECT_EQ(OpenAgain(u"Software"), ERROR_BADDB) << c.what;
        EXPECT_EQ(Create(HKEY_CURRENT_USER, u"Other"), ERROR_BADDB) << c.what;
        std::vector<std::string> said;
        for (const qd::StateProblem& problem : qd::StateProblems())
            said.push_back(problem.text);
        EXPECT_NE(std::find(said.begin(), said.end(), Hive() + ": " + c.said), said.end())
            << c.what << ": " << testing::PrintToString(said);
        EXPECT_EQ(ReadHostFile(Hive()), c.snapshot) << c.what;
        EXPECT_FALSE(std::filesystem::exists(journal)) << c.what;
    }
}

// A journal line beyond the limits is no change a hive can have: the hive is read up to it and
// the journal kept whole beside it, as for any damaged line.
TEST_F(RegistryLimitsTest, AJournalLineBeyondTheLimitsIsDamage) {
    std::string snapshot = ChainSnapshot(1);
    std::string journal =
        root.path() + "/registry/users/" + qd::StateFileName(qd::CurrentUser()) + ".journal";
    auto createKey = [](const std::u16string& path) {
        return qd::machine::JournalLine(
            nlohmann::json{{"op", "createKey"}, {"key", qd::ToUtf8(path)}, {"written", 1}}.dump());
    };
    std::string lines = qd::machine::JournalLine(qd::machine::JournalHeader(&snapshot)) +
                        createKey(u"Before") + createKey(LevelsPath(513)) + createKey(u"After");
    WriteHostFile(Hive(), snapshot);
    WriteHostFile(journal, lines);
    EXPECT_EQ(OpenAgain(u"Before"), ERROR_SUCCESS);
    EXPECT_EQ(OpenAgain(u"After"), ERROR_FILE_NOT_FOUND);
    std::vector<std::string> said;
    for (const qd::StateProblem& problem : qd::StateProblems())
        said.push_back(problem.text);
    std::string expected = journal +
                           ": line 3 is no change of this store; the store holds the changes "
                           "before it, and the journal is kept whole as " +
                           journal + ".damaged";
    EXPECT_NE(std::find(said.begin(), said.end(), expected), said.end())
        << testing::PrintToString(said);
    EXPECT_EQ(ReadHostFile(journal + ".damaged"), lines);
}

} // namespace
