// Files and folders through Windows paths: opening, reading and writing files, copying,
// moving and deleting them, folders and their listing, and the machine's system folders.
#pragma once

#include "winbase.h"

// Declares the platform's file interface as C-linkage functions, together with the flag values and
// records they take. A handle from CreateFileW or CreateFileA is the handle that the read, write,
// pointer, size, flush and lock calls act on, and each of those calls can also take an OVERLAPPED
// record. Listing a folder runs in order: FindFirstFileW returns a search handle and fills the
// first WIN32_FIND_DATAW, FindNextFileW refills that record for each later entry, and FindClose
// ends the search. A size assert fixes WIN32_FIND_DATAW to one binary layout.
#define INVALID_FILE_SIZE ((DWORD)0xFFFFFFFF)
// This value and INVALID_FILE_ATTRIBUTES are all 32 bits set, the same value as INVALID_FILE_SIZE,
// so (DWORD)-1 equals 0xFFFFFFFF. A result whose low 32 bits really are all ones therefore looks
// the same as the failure value.
#define INVALID_SET_FILE_POINTER ((DWORD)-1)
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)

#define FILE_READ_DATA 0x0001
#define FILE_WRITE_DATA 0x0002
#define FILE_APPEND_DATA 0x0004
#define FILE_READ_EA 0x0008
#define FILE_WRITE_EA 0x0010
#define FILE_EXECUTE 0x0020
#define FILE_READ_ATTRIBUTES 0x0080
#define FILE_WRITE_ATTRIBUTES 0x0100
// 0x1FF sets bits 0 through 8, so FILE_ALL_ACCESS holds every specific right defined above, from
// FILE_READ_DATA at 0x0001 to FILE_WRITE_ATTRIBUTES at 0x0100, along with the standard and
// synchronize rights.
#define FILE_ALL_ACCESS (STANDARD_RIGHTS_REQUIRED | SYNCHRONIZE | 0x1FF)

// Share bits combine with |, so FILE_SHARE_READ | FILE_SHARE_WRITE is 3.
#define FILE_SHARE_READ 0x00000001
#define FILE_SHARE_WRITE 0x00000002
#define FILE_SHARE_DELETE 0x00000004

// Creation dispositions are plain numbers from 1 to 5, not bits, so creationDisposition takes
// exactly one of them and they are never OR'ed together.
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5

#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_SYSTEM 0x00000004
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define FILE_ATTRIBUTE_TEMPORARY 0x00000100

// FILE_FLAG_ values sit in the top byte, from 0x02000000 to 0x80000000, and the attributes above
// stay at 0x100 or below. Both kinds can therefore share the one flagsAndAttributes argument of
// CreateFileW without overlapping.
#define FILE_FLAG_WRITE_THROUGH 0x80000000
#define FILE_FLAG_OVERLAPPED 0x40000000
#define FILE_FLAG_NO_BUFFERING 0x20000000
#define FILE_FLAG_RANDOM_ACCESS 0x10000000
#define FILE_FLAG_SEQUENTIAL_SCAN 0x08000000
#define FILE_FLAG_DELETE_ON_CLOSE 0x04000000
#define FILE_FLAG_BACKUP_SEMANTICS 0x02000000

// Values for moveMethod in SetFilePointer and SetFilePointerEx. The distance counts from the start
// of the file, from the current position or from the end.
#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2

// Bits for the flags of MoveFileExW, combined with |.
#define MOVEFILE_REPLACE_EXISTING 0x00000001
#define MOVEFILE_COPY_ALLOWED 0x00000002
#define MOVEFILE_DELAY_UNTIL_REBOOT 0x00000004
#define MOVEFILE_WRITE_THROUGH 0x00000008

// The anonymous union puts one 64-bit offset, split into Offset (low 32 bits) and OffsetHigh, in
// the same bytes as Pointer. For example, offset 0x100000000 is OffsetHigh 1 and Offset 0.
typedef struct _OVERLAPPED {
    ULONG_PTR Internal;
    ULONG_PTR InternalHigh;
    union {
        struct {
            DWORD Offset;
            DWORD OffsetHigh;
        };
        PVOID Pointer;
    };
    HANDLE hEvent;
} OVERLAPPED, *LPOVERLAPPED;

// Bits for the flags of LockFileEx, combined with |.
#define LOCKFILE_FAIL_IMMEDIATELY 0x00000001
#define LOCKFILE_EXCLUSIVE_LOCK 0x00000002

typedef struct _WIN32_FIND_DATAW {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    // The size is split high-first here, unlike OVERLAPPED, where the low half comes first. The
    // full size is nFileSizeHigh * 2^32 + nFileSizeLow.
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    WCHAR cFileName[MAX_PATH];
    WCHAR cAlternateFileName[14];
} WIN32_FIND_DATAW, *PWIN32_FIND_DATAW, *LPWIN32_FIND_DATAW;
typedef WIN32_FIND_DATAW WIN32_FIND_DATA;

// The fixed fields take 44 bytes: one DWORD, three 8-byte FILETIMEs and four DWORDs.
// cAlternateFileName takes 28 bytes. That leaves 520 bytes, so the assert holds only when
// cFileName has 260 WCHARs.
static_assert(sizeof(WIN32_FIND_DATAW) == 592);

extern "C" {

HANDLE WINAPI CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode,
                          LPSECURITY_ATTRIBUTES security, DWORD creationDisposition,
                          DWORD flagsAndAttributes, HANDLE templateFile);
HANDLE WINAPI CreateFileA(LPCSTR fileName, DWORD desiredAccess, DWORD shareMode,
                          LPSECURITY_ATTRIBUTES security, DWORD creationDisposition,
                          DWORD flagsAndAttributes, HANDLE templateFile);
BOOL WINAPI ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read,
                     LPOVERLAPPED overlapped);
BOOL WINAPI WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written,
                      LPOVERLAPPED overlapped);
// SetFilePointer takes a signed 32-bit distance and an optional high half through distanceHigh.
// SetFilePointerEx takes one LARGE_INTEGER and can report the new position through newPosition.
DWORD WINAPI SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD moveMethod);
BOOL WINAPI SetFilePointerEx(HANDLE file, LARGE_INTEGER distance, PLARGE_INTEGER newPosition,
                             DWORD moveMethod);
// The return value carries the low 32 bits of the size, and sizeHigh receives the high 32 bits.
// GetFileSizeEx returns the whole size in one LARGE_INTEGER.
DWORD WINAPI GetFileSize(HANDLE file, LPDWORD sizeHigh);
BOOL WINAPI GetFileSizeEx(HANDLE file, PLARGE_INTEGER size);
BOOL WINAPI SetEndOfFile(HANDLE file);
BOOL WINAPI FlushFileBuffers(HANDLE file);
// Byte-range locks of the handle; a range past the end of the file may be locked. Without
// LOCKFILE_FAIL_IMMEDIATELY the call waits until the range is free. An exclusive lock needs
// a handle that may write.
BOOL WINAPI LockFileEx(HANDLE file, DWORD flags, DWORD reserved, DWORD lengthLow, DWORD lengthHigh,
                       LPOVERLAPPED overlapped);
BOOL WINAPI UnlockFileEx(HANDLE file, DWORD reserved, DWORD lengthLow, DWORD lengthHigh,
                         LPOVERLAPPED overlapped);

BOOL WINAPI DeleteFileW(LPCWSTR fileName);
BOOL WINAPI DeleteFileA(LPCSTR fileName);
BOOL WINAPI CopyFileW(LPCWSTR existingFileName, LPCWSTR newFileName, BOOL failIfExists);
BOOL WINAPI MoveFileExW(LPCWSTR existingFileName, LPCWSTR newFileName, DWORD flags);
BOOL WINAPI MoveFileW(LPCWSTR existingFileName, LPCWSTR newFileName);
BOOL WINAPI CreateDirectoryW(LPCWSTR pathName, LPSECURITY_ATTRIBUTES security);
BOOL WINAPI RemoveDirectoryW(LPCWSTR pathName);
DWORD WINAPI GetFileAttributesW(LPCWSTR fileName);
DWORD WINAPI GetFileAttributesA(LPCSTR fileName);
BOOL WINAPI SetFileAttributesW(LPCWSTR fileName, DWORD attributes);

HANDLE WINAPI FindFirstFileW(LPCWSTR fileName, LPWIN32_FIND_DATAW findData);
BOOL WINAPI FindNextFileW(HANDLE find, LPWIN32_FIND_DATAW findData);
BOOL WINAPI FindClose(HANDLE find);

// GetTempPathW and GetCurrentDirectoryW take the length first and the buffer second. The system
// and Windows folder calls take the buffer first and the size second.
DWORD WINAPI GetTempPathW(DWORD bufferLength, LPWSTR buffer);
UINT WINAPI GetTempFileNameW(LPCWSTR pathName, LPCWSTR prefix, UINT unique, LPWSTR tempFileName);
UINT WINAPI GetSystemDirectoryW(LPWSTR buffer, UINT size);
UINT WINAPI GetSystemDirectoryA(LPSTR buffer, UINT size);
UINT WINAPI GetWindowsDirectoryW(LPWSTR buffer, UINT size);
UINT WINAPI GetWindowsDirectoryA(LPSTR buffer, UINT size);
DWORD WINAPI GetCurrentDirectoryW(DWORD bufferLength, LPWSTR buffer);

} // extern "C"
