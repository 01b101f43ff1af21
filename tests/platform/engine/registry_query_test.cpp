// The machine registry query of kernel-mode drivers: values written through the kernel's
// registry calls reach each entry's routine; missing keys and values, failing routines and
// the forms of query this platform does not serve.
#include <temp_root.h>

#include <wdm.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace qdtest;

namespace {

// kKey names the key under HKEY_LOCAL_MACHINE for the user-mode calls; kPath is the same key in
// the kernel's absolute form, which the query uses.
constexpr char16_t kKey[] = u"SOFTWARE\\BRELIX QUENTAR\\Cipher";
constexpr char16_t kPath[] = u"\\Registry\\Machine\\SOFTWARE\\BRELIX QUENTAR\\Cipher";

// One call of the query routine, with the value's bytes copied into a vector so the record does
// not depend on the buffer handed to Collect.
struct Received {
    std::u16string name;
    ULONG type = 0;
    std::vector<BYTE> data;
};

// Query routine for every entry: context is the fixture's received vector, and entryContext, when
// set, points to the status to return, which lets a test make a routine fail.
NTSTATUS APIENTRY Collect(PWSTR name, ULONG type, PVOID data, ULONG length, PVOID context,
                          PVOID entryContext) {
    auto* bytes = static_cast<BYTE*>(data);
    static_cast<std::vector<Received>*>(context)->push_back(
        {name, type, std::vector<BYTE>(bytes, bytes + length)});
    return entryContext ? *static_cast<NTSTATUS*>(entryContext) : STATUS_SUCCESS;
}

class RegistryQueryTest : public RootedTest {
protected:
    // Writes through the user-mode registry calls, creating the key when absent; an ASSERT_EQ
    // failure in this void helper returns from the helper only, not from the calling test.
    void SetMachineValue(const char16_t* name, DWORD type, std::vector<BYTE> data) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  &key, nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExW(key, name, 0, type, data.data(), static_cast<DWORD>(data.size())),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }

    NTSTATUS Query(const char16_t* path, std::vector<RTL_QUERY_REGISTRY_TABLE> entries) {
        // The table is ended with a zero entry here, so callers pass only their entries; received
        // is the context every Collect call gets.
        entries.push_back({});
        return RtlQueryRegistryValues(RTL_REGISTRY_ABSOLUTE, path, entries.data(), &received,
                                      nullptr);
    }

    static RTL_QUERY_REGISTRY_TABLE Entry(const char16_t* name, ULONG flags = 0,
                                          NTSTATUS* result = nullptr) {
        // EntryContext is result, so a non-null result makes Collect return *result; the default
        // type, data and length are left as REG_NONE, null and 0.
        return {Collect, flags, const_cast<PWSTR>(name), result, REG_NONE, nullptr, 0};
    }

    std::vector<Received> received;
};

TEST_F(RegistryQueryTest, EachEntryReceivesItsValue) {
    SetMachineValue(u"PasswordKey", REG_BINARY, {1, 2, 3, 4, 5, 6, 7, 8});
    SetMachineValue(u"Other", REG_DWORD, {9, 0, 0, 0});
    // Names match regardless of case: "passwordkey" finds PasswordKey, and the routine receives
    // the name as the entry spelled it.
    ASSERT_EQ(Query(kPath, {Entry(u"passwordkey"), Entry(u"Other")}), STATUS_SUCCESS);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].name, u"passwordkey");
    EXPECT_EQ(received[0].type, static_cast<ULONG>(REG_BINARY));
    EXPECT_EQ(received[0].data, (std::vector<BYTE>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(received[1].type, static_cast<ULONG>(REG_DWORD));
    EXPECT_EQ(received[1].data, (std::vector<BYTE>{9, 0, 0, 0}));
}

// The kernel library keeps writing the hive's journal and, now and then, its snapshot anew:
// the query reads both, as the kernel library left them.
TEST_F(RegistryQueryTest, ReadsWhatTheKernelWroteLastThroughItsJournalAndSnapshots) {
    SetMachineValue(u"Other", REG_DWORD, {9, 0, 0, 0});
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    // 250 writes of 1000 bytes, each filled with the byte i, checked every 50 rounds (i = 0, 50,
    // 100, 150, 200); the last write fills with 249, which the final query must see.
    for (int i = 0; i < 250; ++i) {
        std::vector<BYTE> data(1000, static_cast<BYTE>(i));
        ASSERT_EQ(RegSetValueExW(key, u"PasswordKey", 0, REG_BINARY, data.data(), 1000),
                  ERROR_SUCCESS);
        if (i % 50 == 0) {
            received.clear();
            EXPECT_EQ(Query(kPath, {Entry(u"PasswordKey")}), STATUS_SUCCESS);
            ASSERT_EQ(received.size(), 1u);
            EXPECT_EQ(received[0].data, data) << i;
        }
    }
    ASSERT_EQ(RegDeleteValueW(key, u"Other"), ERROR_SUCCESS);
    RegCloseKey(key);
    received.clear();
    // Other was deleted and its entry is not flagged required, so it is skipped and only one
    // record comes back.
    EXPECT_EQ(Query(kPath, {Entry(u"PasswordKey"), Entry(u"Other")}), STATUS_SUCCESS);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].data, std::vector<BYTE>(1000, 249));
    EXPECT_TRUE(std::filesystem::exists(root.path() + "/registry/machine.json"));
}

TEST_F(RegistryQueryTest, MissingValuesFailOnlyWhenRequired) {
    SetMachineValue(u"Other", REG_DWORD, {9, 0, 0, 0});
    EXPECT_EQ(Query(kPath, {Entry(u"PasswordKey")}), STATUS_SUCCESS);
    EXPECT_TRUE(received.empty());
    // The same missing value, now flagged required, fails the whole query.
    EXPECT_EQ(Query(kPath, {Entry(u"PasswordKey", RTL_QUERY_REGISTRY_REQUIRED)}),
              STATUS_OBJECT_NAME_NOT_FOUND);

    // With a default set, a missing value gives the routine the default's two bytes instead.
    BYTE fallback[2] = {7, 7};
    RTL_QUERY_REGISTRY_TABLE withDefault = Entry(u"PasswordKey");
    withDefault.DefaultType = REG_BINARY;
    withDefault.DefaultData = fallback;
    withDefault.DefaultLength = 2;
    EXPECT_EQ(Query(kPath, {withDefault}), STATUS_SUCCESS);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].data, (std::vector<BYTE>{7, 7}));
}

TEST_F(RegistryQueryTest, MissingKeysAndFailingRoutinesEndTheQuery) {
    EXPECT_EQ(Query(kPath, {Entry(u"PasswordKey")}), STATUS_OBJECT_NAME_NOT_FOUND);
    SetMachineValue(u"A", REG_DWORD, {1, 0, 0, 0});
    SetMachineValue(u"B", REG_DWORD, {2, 0, 0, 0});
    NTSTATUS refuse = STATUS_BUFFER_TOO_SMALL;
    // A's routine returns STATUS_BUFFER_TOO_SMALL, which ends the query before B's routine runs:
    // one record only.
    EXPECT_EQ(Query(kPath, {Entry(u"A", 0, &refuse), Entry(u"B")}), STATUS_BUFFER_TOO_SMALL);
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(RegistryQueryTest, UnservedFormsAreRefusedBeforeAnyRoutineRuns) {
    SetMachineValue(u"A", REG_DWORD, {1, 0, 0, 0});
    EXPECT_EQ(Query(u"\\Registry\\User\\X", {Entry(u"A")}), STATUS_NOT_SUPPORTED);
    EXPECT_EQ(Query(u"\\Registry\\MachineX", {Entry(u"A")}), STATUS_NOT_SUPPORTED);
    // A served entry before an unserved one still yields no routine call, as received stays empty:
    // the whole table is checked first.
    EXPECT_EQ(Query(kPath, {Entry(u"A"), Entry(u"A", RTL_QUERY_REGISTRY_DIRECT)}),
              STATUS_NOT_SUPPORTED);
    // A null name is refused as well; a null table gives STATUS_INVALID_PARAMETER instead.
    EXPECT_EQ(Query(kPath, {Entry(nullptr)}), STATUS_NOT_SUPPORTED);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(RtlQueryRegistryValues(RTL_REGISTRY_ABSOLUTE, kPath, nullptr, nullptr, nullptr),
              STATUS_INVALID_PARAMETER);
}

} // namespace
