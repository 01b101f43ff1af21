// The registry: values of every type byte for byte, the size protocol, keys and their
// rights, persistence across a restart of the process, and a failed write that loses
// nothing.
#include <temp_root.h>

#include <qd/kernel_control.h>
#include <qd/persistence.h>
#include <qd/platform.h>
#include <windows.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace qdtest;

namespace {

const char16_t kKey[] = u"Software\\BRELIX QUENTAR\\T610";

// The size is given explicitly, so a string literal can be passed with or without its terminator.
// For example, Bytes(u"ab", 4) takes the two characters without their nul.
std::vector<BYTE> Bytes(const void* data, size_t size) {
    auto* p = static_cast<const BYTE*>(data);
    return std::vector<BYTE>(p, p + size);
}

// Every handle a test opens is recorded in opened, and TearDown closes them all. A test that calls
// ResetProcessState clears opened, because the old handles no longer exist.
class RegistryTest : public RootedTest {
protected:
    void TearDown() override {
        for (HKEY key : opened)
            RegCloseKey(key);
    }

    // Success is expected, and the handle is recorded even when it is null.
    HKEY Create(HKEY parent, const char16_t* path, REGSAM access = KEY_ALL_ACCESS) {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExW(parent, path, 0, nullptr, 0, access, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        opened.push_back(key);
        return key;
    }

    HKEY Open(HKEY parent, const char16_t* path, REGSAM access = KEY_READ) {
        HKEY key = nullptr;
        EXPECT_EQ(RegOpenKeyExW(parent, path, 0, access, &key), ERROR_SUCCESS);
        opened.push_back(key);
        return key;
    }

    static LONG Set(HKEY key, const char16_t* name, DWORD type, const std::vector<BYTE>& data) {
        return RegSetValueExW(key, name, 0, type, data.data(), static_cast<DWORD>(data.size()));
    }

    // The value's type and bytes, or an empty vector and type REG_NONE when it cannot be read.
    static std::pair<DWORD, std::vector<BYTE>> Get(HKEY key, const char16_t* name) {
        // Get uses the two-call size protocol: it first queries with no buffer to learn the size,
        // then reads into a buffer of exactly that size.
        DWORD type = REG_NONE, size = 0;
        if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            return {REG_NONE, {}};
        std::vector<BYTE> data(size);
        if (RegQueryValueExW(key, name, nullptr, &type, data.data(), &size) != ERROR_SUCCESS)
            return {REG_NONE, {}};
        return {type, data};
    }

    std::vector<HKEY> opened;
};

// Every value is written, the process state is reset, and the key is reopened under a different
// case. Each value must come back with its type and every byte unchanged.
TEST_F(RegistryTest, ValuesOfEveryTypeKeepTheirBytesAcrossARestart) {
    std::vector<BYTE> everyByte(256);
    for (int i = 0; i < 256; ++i)
        everyByte[i] = static_cast<BYTE>(i);
    DWORD number = 0xDEADBEEF;
    struct Case {
        const char16_t* name;
        DWORD type;
        std::vector<BYTE> data;
    } cases[] = {
        {u"Text", REG_SZ, Bytes(u"caf\u00e9 \u65e5", 14)},
        {u"Unterminated", REG_SZ, Bytes(u"ab", 4)},
        {u"Odd", REG_SZ, Bytes("abc", 3)},
        {u"Expand", REG_EXPAND_SZ, Bytes(u"%SystemRoot%", 26)},
        {u"Multi", REG_MULTI_SZ, Bytes(u"one\0two\0", 18)},
        {u"Number", REG_DWORD, Bytes(&number, 4)},
        {u"Blob", REG_BINARY, everyByte},
        {u"Empty", REG_BINARY, {}},
        {u"", REG_SZ, Bytes(u"default", 16)},
    };
    HKEY key = Create(HKEY_CURRENT_USER, kKey);
    for (auto& c : cases)
        ASSERT_EQ(Set(key, c.name, c.type, c.data), ERROR_SUCCESS);
    // The machine hive is written as well, so that both hives are checked after the restart.
    HKEY machine = Create(HKEY_LOCAL_MACHINE, u"System\\Settings");
    ASSERT_EQ(Set(machine, u"Community", REG_SZ, Bytes(u"x", 4)), ERROR_SUCCESS);

    qd::ResetProcessState(); // a new process: caches and handles are gone
    // A handle opened before the reset is refused, not quietly resolved again.
    DWORD type, size = 4;
    EXPECT_EQ(RegQueryValueExW(key, u"Number", nullptr, &type, nullptr, &size),
              ERROR_INVALID_HANDLE);
    opened.clear();
    // The lowercase path shows that key names match without regard to case.
    key = Open(HKEY_CURRENT_USER, u"software\\brelix quentar\\t610");
    for (auto& c : cases) {
        auto [gotType, gotData] = Get(key, c.name);
        EXPECT_EQ(gotType, c.type) << qd::ToUtf8(c.name);
        EXPECT_EQ(gotData, c.data) << qd::ToUtf8(c.name);
    }
    // Value names also match without regard to case.
    EXPECT_EQ(Get(Open(HKEY_LOCAL_MACHINE, u"SYSTEM\\SETTINGS"), u"community").second,
              Bytes(u"x", 4));
}

TEST_F(RegistryTest, QueriesAnswerSizesMissingValuesAndSmallBuffers) {
    HKEY key = Create(HKEY_CURRENT_USER, kKey);
    ASSERT_EQ(Set(key, u"Name", REG_SZ, Bytes(u"abcdef", 14)), ERROR_SUCCESS);
    DWORD type = 0, size = 0;
    EXPECT_EQ(RegQueryValueExW(key, u"Name", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 14u);
    EXPECT_EQ(type, DWORD(REG_SZ));
    // When the buffer is too small, the call reports the size it needs (14) and leaves the buffer
    // as it was.
    BYTE small[4] = {1, 2, 3, 4};
    size = sizeof small;
    EXPECT_EQ(RegQueryValueExW(key, u"Name", nullptr, &type, small, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 14u);
    EXPECT_EQ(small[0], 1); // untouched
    // Passing a data buffer with no size pointer is refused.
    EXPECT_EQ(RegQueryValueExW(key, u"Name", nullptr, nullptr, small, nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegQueryValueExW(key, u"Nope", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteValueW(key, u"Nope"), ERROR_FILE_NOT_FOUND);
    // Deleting a value matches its name without regard to case.
    EXPECT_EQ(RegDeleteValueW(key, u"NAME"), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueExW(key, u"Name", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, KeysOpenWithoutRegardToCaseAndKeepTheirRights) {
    HKEY key = Create(HKEY_CURRENT_USER, kKey);
    ASSERT_EQ(Set(key, u"V", REG_DWORD, {1, 0, 0, 0}), ERROR_SUCCESS);
    HKEY missing = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Nope", 0, KEY_READ, &missing),
              ERROR_FILE_NOT_FOUND);
    // A path starting with a backslash is a malformed path, not merely a missing key.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"\\Software", 0, KEY_READ, &missing),
              ERROR_BAD_PATHNAME);

    // Rights follow the handle, not the key. A KEY_READ handle cannot write, delete or create
    // subkeys, and a KEY_SET_VALUE handle cannot read.
    HKEY reader = Open(HKEY_CURRENT_USER, u"SOFTWARE\\Brelix Quentar\\t610", KEY_READ);
    EXPECT_EQ(Set(reader, u"V", REG_DWORD, {2, 0, 0, 0}), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteValueW(reader, u"V"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(Get(reader, u"V").second, (std::vector<BYTE>{1, 0, 0, 0}));
    HKEY writer = Open(HKEY_CURRENT_USER, kKey, KEY_SET_VALUE);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExW(writer, u"V", nullptr, nullptr, nullptr, &size),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(Set(writer, u"V", REG_DWORD, {3, 0, 0, 0}), ERROR_SUCCESS);
    HKEY sub = nullptr;
    EXPECT_EQ(
        RegCreateKeyExW(reader, u"Sub", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr),
        ERROR_ACCESS_DENIED);
    // A handle value that was never issued is rejected.
    EXPECT_EQ(RegCloseKey(reinterpret_cast<HKEY>(0x1234)), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, KeysAreCreatedEnumeratedAndDeleted) {
    HKEY parent = Create(HKEY_CURRENT_USER, u"Software\\Printers");
    DWORD disposition = 0;
    HKEY child = nullptr;
    // "gamma\\inner" creates the intermediate key as well. The disposition checked afterwards
    // comes from this last call.
    for (const char16_t* name : {u"beta", u"Alpha", u"gamma\\inner"}) {
        ASSERT_EQ(RegCreateKeyExW(parent, name, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &child,
                                  &disposition),
                  ERROR_SUCCESS);
        RegCloseKey(child);
    }
    EXPECT_EQ(disposition, DWORD(REG_CREATED_NEW_KEY));
    ASSERT_EQ(RegCreateKeyExW(parent, u"BETA", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &child,
                              &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, DWORD(REG_OPENED_EXISTING_KEY));

    std::vector<std::u16string> names;
    WCHAR name[16];
    DWORD length = 16;
    // The name buffer is 16 characters long. Each call overwrites length with the name's length,
    // so it is reset to 16 every time. Only direct subkeys are listed, in case-insensitive order.
    for (DWORD i = 0; RegEnumKeyExW(parent, i, name, &length, nullptr, nullptr, nullptr, nullptr) ==
                      ERROR_SUCCESS;
         ++i, length = 16)
        names.push_back(std::u16string(name, length));
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Alpha", u"beta", u"gamma"}));
    // Three characters cannot hold "Alpha" and its nul.
    length = 3;
    EXPECT_EQ(RegEnumKeyExW(parent, 0, name, &length, nullptr, nullptr, nullptr, nullptr),
              ERROR_MORE_DATA);
    DWORD subKeys = 0, longest = 0;
    ASSERT_EQ(RegQueryInfoKeyW(parent, nullptr, nullptr, nullptr, &subKeys, &longest, nullptr,
                               nullptr, nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(subKeys, 3u);
    // The longest subkey names, "Alpha" and "gamma", have 5 characters each.
    EXPECT_EQ(longest, 5u);

    EXPECT_EQ(RegDeleteKeyW(parent, u"gamma"), ERROR_ACCESS_DENIED); // it has a subkey
    EXPECT_EQ(RegDeleteKeyW(parent, u"gamma\\inner"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyW(parent, u"gamma"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyW(parent, u"gamma"), ERROR_FILE_NOT_FOUND);
    // Once "Beta" is deleted, a handle still open on it is refused with ERROR_KEY_DELETED instead
    // of writing to a key that no longer exists.
    EXPECT_EQ(RegDeleteKeyW(parent, u"Beta"), ERROR_SUCCESS);
    EXPECT_EQ(Set(child, u"V", REG_DWORD, {1, 0, 0, 0}), ERROR_KEY_DELETED);
    RegCloseKey(child);
}

// Values are listed in the order they were first set, not sorted by name.
TEST_F(RegistryTest, ValuesAreEnumeratedInTheOrderTheyWereSet) {
    HKEY key = Create(HKEY_CURRENT_USER, kKey);
    Set(key, u"WMInfoCnt", REG_DWORD, {2, 0, 0, 0});
    Set(key, u"WaterMark1", REG_BINARY, std::vector<BYTE>(220, 7));
    Set(key, u"wminfocnt", REG_DWORD, {1, 0, 0, 0}); // keeps its place and first spelling
    WCHAR name[32];
    DWORD length = 32, type = 0, size = 4;
    BYTE data[4];
    // Data of 1 shows that the second Set replaced the value's data.
    ASSERT_EQ(RegEnumValueW(key, 0, name, &length, nullptr, &type, data, &size), ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(name, length), u"WMInfoCnt");
    EXPECT_EQ(data[0], 1);
    length = 32, size = 4;
    // The 220-byte value does not fit in 4 bytes, so the call reports the size it needs.
    EXPECT_EQ(RegEnumValueW(key, 1, name, &length, nullptr, &type, data, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 220u);
    length = 32;
    // Index 2 is past the two values.
    EXPECT_EQ(RegEnumValueW(key, 2, name, &length, nullptr, nullptr, nullptr, nullptr),
              ERROR_NO_MORE_ITEMS);
}

TEST_F(RegistryTest, EachUserHasAHive) {
    qd::SetCurrentUser(u"alice");
    Set(Create(HKEY_CURRENT_USER, kKey), u"Who", REG_SZ, Bytes(u"alice", 12));
    qd::SetCurrentUser(u"bob");
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    // After switching back, alice's hive is found again and its value reads as written.
    qd::SetCurrentUser(u"ALICE"); // user names compare without regard to case
    EXPECT_EQ(Get(Open(HKEY_CURRENT_USER, kKey), u"Who").second, Bytes(u"alice", 12));
}

// A flush chosen to fail counts only flushes with changes to write; the failing close or
// flush reports it, the change stays readable, and the next flush writes it.
TEST_F(RegistryTest, AFailedFlushIsReportedAndTheNextFlushWritesTheChanges) {
    HKEY key = Create(HKEY_CURRENT_USER, kKey);
    ASSERT_EQ(Set(key, u"Value", REG_DWORD, {1, 0, 0, 0}), ERROR_SUCCESS);
    // This flush writes the first Set, so the failure armed next is not spent on it.
    ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);
    qd::FailNthFlush(1);
    EXPECT_EQ(RegFlushKey(key), ERROR_SUCCESS) << "nothing to flush";
    ASSERT_EQ(Set(key, u"Value", REG_DWORD, {2, 0, 0, 0}), ERROR_SUCCESS);
    EXPECT_EQ(RegFlushKey(key), ERROR_WRITE_FAULT);
    EXPECT_EQ(Get(key, u"Value").second, (std::vector<BYTE>{2, 0, 0, 0}));
    EXPECT_EQ(RegFlushKey(key), ERROR_SUCCESS);

    ASSERT_EQ(Set(key, u"Value", REG_DWORD, {3, 0, 0, 0}), ERROR_SUCCESS);
    // Closing a handle flushes pending changes, so the armed failure is reported by RegCloseKey on
    // a different handle. The change is still pending and the following flush writes it.
    qd::FailNthFlush(1);
    HKEY other = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &other), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(other), ERROR_WRITE_FAULT);
    EXPECT_EQ(RegFlushKey(key), ERROR_SUCCESS);
}

TEST_F(RegistryTest, AFailedWriteChangesNothingInMemoryOrOnDisk) {
    HKEY key = Create(HKEY_CURRENT_USER, kKey);
    ASSERT_EQ(Set(key, u"Kept", REG_SZ, Bytes(u"old", 8)), ERROR_SUCCESS);
    ASSERT_EQ(Set(key, u"Doomed", REG_DWORD, {1, 0, 0, 0}), ERROR_SUCCESS);
    // The hive's files: its snapshot and its journal.
    std::string hive = root.path() + "/registry/users/" + qd::StateFileName(qd::CurrentUser());
    // Both files are concatenated, so a change to either one shows up in the comparison.
    auto files = [&] { return ReadHostFile(hive + ".json") + ReadHostFile(hive + ".journal"); };

    // The first persisted write (Other) succeeds, and the second (Kept = "new") fails.
    qd::FailNthPersistedWrite(2);
    EXPECT_EQ(Set(key, u"Other", REG_DWORD, {5, 0, 0, 0}), ERROR_SUCCESS);
    std::string before = files();
    EXPECT_EQ(Set(key, u"Kept", REG_SZ, Bytes(u"new", 8)), ERROR_WRITE_FAULT);
    EXPECT_EQ(Get(key, u"Kept").second, Bytes(u"old", 8));
    EXPECT_EQ(files(), before);
    EXPECT_EQ(Set(key, u"Kept", REG_SZ, Bytes(u"newer", 12)), ERROR_SUCCESS); // only one fails

    // Each of these writes is armed to fail on its first persisted write. Neither file may change.
    struct Failing {
        const char* what;
        std::function<LONG()> write;
    } failing[] = {
        {"delete value", [&] { return RegDeleteValueW(key, u"Doomed"); }},
        {"create key",
         [&] {
             HKEY sub = nullptr;
             LONG r = RegCreateKeyExW(key, u"Sub", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub,
                                      nullptr);
             RegCloseKey(sub);
             return r;
         }},
        {"delete key", [&] { return RegDeleteKeyW(HKEY_CURRENT_USER, kKey); }},
    };
    before = files();
    for (auto& f : failing) {
        qd::FailNthPersistedWrite(1);
        EXPECT_EQ(f.write(), ERROR_WRITE_FAULT) << f.what;
        EXPECT_EQ(files(), before) << f.what;
    }

    // Restarting shows what reached disk. Kept holds its last successful write, Doomed and Other
    // remain, and Sub was never created.
    qd::ResetProcessState();
    opened.clear();
    key = Open(HKEY_CURRENT_USER, kKey);
    EXPECT_EQ(Get(key, u"Kept").second, Bytes(u"newer", 12));
    EXPECT_EQ(Get(key, u"Doomed").second, (std::vector<BYTE>{1, 0, 0, 0}));
    EXPECT_EQ(Get(key, u"Other").second, (std::vector<BYTE>{5, 0, 0, 0}));
    HKEY sub = nullptr;
    EXPECT_EQ(RegOpenKeyExW(key, u"Sub", 0, KEY_READ, &sub), ERROR_FILE_NOT_FOUND);
    // Only the snapshot, journal and lock files may be present in the directory.
    for (auto& entry : std::filesystem::directory_iterator(root.path() + "/registry/users"))
        EXPECT_TRUE(entry.path() == hive + ".json" || entry.path() == hive + ".journal" ||
                    entry.path() == hive + ".lock")
            << entry.path(); // no temporary file left behind
}

TEST_F(RegistryTest, AnsiFormsConvertNamesAndStrings) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Caf\xe9", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    opened.push_back(key);
    // The 4 ANSI bytes include the nul. Through the wide form they read back as three UTF-16
    // characters, 8 bytes.
    ASSERT_EQ(RegSetValueExA(key, "Name", 0, REG_SZ, reinterpret_cast<const BYTE*>("\xe9t\xe9"), 4),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(key, "Raw", 0, REG_BINARY, reinterpret_cast<const BYTE*>("\xe9"), 1),
              ERROR_SUCCESS);
    EXPECT_EQ(Get(Open(HKEY_CURRENT_USER, u"Software\\Caf\u00e9"), u"Name").second,
              Bytes(u"\u00e9t\u00e9", 8));
    DWORD size = 0;
    // The ANSI query converts back and reports the ANSI size of 4 bytes.
    EXPECT_EQ(RegQueryValueExA(key, "Name", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 4u);
    char text[4];
    EXPECT_EQ(RegQueryValueExA(key, "Name", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(std::string(text, 4), std::string("\xe9t\xe9\0", 4));
    // REG_BINARY data passes through the ANSI form without conversion.
    EXPECT_EQ(Get(key, u"Raw").second, Bytes("\xe9", 1));
}

// A hive file that cannot be parsed refuses every call with ERROR_BADDB and is left exactly as it
// was.
TEST_F(RegistryTest, ADamagedHiveIsRefusedAndLeftAlone) {
    WriteHostFile(root.path() + "/registry/machine.json", "{ not json");
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Software", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_BADDB);
    EXPECT_EQ(ReadHostFile(root.path() + "/registry/machine.json"), "{ not json");
}

} // namespace
