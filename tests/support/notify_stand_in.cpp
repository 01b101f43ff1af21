/*
 * Drives the notification library in a test: copies the built library into a Windows folder, sets
 * how it answers through values under its settings key in HKEY_LOCAL_MACHINE, and parses the log
 * of calls it wrote under C:\WINDOWS.
 */
#include "notify_stand_in.h"

#include "temp_root.h"

#include <qdnotify_settings.h>
#include <qd/platform.h>

#include <sstream>

namespace qdtest {
namespace {

void SetSetting(const WCHAR* name, DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    // ASSERT_EQ returns from this void helper on failure, so a key that cannot be created gets
    // nothing written and nothing to close.
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kQdNotifySettingsKey, 0, nullptr, 0, KEY_WRITE,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

} // namespace

void InstallNotifyLibrary(const std::u16string& windowsFolder) {
    CopyHostFile(DriverDir() + "/QDNOTIFY.DLL",
                 qd::HostPathFromWindows(windowsFolder + u"\\QDNOTIFY.DLL"));
}

void SetNotifyRewrite(const std::u16string& jobId) {
    // The size counts the terminating null in WCHAR units: a 26-character identifier is stored as
    // 27 WCHARs.
    SetSetting(kQdNotifyRewriteValue, REG_SZ, jobId.c_str(),
               static_cast<DWORD>((jobId.size() + 1) * sizeof(WCHAR)));
}

void SetNotifyResult(DWORD result) {
    SetSetting(kQdNotifyResultValue, REG_DWORD, &result, sizeof result);
}

std::vector<NotifyCall> NotifyCalls() {
    std::string log =
        ReadHostFile(qd::HostPathFromWindows(std::u16string(u"C:\\WINDOWS\\") + kQdNotifyLogName));
    std::vector<NotifyCall> calls;
    std::istringstream lines(log);
    std::string line;
    // Each line splits at its first two tabs into printer name, received and returned identifier,
    // so later tabs stay in the returned part; a trailing carriage return is dropped and lines
    // with fewer than two tabs are skipped.
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        size_t first = line.find('\t');
        size_t second = line.find('\t', first + 1);
        if (first == std::string::npos || second == std::string::npos)
            continue;
        calls.push_back({line.substr(0, first), line.substr(first + 1, second - first - 1),
                         line.substr(second + 1)});
    }
    return calls;
}

} // namespace qdtest
