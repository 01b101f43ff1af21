// QDNOTIFY.DLL, a stand-in for the product's job notification library: BdcSetNotifyPrint
// logs each job it is told of and answers with the identifier and result its settings give.
#include "qdnotify_settings.h"

#include <windows.h>

namespace {

// The caller's identifier buffer is taken as this many bytes, the last of them kept as the
// terminator, so 26 characters at most.
constexpr size_t kJobIdBytes = 27;

// Returns null when the key is missing or cannot be opened; the later steps treat null as "no
// settings".
HKEY OpenSettings() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kQdNotifySettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

// Anything other than a readable REG_DWORD gives 0.
LONG ConfiguredResult(HKEY settings) {
    DWORD result = 0;
    DWORD size = sizeof result;
    DWORD type = 0;
    if (!settings ||
        RegQueryValueExW(settings, kQdNotifyResultValue, nullptr, &type,
                         reinterpret_cast<BYTE*>(&result), &size) != ERROR_SUCCESS ||
        type != REG_DWORD)
        return 0;
    return static_cast<LONG>(result);
}

void RewriteJobId(HKEY settings, char* jobId) {
    WCHAR text[64] = {};
    // The size leaves one character spare, so the text always ends in a zero. Only a REG_SZ
    // replaces the identifier: the buffer is cleared, then filled with the low byte of each
    // character, up to 26 of them.
    DWORD size = sizeof text - sizeof(WCHAR);
    DWORD type = 0;
    if (!settings ||
        RegQueryValueExW(settings, kQdNotifyRewriteValue, nullptr, &type,
                         reinterpret_cast<BYTE*>(text), &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return;
    std::memset(jobId, 0, kJobIdBytes);
    for (size_t i = 0; i + 1 < kJobIdBytes && text[i]; ++i)
        jobId[i] = static_cast<char>(text[i]);
}

// Nothing is logged when the Windows folder is not found or the path with its separator would not
// fit in MAX_PATH. The file is opened or created, each write goes to its end, and failed writes
// are ignored.
void AppendToLog(const char* printerName, const char* received, const char* returned) {
    WCHAR path[MAX_PATH];
    UINT length = GetWindowsDirectoryW(path, MAX_PATH);
    if (length == 0 || length + 1 + lstrlenW(kQdNotifyLogName) >= MAX_PATH)
        return;
    lstrcatW(path, u"\\");
    lstrcatW(path, kQdNotifyLogName);
    HANDLE log = CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log == INVALID_HANDLE_VALUE)
        return;
    SetFilePointer(log, 0, nullptr, FILE_END);
    const char* parts[] = {printerName, "\t", received, "\t", returned, "\r\n"};
    for (const char* part : parts) {
        DWORD written = 0;
        WriteFile(log, part, lstrlenA(part), &written, nullptr);
    }
    CloseHandle(log);
}

} // namespace

QD_EXPORT LONG WINAPI BdcSetNotifyPrint(char* jobId, char* printerName) {
    if (!jobId || !printerName)
        return ERROR_INVALID_PARAMETER;
    // Copies of the identifier from before and after the rewrite, each cut to 26 characters, are
    // what the log records.
    char received[kJobIdBytes];
    std::memcpy(received, jobId, kJobIdBytes);
    received[kJobIdBytes - 1] = 0;
    HKEY settings = OpenSettings();
    RewriteJobId(settings, jobId);
    // The result is read from the same open key after the rewrite, and the key is closed before
    // the log is written.
    LONG result = ConfiguredResult(settings);
    if (settings)
        RegCloseKey(settings);
    char returned[kJobIdBytes];
    std::memcpy(returned, jobId, kJobIdBytes);
    returned[kJobIdBytes - 1] = 0;
    AppendToLog(printerName, received, returned);
    return result;
}

QD_EXPORT BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) {
    return TRUE;
}
