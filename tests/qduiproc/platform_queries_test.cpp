// The operating-system class, the two installable options asked of the driver, and the
// device-level record that Prc_ResetDevDMode writes.
#include "settings_fixture.h"

#include "settings/device_settings_record.h"
#include "settings/installed_option_tables.h"

#include <common/installable_options.h>
#include <common/os_version_class.h>
#include <qd/kernel_control.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace qdtest;

// Only the platform id, major and minor versions decide the class in the cases below, so `custom`
// starts from the Windows 10 record and overrides just those three fields.
class OsVersionClassTest : public RootedTest {};

TEST_F(OsVersionClassTest, VersionsAreToldApart) {
    auto custom = [](DWORD major, DWORD minor, DWORD platform) {
        qd::OsVersion v = qd::Windows10();
        v.major = major;
        v.minor = minor;
        v.platformId = platform;
        return v;
    };
    // Each record is paired with the class it must give. The last three show that a 9x platform id
    // at 4.0 stays kOsWindows9x, that NT 3.51 also falls to kOsWindows9x, and that NT 5.3 is
    // already kOsLater.
    const std::pair<qd::OsVersion, OsVersionClass> cases[] = {
        {qd::Windows98(), kOsWindows9x},
        {qd::WindowsNT4(), kOsNt4},
        {qd::Windows2000(), kOsWindows2000},
        {qd::WindowsXP(), kOsWindowsXp},
        {qd::WindowsServer2003(), kOsServer2003},
        {qd::WindowsVista(), kOsLater},
        {qd::Windows10(), kOsLater},
        {custom(4, 0, VER_PLATFORM_WIN32_WINDOWS), kOsWindows9x},
        {custom(3, 51, VER_PLATFORM_WIN32_NT), kOsWindows9x},
        {custom(5, 3, VER_PLATFORM_WIN32_NT), kOsLater},
    };
    for (const auto& [version, expected] : cases) {
        // The faked version query answers with this record until it is set again or made to fail.
        qd::SetOsVersion(version);
        EXPECT_EQ(GetOsVersionClass(), expected) << version.major << "." << version.minor;
    }
    // A failed version query must give the same class as the oldest systems, kOsWindows9x.
    qd::FailVersionQuery(ERROR_INVALID_PARAMETER);
    EXPECT_EQ(GetOsVersionClass(), kOsWindows9x);
}

// A driver that answers one feature with a fixed text, or fails without writing.
class FakeDriver : public IPrintOemDriverUI {
public:
    // Only the pointers are kept, so the feature and answer must outlive the driver. Here they are
    // literals or a local array still in scope.
    FakeDriver(const char* feature, const char* answer, size_t bytes)
        : feature_(feature), answer_(answer), bytes_(bytes) {}

    // No interface is handed out, and the counts are fixed at 1 because each fake lives on the
    // stack for one loop pass.
    STDMETHODIMP QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    STDMETHODIMP_(ULONG) AddRef() override { return 1; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    // Records the feature asked, then fails with E_FAIL without writing when there is no answer or
    // the feature differs. Otherwise it copies min(bytes_, size) bytes and reports the full bytes_
    // in `needed`, so a 20-byte answer into a smaller buffer arrives cut short and unterminated.
    STDMETHODIMP DrvGetDriverSetting(PVOID, PCSTR feature, PVOID output, DWORD size, PDWORD needed,
                                     PDWORD) override {
        asked = feature;
        if (!answer_ || strcmp(feature, feature_) != 0)
            return E_FAIL;
        memcpy(output, answer_, bytes_ < size ? bytes_ : size);
        *needed = static_cast<DWORD>(bytes_);
        return S_OK;
    }
    STDMETHODIMP DrvUpgradeRegistrySetting(HANDLE, PCSTR, PCSTR) override { return E_NOTIMPL; }
    STDMETHODIMP DrvUpdateUISetting(PVOID, PVOID, DWORD, DWORD) override { return E_NOTIMPL; }

    // The last feature asked. It is set even when the query fails, so a test can check the name
    // that was asked for.
    std::string asked;

private:
    const char* feature_;
    const char* answer_;
    size_t bytes_;
};

struct AnswerCase {
    const char* answer; // nullptr: the query fails
    BOOL duplexer;
    BOOL hardDisk;
};

// The duplexer counts as installed unless the answer is exactly "None" or "False". The hard disk
// counts only for exactly "True", so "none", "TRUE" and "Installed" split the two. A failed query
// gives TRUE and FALSE, respectively.
TEST(InstallableOptionsTest, AnswersAreComparedWholeAndCaseSensitively) {
    const AnswerCase cases[] = {
        {"None", FALSE, FALSE}, {"False", FALSE, FALSE}, {"none", TRUE, FALSE},
        {"True", TRUE, TRUE},   {"TRUE", TRUE, FALSE},   {"Installed", TRUE, FALSE},
        {nullptr, TRUE, FALSE},
    };
    for (const AnswerCase& c : cases) {
        // The size counts the terminator. It is 0 for a null answer, which the fake fails anyway.
        size_t bytes = c.answer ? strlen(c.answer) + 1 : 0;
        FakeDriver duplexer("OptionalDuplexer", c.answer, bytes);
        FakeDriver disk("HardDisk", c.answer, bytes);
        EXPECT_EQ(QueryOptionalDuplexer(nullptr, &duplexer), c.duplexer) << c.answer;
        EXPECT_EQ(QueryHardDisk(nullptr, &disk), c.hardDisk) << c.answer;
        EXPECT_EQ(disk.asked, "HardDisk");
    }
    // Without a driver interface the answers match a failed query: duplexer TRUE, hard disk FALSE.
    EXPECT_TRUE(QueryOptionalDuplexer(nullptr, nullptr));
    EXPECT_FALSE(QueryHardDisk(nullptr, nullptr));
    // Twenty characters of "True" repeated, with no terminator. The answer starts with "True" but
    // must not be taken as it, because the comparison covers the whole answer.
    const char unterminated[20] = {'T', 'r', 'u', 'e', 'T', 'r', 'u', 'e', 'T', 'r',
                                   'u', 'e', 'T', 'r', 'u', 'e', 'T', 'r', 'u', 'e'};
    FakeDriver longAnswer("HardDisk", unterminated, sizeof unterminated);
    EXPECT_FALSE(QueryHardDisk(nullptr, &longAnswer));
}

class DeviceSettingsRecordTest : public SettingsCoreTest {};

TEST_F(DeviceSettingsRecordTest, ResetLeavesOnlyTheListedValues) {
    // A value other than the default lets the test see that the record's options come from
    // DefaultDeviceOptions.
    DefaultDeviceOptions.OpMemory = 512;
    DeviceSettingsRecord record;
    // Filling with 0xAB makes any byte that the reset does not write show up in the checks below.
    memset(&record, 0xAB, sizeof record);
    EXPECT_EQ(Prc_ResetDevDMode(&record), 1);
    const uint32_t header[3] = {2, 7, 0};
    EXPECT_EQ(memcmp(record.header, header, sizeof header), 0);
    // The unary plus turns each narrow field into an int prvalue, so it compares and prints as a
    // number.
    EXPECT_EQ(+record.colorInfo[0], 6810);
    EXPECT_EQ(+record.colorInfo[11], 65534);
    EXPECT_EQ(+record.colorInfo[20], 10000);
    EXPECT_EQ(+record.colorInfo[29], 248);
    EXPECT_EQ(+record.options.OpMemory, 512);
    EXPECT_EQ(+record.options.PunchHoleBits, 7);
    for (uint8_t byte : record.reserved)
        ASSERT_EQ(byte, 0);
    // A null record is refused with 0 instead of the 1 of success.
    EXPECT_EQ(Prc_ResetDevDMode(nullptr), 0);
}

} // namespace
