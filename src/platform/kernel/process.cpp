// The process, its identity and its environment: ids, the logged-on user and the computer
// name of the machine settings, and the Windows environment variables the platform defines
// (SystemRoot, TEMP, USERNAME, ...) with the ones the process set itself.
#include "machine.h"

#include <qd/platform.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <mutex>

using namespace qd::kernel;

namespace {

// Names are ordered by their folded characters, so "Path" and "PATH" are one map key.
struct NoCaseLess {
    bool operator()(const std::u16string& a, const std::u16string& b) const {
        return std::lexicographical_compare(
            a.begin(), a.end(), b.begin(), b.end(),
            [](char16_t x, char16_t y) { return qd::FoldCase(x) < qd::FoldCase(y); });
    }
};

// Variables the process set (an empty optional: removed), dropped with the process.
std::mutex environmentLock;
// The map is created on first use and registers a reset hook that clears it under environmentLock.
// An empty optional records a removal.
std::map<std::u16string, std::optional<std::u16string>, NoCaseLess>& SetByProcess() {
    static auto* variables = [] {
        auto* map = new std::map<std::u16string, std::optional<std::u16string>, NoCaseLess>;
        qd::OnProcessReset([map] {
            std::lock_guard guard(environmentLock);
            map->clear();
        });
        return map;
    }();
    return *variables;
}

// The fixed table is searched first. USERNAME and COMPUTERNAME are then computed at each call from
// the current user and the machine settings. Any other name gives nullopt.
std::optional<std::u16string> MachineVariable(const std::u16string& name) {
    struct Fixed {
        const char16_t* name;
        const char16_t* value;
    };
    static const Fixed kFixed[] = {
        {u"SystemRoot", u"C:\\WINDOWS"},
        {u"windir", u"C:\\WINDOWS"},
        {u"SystemDrive", u"C:"},
        {u"TEMP", u"C:\\WINDOWS\\Temp"},
        {u"TMP", u"C:\\WINDOWS\\Temp"},
        {u"OS", u"Windows_NT"},
        {u"ComSpec", u"C:\\WINDOWS\\System32\\cmd.exe"},
    };
    for (auto& fixed : kFixed)
        if (qd::EqualNoCase(name, fixed.name))
            return std::u16string(fixed.value);
    if (qd::EqualNoCase(name, u"USERNAME"))
        return qd::CurrentUser();
    if (qd::EqualNoCase(name, u"COMPUTERNAME"))
        return ComputerName();
    return std::nullopt;
}

// Variables set by the process win. A removed one returns its empty optional here, so it hides the
// machine variable of the same name. The lock is released before MachineVariable runs.
std::optional<std::u16string> Variable(const std::u16string& name) {
    {
        std::lock_guard guard(environmentLock);
        auto& set = SetByProcess();
        if (auto it = set.find(name); it != set.end())
            return it->second;
    }
    return MachineVariable(name);
}

// Copies a name into a buffer under the size protocol of GetUserName (size with the
// terminating zero, in and out) or GetComputerName (size without it on success).
template <typename Char>
BOOL DeliverName(const std::basic_string<Char>& name, Char* buffer, LPDWORD size,
                 bool countTerminator, DWORD tooSmall) {
    if (!size) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // needed counts the terminating zero; for the name "alice" it is 6.
    DWORD needed = static_cast<DWORD>(name.size()) + 1;
    // A null buffer or a short one reports the needed size, and the caller's error code is set.
    // For a buffer too small by design, the caller retries with *size.
    if (!buffer || *size < needed) {
        *size = needed;
        SetLastError(tooSmall);
        return FALSE;
    }
    // On success, GetUserName gets back 6 for "alice" and GetComputerName gets 5.
    std::memcpy(buffer, name.c_str(), needed * sizeof(Char));
    *size = countTerminator ? needed : needed - 1;
    return TRUE;
}

} // namespace

extern "C" {

// These are fixed pseudo-handle values for the current process and thread, not entries of a handle
// table.
HANDLE WINAPI GetCurrentProcess(void) {
    return reinterpret_cast<HANDLE>(-1);
}
HANDLE WINAPI GetCurrentThread(void) {
    return reinterpret_cast<HANDLE>(-2);
}
DWORD WINAPI GetCurrentProcessId(void) {
    return static_cast<DWORD>(getpid());
}
DWORD WINAPI GetCurrentThreadId(void) {
    // The thread id is the Linux kernel thread id from gettid, and the process id comes from
    // getpid.
    return static_cast<DWORD>(syscall(SYS_gettid));
}

BOOL WINAPI GetUserNameW(LPWSTR buffer, LPDWORD size) {
    return DeliverName(qd::CurrentUser(), buffer, size, true, ERROR_INSUFFICIENT_BUFFER);
}

// The name is converted before its size is measured, so sizes count ANSI bytes. A double-byte
// character counts 2.
BOOL WINAPI GetUserNameA(LPSTR buffer, LPDWORD size) {
    return DeliverName(qd::ToAnsi(qd::CurrentUser()), buffer, size, true,
                       ERROR_INSUFFICIENT_BUFFER);
}

BOOL WINAPI GetComputerNameW(LPWSTR buffer, LPDWORD size) {
    return DeliverName(ComputerName(), buffer, size, false, ERROR_BUFFER_OVERFLOW);
}

BOOL WINAPI GetComputerNameA(LPSTR buffer, LPDWORD size) {
    return DeliverName(qd::ToAnsi(ComputerName()), buffer, size, false, ERROR_BUFFER_OVERFLOW);
}

DWORD WINAPI GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD size) {
    if (!name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::optional<std::u16string> value = Variable(name);
    if (!value) {
        SetLastError(ERROR_ENVVAR_NOT_FOUND);
        return 0;
    }
    // A short buffer gets the size with the zero and no error code; success returns the length
    // without it. For the value "C:", a size of 2 returns 3, and a size of 3 copies it and returns
    // 2.
    if (!buffer || size <= value->size())
        return static_cast<DWORD>(value->size()) + 1;
    std::memcpy(buffer, value->c_str(), (value->size() + 1) * sizeof(WCHAR));
    return static_cast<DWORD>(value->size());
}

BOOL WINAPI SetEnvironmentVariableW(LPCWSTR name, LPCWSTR value) {
    // A name that is null, empty or contains '=' is refused.
    if (!name || !*name || std::u16string_view(name).find(u'=') != std::u16string_view::npos) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard guard(environmentLock);
    // A null value stores an empty optional, which records a removal that also hides the machine
    // variable.
    SetByProcess()[name] = value ? std::optional<std::u16string>(value) : std::nullopt;
    return TRUE;
}

DWORD WINAPI ExpandEnvironmentStringsW(LPCWSTR source, LPWSTR destination, DWORD size) {
    if (!source) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::u16string_view in(source);
    std::u16string out;
    size_t i = 0;
    while (i < in.size()) {
        // A '%' opens a candidate name up to the next '%'. With "%TEMP%\x", the name TEMP is
        // replaced and scanning resumes after the closing '%'.
        size_t close = in[i] == u'%' ? in.find(u'%', i + 1) : std::u16string_view::npos;
        std::optional<std::u16string> value;
        // Two '%' together or an unknown name leaves the first '%' as text. Scanning goes on at
        // the next character, so the second '%' may open a new name.
        if (close != std::u16string_view::npos && close > i + 1)
            value = Variable(std::u16string(in.substr(i + 1, close - i - 1)));
        if (value) {
            out += *value;
            i = close + 1;
        } else {
            out += in[i++];
        }
    }
    // The size with the zero is returned whether or not it was copied, so the caller compares it
    // with the size it passed.
    DWORD needed = static_cast<DWORD>(out.size()) + 1;
    if (destination && size >= needed)
        std::memcpy(destination, out.c_str(), needed * sizeof(WCHAR));
    return needed;
}

} // extern "C"
