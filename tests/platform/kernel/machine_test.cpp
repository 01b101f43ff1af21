// The machine the platform plays: its version, locale, clock, user, computer name and
// environment, as the settings choose them.
#include <temp_root.h>

#include <qd/kernel_control.h>
#include <qd/platform.h>
#include <windows.h>

#include <string>

using namespace qdtest;

namespace {

// Adds nothing to the rooted fixture; each test sets the machine settings it needs.
class MachineTest : public RootedTest {};

// The last case builds its version record directly instead of taking a preset, so any record must
// pass through, not only the named ones.
TEST_F(MachineTest, VersionAnswersTheChosenSystem) {
    struct Case {
        qd::OsVersion version;
        DWORD major, minor, platform;
    } cases[] = {
        {qd::Windows98(), 4, 10, VER_PLATFORM_WIN32_WINDOWS},
        {qd::WindowsNT4(), 4, 0, VER_PLATFORM_WIN32_NT},
        {qd::Windows2000(), 5, 0, VER_PLATFORM_WIN32_NT},
        {qd::WindowsXP(), 5, 1, VER_PLATFORM_WIN32_NT},
        {qd::WindowsServer2003(), 5, 2, VER_PLATFORM_WIN32_NT},
        {qd::Windows7(), 6, 1, VER_PLATFORM_WIN32_NT},
        {qd::Windows10(), 10, 0, VER_PLATFORM_WIN32_NT},
        {{3, 51, 1057, VER_PLATFORM_WIN32_NT, u"", 0, 0, VER_NT_WORKSTATION},
         3,
         51,
         VER_PLATFORM_WIN32_NT},
    };
    for (auto& c : cases) {
        qd::SetOsVersion(c.version);
        OSVERSIONINFOW info = {};
        info.dwOSVersionInfoSize = sizeof info;
        ASSERT_TRUE(GetVersionExW(&info));
        EXPECT_EQ(info.dwMajorVersion, c.major);
        EXPECT_EQ(info.dwMinorVersion, c.minor);
        EXPECT_EQ(info.dwPlatformId, c.platform);
        // The service-pack text is compared with the record's own, so presets with and without one
        // are both covered.
        EXPECT_EQ(std::u16string(info.szCSDVersion), c.version.servicePack);
        OSVERSIONINFOA ansi = {};
        ansi.dwOSVersionInfoSize = sizeof ansi;
        ASSERT_TRUE(GetVersionExA(&ansi));
        EXPECT_EQ(ansi.dwMajorVersion, c.major);
        EXPECT_EQ(ansi.dwPlatformId, c.platform);
    }
}

// The extended record's size is accepted and fills the extra fields from the chosen version.
TEST_F(MachineTest, VersionRecordSizeIsCheckedAndTheCallCanFail) {
    qd::SetOsVersion(qd::WindowsXP());
    OSVERSIONINFOEXW ex = {};
    ex.dwOSVersionInfoSize = sizeof ex;
    ASSERT_TRUE(GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&ex)));
    EXPECT_EQ(ex.wServicePackMajor, 3);
    EXPECT_EQ(ex.wProductType, VER_NT_WORKSTATION);
    EXPECT_EQ(std::u16string(ex.szCSDVersion), u"Service Pack 3");

    OSVERSIONINFOW info = {};
    // A size 4 bytes short is refused with ERROR_INSUFFICIENT_BUFFER.
    info.dwOSVersionInfoSize = sizeof info - 4;
    EXPECT_FALSE(GetVersionExW(&info));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    info.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA); // the ANSI size is wrong for the W form
    EXPECT_FALSE(GetVersionExW(&info));

    // The injected failure lasts until FailVersionQuery(0) clears it.
    qd::FailVersionQuery(ERROR_NOT_SUPPORTED);
    info.dwOSVersionInfoSize = sizeof info;
    EXPECT_FALSE(GetVersionExW(&info));
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
    qd::FailVersionQuery(0);
    EXPECT_TRUE(GetVersionExW(&info));
}

TEST_F(MachineTest, Windows9xBuildNumberCarriesTheVersion) {
    qd::SetOsVersion(qd::Windows98());
    OSVERSIONINFOW info = {};
    info.dwOSVersionInfoSize = sizeof info;
    ASSERT_TRUE(GetVersionExW(&info));
    // The high word repeats the major version 4 and the minor version 10 (0x0A).
    EXPECT_EQ(info.dwBuildNumber, 0x040A08AEu);
    // GetVersion packs the major version in the low byte and the minor version in the next. The
    // top bit is set for the Windows 9x platform: 0x80000A04 gives 4.10, and 0x0A280105 gives 5.1
    // on NT.
    EXPECT_EQ(GetVersion(), 0x80000A04u);
    qd::SetOsVersion(qd::WindowsXP());
    EXPECT_EQ(GetVersion(), 0x0A280105u);
}

// The locale item as GetLocaleInfoW answers it, or "" when the call fails.
std::u16string LocaleText(DWORD type, LCID locale = LOCALE_USER_DEFAULT) {
    // The returned count includes the terminator, hence n - 1 characters.
    WCHAR buffer[64];
    int n = GetLocaleInfoW(locale, type, buffer, 64);
    return n > 0 ? std::u16string(buffer, n - 1) : u"";
}

TEST_F(MachineTest, LocaleCountryFollowsTheSettings) {
    EXPECT_EQ(LocaleText(LOCALE_ICOUNTRY), u"1");
    EXPECT_EQ(GetUserDefaultLCID(), 0x0409u);
    // The country code set here changes both the user and system default locales. A locale named
    // by number keeps its own country.
    qd::SetUserCountryCode(49);
    EXPECT_EQ(LocaleText(LOCALE_ICOUNTRY), u"49");
    EXPECT_EQ(LocaleText(LOCALE_ICOUNTRY, LOCALE_SYSTEM_DEFAULT), u"49");
    EXPECT_EQ(LocaleText(LOCALE_ICOUNTRY, 0x0411), u"81"); // another locale keeps its own

    ASSERT_TRUE(qd::SetUserLocale(0x0411));
    EXPECT_EQ(LocaleText(LOCALE_ICOUNTRY), u"81");
    EXPECT_EQ(LocaleText(LOCALE_IDEFAULTANSICODEPAGE), u"932");
    EXPECT_EQ(LocaleText(LOCALE_ILANGUAGE), u"0411");
    EXPECT_EQ(GetUserDefaultLangID(), 0x0411);
    EXPECT_EQ(GetSystemDefaultLangID(), 0x0411);
    // An LCID the platform does not know is refused, and the locale stays as it was.
    EXPECT_FALSE(qd::SetUserLocale(0x0999));
}

TEST_F(MachineTest, LocaleSizeProtocolNumbersAndFailures) {
    // A size query counts the terminator; a 4-character buffer is too small.
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SENGCOUNTRY, nullptr, 0), 14);
    WCHAR small[4];
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SENGCOUNTRY, small, 4), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    // An unknown item type is reported as ERROR_INVALID_FLAGS, not as a bad parameter.
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, 0x7777, small, 4), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);

    DWORD number = 0;
    // LOCALE_RETURN_NUMBER writes a DWORD into the buffer. Its size is counted in WCHARs, so 2
    // WCHARs hold one DWORD and 2 is returned.
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_ICOUNTRY | LOCALE_RETURN_NUMBER,
                             reinterpret_cast<LPWSTR>(&number), 2),
              2);
    EXPECT_EQ(number, 1u);
    char ansi[8];
    // The ANSI count also includes the terminator: "1" gives 2.
    EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_ICOUNTRY, ansi, 8), 2);
    EXPECT_EQ(std::string(ansi), "1");

    qd::FailLocaleQuery(ERROR_INVALID_PARAMETER);
    EXPECT_EQ(LocaleText(LOCALE_ICOUNTRY), u"");
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(MachineTest, FixedClockStopsLocalAndSystemTime) {
    // The fields are year, month, day of week, day, hour, minute, second and milliseconds. memcmp
    // compares all of them, the day of week included.
    SYSTEMTIME fixed = {2024, 12, 2, 3, 9, 5, 7, 45};
    qd::SetFixedClock(fixed);
    SYSTEMTIME local;
    GetLocalTime(&local);
    EXPECT_EQ(std::memcmp(&local, &fixed, sizeof fixed), 0);
    FILETIME now, nowLocal;
    GetSystemTimeAsFileTime(&now);
    // The fixed time must come back unchanged after passing through system file time and back to
    // local.
    FileTimeToLocalFileTime(&now, &nowLocal);
    SYSTEMTIME back;
    ASSERT_TRUE(FileTimeToSystemTime(&nowLocal, &back));
    EXPECT_EQ(std::memcmp(&back, &fixed, sizeof fixed), 0);

    qd::ReleaseClock();
    GetLocalTime(&local);
    // Once released, the clock runs again; only a loose lower bound on the year is checked.
    EXPECT_GE(local.wYear, 2024);
}

TEST_F(MachineTest, FileTimesAndSystemTimesConvertBothWays) {
    // The first instant FILETIME counts from converts to zero in both halves.
    SYSTEMTIME time = {1601, 1, 1, 1, 0, 0, 0, 0};
    FILETIME file;
    ASSERT_TRUE(SystemTimeToFileTime(&time, &file));
    EXPECT_EQ(file.dwLowDateTime, 0u);
    EXPECT_EQ(file.dwHighDateTime, 0u);
    // A leap day at its last millisecond survives the round trip exactly.
    time = {2000, 2, 2, 29, 23, 59, 58, 999};
    ASSERT_TRUE(SystemTimeToFileTime(&time, &file));
    SYSTEMTIME back;
    ASSERT_TRUE(FileTimeToSystemTime(&file, &back));
    EXPECT_EQ(std::memcmp(&back, &time, sizeof time), 0);
    time.wMonth = 13;
    EXPECT_FALSE(SystemTimeToFileTime(&time, &file));
}

TEST_F(MachineTest, UserAndComputerNamesUseTheirSizeProtocols) {
    qd::SetCurrentUser(u"alice");
    WCHAR buffer[16];
    // The user name call counts the terminator both when it is too small and when it succeeds:
    // "alice" gives 6.
    DWORD size = 3;
    EXPECT_FALSE(GetUserNameW(buffer, &size));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(size, 6u);
    EXPECT_TRUE(GetUserNameW(buffer, &size));
    EXPECT_EQ(size, 6u); // with the terminating zero
    EXPECT_EQ(std::u16string(buffer), u"alice");

    qd::SetComputerName(u"PRINTHOST");
    // The computer name call fails with ERROR_BUFFER_OVERFLOW and asks for 10, but on success
    // reports 9, without the terminator.
    size = 4;
    EXPECT_FALSE(GetComputerNameW(buffer, &size));
    EXPECT_EQ(GetLastError(), ERROR_BUFFER_OVERFLOW);
    EXPECT_EQ(size, 10u);
    EXPECT_TRUE(GetComputerNameW(buffer, &size));
    EXPECT_EQ(size, 9u); // without it
    EXPECT_EQ(std::u16string(buffer), u"PRINTHOST");
}

TEST_F(MachineTest, EnvironmentHasTheWindowsVariables) {
    qd::SetCurrentUser(u"bob");
    WCHAR buffer[128];
    // Names match without regard to case. Success returns 10, without the terminator; a
    // 5-character buffer gets back the needed 11, with it.
    EXPECT_EQ(GetEnvironmentVariableW(u"systemroot", buffer, 128), 10u);
    EXPECT_EQ(std::u16string(buffer), u"C:\\WINDOWS");
    EXPECT_EQ(GetEnvironmentVariableW(u"SystemRoot", buffer, 5), 11u);
    EXPECT_EQ(GetEnvironmentVariableW(u"NOPE", buffer, 128), 0u);
    EXPECT_EQ(GetLastError(), ERROR_ENVVAR_NOT_FOUND);

    EXPECT_TRUE(SetEnvironmentVariableW(u"QdVar", u"x"));
    // An unknown %NOPE% stays as written. "C:\WINDOWS\bob\x%NOPE%" has 22 characters, and the
    // terminator makes 23.
    DWORD needed =
        ExpandEnvironmentStringsW(u"%SystemRoot%\\%USERNAME%\\%qdvar%%NOPE%", buffer, 128);
    EXPECT_EQ(std::u16string(buffer), u"C:\\WINDOWS\\bob\\x%NOPE%");
    EXPECT_EQ(needed, 23u);
    // Variables set by the process are dropped by the reset.
    qd::ResetProcessState(); // a new process starts with the machine's environment
    EXPECT_EQ(GetEnvironmentVariableW(u"QdVar", buffer, 128), 0u);
}

} // namespace
