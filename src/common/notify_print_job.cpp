/*
 * Hands a notify library a fresh driver job identifier and the printer name, and returns that
 * identifier to the caller. NotifyLibraryPath looks for the library next to the given module, or
 * else under the system folder's spool driver directory for the given version. NotifyPrintJob then
 * loads the library, calls its one entry point and unloads it.
 */
#include "notify_print_job.h"

#include "code_page_text.h"
#include "driver_job_id.h"

#include <windows.h>

namespace {

constexpr WCHAR kNotifyLibrary[] = u"QDNOTIFY.DLL";
constexpr WCHAR kFallbackSystemFolder[] = u"C:\\WINDOWS\\SYSTEM";
constexpr size_t kPrinterNameBytes = 220;

// The library's one entry: the 27-byte identifier block and the printer name; 0 on success.
using BdcSetNotifyPrintProc = LONG(WINAPI*)(char* jobId, char* printerName);

// Appends a text to a path of MAX_PATH characters; false when it does not fit.
bool AppendToPath(WCHAR* path, const WCHAR* text) {
    size_t used = lstrlenW(path);
    size_t added = lstrlenW(text);
    if (used + added >= MAX_PATH)
        return false;
    std::memcpy(path + used, text, (added + 1) * sizeof(WCHAR));
    return true;
}

bool NotifyLibraryPath(HMODULE module, DWORD driverVersion, WCHAR path[MAX_PATH]) {
    path[0] = 0;
    DWORD length = module ? GetModuleFileNameW(module, path, MAX_PATH) : 0;
    WCHAR* folderEnd = nullptr;
    // GetModuleFileNameW returns MAX_PATH when it truncates, which skips the loop and falls back
    // to the system folder. Otherwise folderEnd marks the spot after the last backslash:
    // C:\a\drv.dll becomes C:\a\QDNOTIFY.DLL.
    for (DWORD i = 0; length < MAX_PATH && i < length; ++i)
        if (path[i] == u'\\')
            folderEnd = path + i + 1;
    if (folderEnd) {
        *folderEnd = 0;
        return AppendToPath(path, kNotifyLibrary);
    }
    // A failed call or a system path too long for the buffer both fall back to the fixed folder.
    UINT systemLength = GetSystemDirectoryW(path, MAX_PATH);
    if (systemLength == 0 || systemLength >= MAX_PATH)
        lstrcpyW(path, kFallbackSystemFolder);
    WCHAR tail[MAX_PATH];
    wsprintfW(tail, u"\\spool\\drivers\\w32x86\\%d\\%s", static_cast<int>(driverVersion),
              kNotifyLibrary);
    return AppendToPath(path, tail);
}

} // namespace

BOOL NotifyPrintJob(HMODULE module, LPCWSTR printerName, DriverJobId* jobId, DWORD driverVersion) {
    // Clearing first means every FALSE return leaves an empty identifier.
    if (jobId)
        std::memset(jobId, 0, sizeof *jobId);
    WCHAR path[MAX_PATH];
    if (!printerName || !NotifyLibraryPath(module, driverVersion, path))
        return FALSE;
    HMODULE library = LoadLibraryW(path);
    if (!library)
        return FALSE;
    auto notify =
        reinterpret_cast<BdcSetNotifyPrintProc>(GetProcAddress(library, "BdcSetNotifyPrint"));
    // A library without the entry point still returns TRUE, with the identifier left empty.
    if (!notify) {
        FreeLibrary(library);
        return TRUE;
    }
    // The name gets 220 bytes of room; the array has one more byte and starts zeroed.
    char name[kPrinterNameBytes + 1] = {};
    WideToCodePage(printerName, lstrlenW(printerName), CP_ACP, name, kPrinterNameBytes);
    DriverJobId block{};
    MakeDriverJobId(block.Text, sizeof block);
    LONG result = notify(block.Text, name);
    block.Text[kDriverJobIdLength] = 0; // the 27th byte ends the text, whatever the library left
    if (jobId)
        *jobId = block;
    FreeLibrary(library);
    // The library reports success as 0.
    return result == 0;
}
