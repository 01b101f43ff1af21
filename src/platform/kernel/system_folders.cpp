// The machine's folders: Windows, system and temporary folder, temporary file names and the
// current folder, with the size protocol of these calls (the length without the zero when
// the text fits, else the size needed with it).
#include "file_paths.h"

#include <qd/platform.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>

using namespace qd::kernel;

namespace {

// A null buffer, or one too small for the text and its zero, gets the size needed with the zero;
// otherwise the text and zero are copied and the length without it returned, e.g. a 10-character
// path into size 10 returns 11, into size 11 returns 10.
template <typename Char>
UINT DeliverPath(const std::basic_string<Char>& path, Char* buffer, UINT size) {
    if (!buffer || size <= path.size())
        return static_cast<UINT>(path.size()) + 1;
    std::memcpy(buffer, path.c_str(), (path.size() + 1) * sizeof(Char));
    return static_cast<UINT>(path.size());
}

UINT MachineFolder(const char16_t* folder, LPWSTR buffer, UINT size) {
    EnsureMachineFolders();
    return DeliverPath(std::u16string(folder), buffer, size);
}

UINT MachineFolderA(const char16_t* folder, LPSTR buffer, UINT size) {
    EnsureMachineFolders();
    // The folder is converted with qd::ToAnsi first, so sizes count ANSI bytes rather than UTF-16
    // units.
    return DeliverPath(qd::ToAnsi(folder), buffer, size);
}

} // namespace

extern "C" {

UINT WINAPI GetSystemDirectoryW(LPWSTR buffer, UINT size) {
    return MachineFolder(kSystemFolder, buffer, size);
}
UINT WINAPI GetSystemDirectoryA(LPSTR buffer, UINT size) {
    return MachineFolderA(kSystemFolder, buffer, size);
}
UINT WINAPI GetWindowsDirectoryW(LPWSTR buffer, UINT size) {
    return MachineFolder(kWindowsFolder, buffer, size);
}
UINT WINAPI GetWindowsDirectoryA(LPSTR buffer, UINT size) {
    return MachineFolderA(kWindowsFolder, buffer, size);
}

DWORD WINAPI GetTempPathW(DWORD bufferLength, LPWSTR buffer) {
    EnsureMachineFolders();
    WCHAR variable[MAX_PATH];
    // TMP is used only when set and shorter than MAX_PATH; a larger result is the size the
    // variable would need, so the fixed temporary folder is used instead.
    DWORD length = GetEnvironmentVariableW(u"TMP", variable, MAX_PATH);
    std::u16string path = length > 0 && length < MAX_PATH ? variable : kTempFolder;
    // The delivered path always ends with a backslash.
    if (path.back() != u'\\')
        path += u'\\';
    return DeliverPath(path, buffer, bufferLength);
}

UINT WINAPI GetTempFileNameW(LPCWSTR pathName, LPCWSTR prefix, UINT unique, LPWSTR tempFileName) {
    if (!pathName || !tempFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::u16string folder = pathName;
    // A backslash is added unless the folder already ends with either kind of slash.
    if (folder.empty() || (folder.back() != u'\\' && folder.back() != u'/'))
        folder += u'\\';
    DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        SetLastError(ERROR_DIRECTORY);
        return 0;
    }
    // At most the first three characters of the prefix go into the name.
    std::u16string start = prefix ? std::u16string(prefix).substr(0, 3) : u"";
    auto nameFor = [&](UINT number) {
        char hex[8];
        // Only the low 16 bits name the file, in hex without padding, e.g. number 0x12345 with
        // prefix "tmp" gives "tmp2345.TMP" in the folder.
        std::snprintf(hex, sizeof hex, "%X", number & 0xFFFF);
        return folder + start + qd::ToUtf16(hex) + u".TMP";
    };
    auto deliver = [&](const std::u16string& name, UINT number) -> UINT {
        // A name of MAX_PATH characters or more fails with ERROR_BUFFER_OVERFLOW and nothing is
        // written.
        if (name.size() >= MAX_PATH) {
            SetLastError(ERROR_BUFFER_OVERFLOW);
            return 0;
        }
        std::memcpy(tempFileName, name.c_str(), (name.size() + 1) * sizeof(WCHAR));
        return number;
    };
    if (unique)
        return deliver(nameFor(unique), unique); // a given number: no file is made
    // Else the first free number from the tick count on names a new, empty file.
    UINT number = GetTickCount() & 0xFFFF;
    // Up to 0x10000 numbers are tried, wrapping from 0xFFFF to 0; 0 is skipped since a return of 0
    // means failure.
    for (int attempt = 0; attempt < 0x10000; ++attempt, number = (number + 1) & 0xFFFF) {
        if (number == 0)
            continue;
        std::u16string name = nameFor(number);
        // An over-long name goes straight to deliver, which fails, rather than trying to create
        // the file.
        if (name.size() >= MAX_PATH)
            return deliver(name, number);
        // CREATE_NEW fails when the file exists, so a successful open both claims the number and
        // leaves an empty file.
        HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
            return deliver(name, number);
        }
        // Any error but an existing file ends the search, leaving that error as the last error.
        if (GetLastError() != ERROR_FILE_EXISTS)
            return 0;
    }
    SetLastError(ERROR_FILE_EXISTS);
    return 0;
}

DWORD WINAPI GetCurrentDirectoryW(DWORD bufferLength, LPWSTR buffer) {
    char cwd[4096];
    // getcwd fails, among other causes, when the host path does not fit 4096 bytes; every failure
    // is reported as ERROR_FILENAME_EXCED_RANGE.
    if (!getcwd(cwd, sizeof cwd)) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return 0;
    }
    // The host path is turned into a Windows path before the size protocol applies.
    return DeliverPath(qd::WindowsPathFromHost(cwd), buffer, bufferLength);
}

} // extern "C"
