// The machine settings: one record under one lock, defaults taken from the host where
// Windows would take them from the installation.
#include "machine.h"

#include <machine/code_page_tables.h>

#include <qd/platform.h>

#include <pwd.h>
#include <unistd.h>

#include <mutex>
#include <vector>

namespace qd {
namespace {

// Used as the user locale until SetUserLocale changes it, and again after each
// ResetMachineSettings.
constexpr LCID kDefaultLocale = 0x0409;
// Host computer names are cut to this many characters by HostComputerName.
constexpr size_t kComputerNameMax = 15;

// Reads the host account name of the real user id; an unknown id, a null name or an empty name
// gives u"User".
std::u16string HostUserName() {
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_name && *entry->pw_name)
        return ToUtf16(entry->pw_name);
    return u"User";
}

std::u16string HostComputerName() {
    char host[256] = {};
    // Passing the size minus one leaves the last byte of the zeroed array as a terminator, even
    // when the host name fills the buffer.
    if (gethostname(host, sizeof host - 1) != 0 || !*host)
        return u"QDHOST";
    // Keeps only the part before the first dot, so a host named "alpha.lan" becomes "alpha" before
    // the case fold and the 15-character cut.
    std::u16string name = ToUtf16(std::string(host).substr(0, std::string(host).find('.')));
    for (auto& c : name)
        c = FoldCase(c);
    return name.substr(0, kComputerNameMax);
}

// Holds every machine setting in one record; the host user and computer names are read whenever a
// record is built, so the first access and each reset read them afresh.
struct Settings {
    OsVersion version = Windows10();
    DWORD versionFailure = 0;
    LCID locale = kDefaultLocale;
    std::optional<DWORD> country;
    DWORD localeFailure = 0;
    std::u16string user = HostUserName();
    std::u16string computer = HostComputerName();
    std::optional<SYSTEMTIME> clock;
    // These are the counters armed by FailNthPersistedWrite and FailNthFlush; zero means no
    // failure is armed (see CountDown).
    unsigned writesUntilFailure = 0;
    unsigned flushesUntilFailure = 0;
};

// Guards both the record and the handler list; it is not recursive, so nothing run under it may
// take it again.
std::mutex lock;

Settings& Current() {
    static Settings settings;
    return settings;
}

std::vector<std::function<void()>>& SettingsResetHandlers() {
    static std::vector<std::function<void()>> handlers;
    return handlers;
}

// Runs f on the record with the lock held and returns f's result by value, so the getters hand
// back copies taken under the lock.
template <typename F> auto Locked(F&& f) {
    std::lock_guard guard(lock);
    return f(Current());
}

} // namespace

OsVersion Windows98() {
    return {4, 10, 2222, VER_PLATFORM_WIN32_WINDOWS, u" A", 0, 0, VER_NT_WORKSTATION};
}
OsVersion WindowsNT4() {
    return {4, 0, 1381, VER_PLATFORM_WIN32_NT, u"Service Pack 6", 6, 0, VER_NT_WORKSTATION};
}
OsVersion Windows2000() {
    return {5, 0, 2195, VER_PLATFORM_WIN32_NT, u"Service Pack 4", 4, 0, VER_NT_WORKSTATION};
}
OsVersion WindowsXP() {
    return {5, 1, 2600, VER_PLATFORM_WIN32_NT, u"Service Pack 3", 3, 0, VER_NT_WORKSTATION};
}
OsVersion WindowsServer2003() {
    return {5, 2, 3790, VER_PLATFORM_WIN32_NT, u"Service Pack 2", 2, 0, VER_NT_SERVER};
}
OsVersion WindowsVista() {
    return {6, 0, 6002, VER_PLATFORM_WIN32_NT, u"Service Pack 2", 2, 0, VER_NT_WORKSTATION};
}
OsVersion Windows7() {
    return {6, 1, 7601, VER_PLATFORM_WIN32_NT, u"Service Pack 1", 1, 0, VER_NT_WORKSTATION};
}
OsVersion Windows10() {
    return {10, 0, 19045, VER_PLATFORM_WIN32_NT, u"", 0, 0, VER_NT_WORKSTATION};
}

bool SetAnsiCodePage(UINT codePage) {
    return machine::SetAnsiCodePage(codePage);
}

void SetOsVersion(const OsVersion& version) {
    Locked([&](Settings& s) { s.version = version; });
}

void FailVersionQuery(DWORD error) {
    Locked([&](Settings& s) { s.versionFailure = error; });
}

bool SetUserLocale(LCID locale) {
    // An unknown locale leaves every setting untouched.
    if (!kernel::IsKnownLocale(locale))
        return false;
    Locked([&](Settings& s) {
        s.locale = locale;
        // Drops any country code set for the old locale, so the new locale starts without an
        // override.
        s.country.reset();
    });
    return true;
}

void SetUserCountryCode(DWORD country) {
    Locked([&](Settings& s) { s.country = country; });
}

void FailLocaleQuery(DWORD error) {
    Locked([&](Settings& s) { s.localeFailure = error; });
}

void SetCurrentUser(const std::u16string& name) {
    Locked([&](Settings& s) { s.user = name; });
}

std::u16string CurrentUser() {
    return Locked([](Settings& s) { return s.user; });
}

void SetComputerName(const std::u16string& name) {
    Locked([&](Settings& s) { s.computer = name; });
}

void SetFixedClock(const SYSTEMTIME& localTime) {
    Locked([&](Settings& s) { s.clock = localTime; });
}

void ReleaseClock() {
    Locked([](Settings& s) { s.clock.reset(); });
}

void FailNthPersistedWrite(unsigned k) {
    Locked([&](Settings& s) { s.writesUntilFailure = k; });
}

void FailNthFlush(unsigned k) {
    Locked([&](Settings& s) { s.flushesUntilFailure = k; });
}

void OnMachineSettingsReset(std::function<void()> reset) {
    Locked([&](Settings&) { SettingsResetHandlers().push_back(std::move(reset)); });
}

void ResetMachineSettings() {
    // Replaces the record with fresh defaults and copies the handler list while locked; the
    // handlers run only after the lock is released, so a handler that calls back into these
    // settings does not deadlock on the non-recursive mutex.
    auto handlers = Locked([](Settings& s) {
        s = Settings{};
        return SettingsResetHandlers();
    });
    machine::ResetAnsiCodePage();
    for (auto& reset : handlers)
        reset();
}

namespace kernel {

OsVersion CurrentOsVersion() {
    return Locked([](Settings& s) { return s.version; });
}
DWORD VersionQueryFailure() {
    return Locked([](Settings& s) { return s.versionFailure; });
}
LCID UserLocale() {
    return Locked([](Settings& s) { return s.locale; });
}
std::optional<DWORD> UserCountryOverride() {
    return Locked([](Settings& s) { return s.country; });
}
DWORD LocaleQueryFailure() {
    return Locked([](Settings& s) { return s.localeFailure; });
}
std::u16string ComputerName() {
    return Locked([](Settings& s) { return s.computer; });
}
std::optional<SYSTEMTIME> FixedClock() {
    return Locked([](Settings& s) { return s.clock; });
}

namespace {

// Counts one down; whether it reached zero now.
bool CountDown(unsigned& untilFailure) {
    // Setting k = 3 arms it: the first two calls give false (3→2, 2→1), the third gives true
    // (1→0), and later calls give false because the counter stays at zero, so each arming fails
    // exactly one call.
    if (untilFailure == 0)
        return false;
    return --untilFailure == 0;
}

} // namespace

bool NextPersistedWriteFails() {
    return Locked([](Settings& s) { return CountDown(s.writesUntilFailure); });
}

bool NextFlushFails() {
    return Locked([](Settings& s) { return CountDown(s.flushesUntilFailure); });
}

} // namespace kernel
} // namespace qd
