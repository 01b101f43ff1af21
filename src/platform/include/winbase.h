// Kernel services: last error, memory, modules and resources, strings, time, the process
// and its environment, interlocked counts. Files, code pages and locales, the registry and
// the version have their own headers (winfile.h, winnls.h, winreg.h, winver.h), all pulled
// in by windows.h.
#pragma once

#include "windef.h"
#include "winerror.h"

#include <cstdarg>

// ---- access rights and security attributes -------------------------------------------------
typedef DWORD ACCESS_MASK;

// nLength is meant to carry sizeof(SECURITY_ATTRIBUTES). With a 4-byte DWORD and BOOL and an
// 8-byte pointer, lpSecurityDescriptor is aligned to offset 8 and the struct pads out to 24 bytes.
typedef struct _SECURITY_ATTRIBUTES {
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
} SECURITY_ATTRIBUTES, *PSECURITY_ATTRIBUTES, *LPSECURITY_ATTRIBUTES;

// The standard rights are bits 16 to 20. STANDARD_RIGHTS_REQUIRED is DELETE, READ_CONTROL,
// WRITE_DAC and WRITE_OWNER together (0x10000 + 0x20000 + 0x40000 + 0x80000 = 0xF0000), and
// STANDARD_RIGHTS_ALL adds SYNCHRONIZE to make 0x1F0000. STANDARD_RIGHTS_READ, _WRITE and _EXECUTE
// all reduce to READ_CONTROL.
#define DELETE 0x00010000L
#define READ_CONTROL 0x00020000L
#define WRITE_DAC 0x00040000L
#define WRITE_OWNER 0x00080000L
#define SYNCHRONIZE 0x00100000L
#define STANDARD_RIGHTS_REQUIRED 0x000F0000L
#define STANDARD_RIGHTS_READ READ_CONTROL
#define STANDARD_RIGHTS_WRITE READ_CONTROL
#define STANDARD_RIGHTS_EXECUTE READ_CONTROL
#define STANDARD_RIGHTS_ALL 0x001F0000L
#define MAXIMUM_ALLOWED 0x02000000L
// The generic rights take the top four bits, one each, so they combine with OR and never overlap
// the standard rights; GENERIC_READ | GENERIC_WRITE is 0xC0000000.
#define GENERIC_READ 0x80000000L
#define GENERIC_WRITE 0x40000000L
#define GENERIC_EXECUTE 0x20000000L
#define GENERIC_ALL 0x10000000L

extern "C" {

// ---- last error ----------------------------------------------------------------------------
DWORD WINAPI GetLastError(void);
void WINAPI SetLastError(DWORD code);

// ---- handles ------------------------------------------------------------------------------
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)

BOOL WINAPI CloseHandle(HANDLE object);

// ---- memory -------------------------------------------------------------------------------
#define LMEM_FIXED 0x0000
// The local and global flag sets use the same numbers, so LPTR equals GPTR (0x0040) and LHND
// equals GHND (0x0042). Only the ZEROINIT bit asks for clearing, since the FIXED flag is zero and
// adds nothing.
#define LMEM_MOVEABLE 0x0002
#define LMEM_ZEROINIT 0x0040
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)
#define LHND (LMEM_MOVEABLE | LMEM_ZEROINIT)
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define HEAP_NO_SERIALIZE 0x00000001
#define HEAP_GENERATE_EXCEPTIONS 0x00000004
#define HEAP_ZERO_MEMORY 0x00000008
#define HEAP_REALLOC_IN_PLACE_ONLY 0x00000010

// Argument order differs between these calls. LocalAlloc and GlobalAlloc take the flags before the
// size, their ReAlloc forms take the size before the flags, and HeapReAlloc takes the flags before
// the block and its new size.
HLOCAL WINAPI LocalAlloc(UINT flags, SIZE_T bytes);
HLOCAL WINAPI LocalReAlloc(HLOCAL mem, SIZE_T bytes, UINT flags);
HLOCAL WINAPI LocalFree(HLOCAL mem);
SIZE_T WINAPI LocalSize(HLOCAL mem);
LPVOID WINAPI LocalLock(HLOCAL mem);
BOOL WINAPI LocalUnlock(HLOCAL mem);
HGLOBAL WINAPI GlobalAlloc(UINT flags, SIZE_T bytes);
HGLOBAL WINAPI GlobalReAlloc(HGLOBAL mem, SIZE_T bytes, UINT flags);
HGLOBAL WINAPI GlobalFree(HGLOBAL mem);
SIZE_T WINAPI GlobalSize(HGLOBAL mem);
LPVOID WINAPI GlobalLock(HGLOBAL mem);
BOOL WINAPI GlobalUnlock(HGLOBAL mem);
HANDLE WINAPI GetProcessHeap(void);
HANDLE WINAPI HeapCreate(DWORD options, SIZE_T initial, SIZE_T maximum);
BOOL WINAPI HeapDestroy(HANDLE heap);
LPVOID WINAPI HeapAlloc(HANDLE heap, DWORD flags, SIZE_T bytes);
LPVOID WINAPI HeapReAlloc(HANDLE heap, DWORD flags, LPVOID mem, SIZE_T bytes);
BOOL WINAPI HeapFree(HANDLE heap, DWORD flags, LPVOID mem);
SIZE_T WINAPI HeapSize(HANDLE heap, DWORD flags, LPCVOID mem);

// These expand to memset, memcpy and memmove where they are used, so those C library functions
// must be declared at that point. FillMemory takes the count before the value and swaps them for
// memset. CopyMemory needs regions that do not overlap, while MoveMemory allows overlap.
#define ZeroMemory(p, n) memset((p), 0, (n))
#define FillMemory(p, n, v) memset((p), (v), (n))
#define CopyMemory(d, s, n) memcpy((d), (s), (n))
#define MoveMemory(d, s, n) memmove((d), (s), (n))
#define RtlZeroMemory ZeroMemory
#define RtlCopyMemory CopyMemory
#define RtlMoveMemory MoveMemory
#define RtlFillMemory FillMemory
// Zeroes memory through volatile stores, which the compiler may not drop: for secrets held
// in buffers that are about to go out of scope.
inline PVOID SecureZeroMemory(PVOID p, SIZE_T n) {
    volatile char* bytes = static_cast<volatile char*>(p);
    // Counts down from n: with n = 0 nothing is written, and with n = 3 the bytes at p, p+1 and
    // p+2 are cleared; the function then returns p itself, not the advanced cursor.
    while (n--)
        *bytes++ = 0;
    return p;
}

// ---- modules ------------------------------------------------------------------------------
#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

#define DONT_RESOLVE_DLL_REFERENCES 0x00000001
#define LOAD_LIBRARY_AS_DATAFILE 0x00000002
#define LOAD_WITH_ALTERED_SEARCH_PATH 0x00000008
#define LOAD_LIBRARY_AS_IMAGE_RESOURCE 0x00000020
#define LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR 0x00000100
#define LOAD_LIBRARY_SEARCH_SYSTEM32 0x00000800

// FARPROC is the generic function pointer type, so a cast to the real signature of an entry
// found by name needs no detour.
typedef void(WINAPI* FARPROC)(void);
typedef BOOL(WINAPI* PDLL_ENTRY)(HINSTANCE instance, DWORD reason, LPVOID reserved);

HMODULE WINAPI LoadLibraryW(LPCWSTR fileName);
HMODULE WINAPI LoadLibraryA(LPCSTR fileName);
HMODULE WINAPI LoadLibraryExW(LPCWSTR fileName, HANDLE file, DWORD flags);
HMODULE WINAPI LoadLibraryExA(LPCSTR fileName, HANDLE file, DWORD flags);
BOOL WINAPI FreeLibrary(HMODULE module);
// The entry name is only ever a narrow LPCSTR, with no W form. The FARPROC result is cast to the
// entry's real signature before the call.
FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR procName);
DWORD WINAPI GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);
DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size);
HMODULE WINAPI GetModuleHandleW(LPCWSTR moduleName);
HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName);
BOOL WINAPI DisableThreadLibraryCalls(HMODULE module);

// ---- resources ----------------------------------------------------------------------------
#define RT_CURSOR MAKEINTRESOURCEW(1)
// The standard resource types are small integers packed into pointers by MAKEINTRESOURCEW, so
// IS_INTRESOURCE holds for each of them. The numbering skips 13 and 15.
#define RT_BITMAP MAKEINTRESOURCEW(2)
#define RT_ICON MAKEINTRESOURCEW(3)
#define RT_MENU MAKEINTRESOURCEW(4)
#define RT_DIALOG MAKEINTRESOURCEW(5)
#define RT_STRING MAKEINTRESOURCEW(6)
#define RT_FONTDIR MAKEINTRESOURCEW(7)
#define RT_FONT MAKEINTRESOURCEW(8)
#define RT_ACCELERATOR MAKEINTRESOURCEW(9)
#define RT_RCDATA MAKEINTRESOURCEW(10)
#define RT_MESSAGETABLE MAKEINTRESOURCEW(11)
#define RT_GROUP_CURSOR MAKEINTRESOURCEW(12)
#define RT_GROUP_ICON MAKEINTRESOURCEW(14)
#define RT_VERSION MAKEINTRESOURCEW(16)

// FindResourceW takes the name before the type, while FindResourceExW takes the type before the
// name and then a language. Switching between the two calls means reordering the arguments.
HRSRC WINAPI FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
HRSRC WINAPI FindResourceExW(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language);
HRSRC WINAPI FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
// The handle types chain these calls. FindResource yields an HRSRC and LoadResource turns it into
// an HGLOBAL. LockResource takes that HGLOBAL, and SizeofResource takes the module and the HRSRC
// again.
HGLOBAL WINAPI LoadResource(HMODULE module, HRSRC resource);
LPVOID WINAPI LockResource(HGLOBAL data);
DWORD WINAPI SizeofResource(HMODULE module, HRSRC resource);
BOOL WINAPI FreeResource(HGLOBAL data);
int WINAPI LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax);
int WINAPI LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int bufferMax);

// ---- strings ------------------------------------------------------------------------------
int WINAPI lstrlenW(LPCWSTR text);
int WINAPI lstrlenA(LPCSTR text);
LPWSTR WINAPI lstrcpyW(LPWSTR dst, LPCWSTR src);
LPSTR WINAPI lstrcpyA(LPSTR dst, LPCSTR src);
LPWSTR WINAPI lstrcpynW(LPWSTR dst, LPCWSTR src, int max);
LPSTR WINAPI lstrcpynA(LPSTR dst, LPCSTR src, int max);
LPWSTR WINAPI lstrcatW(LPWSTR dst, LPCWSTR src);
LPSTR WINAPI lstrcatA(LPSTR dst, LPCSTR src);
int WINAPI lstrcmpW(LPCWSTR a, LPCWSTR b);
int WINAPI lstrcmpA(LPCSTR a, LPCSTR b);
int WINAPI lstrcmpiW(LPCWSTR a, LPCWSTR b);
int WINAPI lstrcmpiA(LPCSTR a, LPCSTR b);
LPWSTR WINAPI CharUpperW(LPWSTR textOrChar);
LPSTR WINAPI CharUpperA(LPSTR textOrChar);
LPWSTR WINAPI CharLowerW(LPWSTR textOrChar);
LPSTR WINAPI CharLowerA(LPSTR textOrChar);
DWORD WINAPI CharUpperBuffW(LPWSTR text, DWORD length);
DWORD WINAPI CharLowerBuffW(LPWSTR text, DWORD length);
LPWSTR WINAPI CharNextW(LPCWSTR text);
LPSTR WINAPI CharNextA(LPCSTR text);
LPSTR WINAPI CharNextExA(WORD codePage, LPCSTR text, DWORD flags);
LPWSTR WINAPI CharPrevW(LPCWSTR start, LPCWSTR current);
LPSTR WINAPI CharPrevA(LPCSTR start, LPCSTR current);
LPSTR WINAPI CharPrevExA(WORD codePage, LPCSTR start, LPCSTR current, DWORD flags);

// Formatted output into a buffer of 1024 characters: longer output is cut to 1023 and the
// terminating zero.
int wsprintfW(LPWSTR buffer, LPCWSTR format, ...);
// These carry no WINAPI, but windef.h defines WINAPI as nothing, so all four share one convention.
// The v forms take a va_list that the caller has already started.
int wsprintfA(LPSTR buffer, LPCSTR format, ...);
int WINAPI wvsprintfW(LPWSTR buffer, LPCWSTR format, va_list args);
int WINAPI wvsprintfA(LPSTR buffer, LPCSTR format, va_list args);

int WINAPI MulDiv(int number, int numerator, int denominator);

// ---- time ---------------------------------------------------------------------------------
DWORD WINAPI GetTickCount(void);
// A DWORD tick count wraps after 2^32 ticks, which is about 49.7 days at one tick per millisecond;
// the ULONGLONG form has 64 bits of room.
ULONGLONG WINAPI GetTickCount64(void);
void WINAPI GetLocalTime(LPSYSTEMTIME time);
void WINAPI GetSystemTime(LPSYSTEMTIME time);
// FILETIME splits a 64-bit count into two DWORDs; the whole value is ((ULONGLONG)dwHighDateTime <<
// 32) | dwLowDateTime.
void WINAPI GetSystemTimeAsFileTime(LPFILETIME time);
BOOL WINAPI FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime);
BOOL WINAPI SystemTimeToFileTime(const SYSTEMTIME* systemTime, LPFILETIME fileTime);
BOOL WINAPI FileTimeToLocalFileTime(const FILETIME* fileTime, LPFILETIME localFileTime);
// Elapsed time is the difference of two counter reads divided by the frequency; for example,
// 3,000,000 counts at a frequency of 10,000,000 is 0.3 seconds.
BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* frequency);
void WINAPI Sleep(DWORD milliseconds);

// ---- the process and its environment -------------------------------------------------------
#define MAX_COMPUTERNAME_LENGTH 15
// These are lengths without the terminator. A computer name buffer therefore needs
// MAX_COMPUTERNAME_LENGTH + 1 = 16 elements, and a user name buffer needs UNLEN + 1 = 257.
#define UNLEN 256

HANDLE WINAPI GetCurrentProcess(void);
HANDLE WINAPI GetCurrentThread(void);
DWORD WINAPI GetCurrentProcessId(void);
DWORD WINAPI GetCurrentThreadId(void);
BOOL WINAPI GetUserNameW(LPWSTR buffer, LPDWORD size);
BOOL WINAPI GetUserNameA(LPSTR buffer, LPDWORD size);
BOOL WINAPI GetComputerNameW(LPWSTR buffer, LPDWORD size);
BOOL WINAPI GetComputerNameA(LPSTR buffer, LPDWORD size);
DWORD WINAPI GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD size);
BOOL WINAPI SetEnvironmentVariableW(LPCWSTR name, LPCWSTR value);
DWORD WINAPI ExpandEnvironmentStringsW(LPCWSTR source, LPWSTR destination, DWORD size);

} // extern "C"

// ---- interlocked counts --------------------------------------------------------------------
inline LONG InterlockedIncrement(volatile LONG* value) {
    // __atomic_add_fetch returns the value after the add, so a counter at 5 becomes 6 and 6 is
    // returned. Every operation here uses sequentially consistent ordering, which acts as a full
    // barrier.
    return __atomic_add_fetch(value, 1, __ATOMIC_SEQ_CST);
}
inline LONG InterlockedDecrement(volatile LONG* value) {
    // This also returns the new value, so a result of 0 tells the caller that its own decrement
    // was the one that reached zero.
    return __atomic_sub_fetch(value, 1, __ATOMIC_SEQ_CST);
}
inline LONG InterlockedExchange(volatile LONG* target, LONG value) {
    return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}
// Note the argument order: exchange comes before comparand. The builtin stores exchange only if
// target equals comparand; otherwise it copies target's current value into comparand, so returning
// comparand yields the prior value either way. For example, target 7, comparand 7, exchange 9
// leaves 9 and returns 7, while target 8, comparand 7 leaves 8 and returns 8. Success is when the
// result equals the comparand passed in.
inline LONG InterlockedCompareExchange(volatile LONG* target, LONG exchange, LONG comparand) {
    __atomic_compare_exchange_n(target, &comparand, exchange, false, __ATOMIC_SEQ_CST,
                                __ATOMIC_SEQ_CST);
    return comparand;
}
inline LONG InterlockedExchangeAdd(volatile LONG* target, LONG value) {
    // __atomic_fetch_add returns the value before the add, unlike InterlockedIncrement: a target
    // of 5 plus 3 becomes 8, and 5 is returned.
    return __atomic_fetch_add(target, value, __ATOMIC_SEQ_CST);
}
