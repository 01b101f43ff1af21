// The identity of a print job as the PJL job header names it: the driver job identifier, the
// block of names and identifier handed to the header writer, and the user block that also
// sits in the job-information record and in the printer pages' context. Plain layouts, the
// same in every build.
#pragma once

#include <windef.h>

#include <cstddef>
#include <cstring>

inline constexpr size_t kDriverJobIdLength = 26;
inline constexpr size_t kJobNameUtf8Max = 240;
inline constexpr size_t kUserNameUtf8Max = 192;
inline constexpr size_t kUserInfoNameBytes = 65;

// A job name longer than this many bytes in the system code page is cut to it where it
// serves as the default box file name.
inline constexpr int kJobNameCutBytes = 30;

#pragma pack(push, 1)

// 12 hexadecimal digits of a network adapter's address (or "ACDE48" and six digits of a
// pseudo-random value), then month, day, hour, minute, second and millisecond of the local
// time; upper-case, zero-terminated. Empty when the first byte is zero.
struct DriverJobId {
    char Text[kDriverJobIdLength + 1];
};

// What the PJL job header writer receives: UTF-8 names and the identifier.
struct JobInfoBlock {
    char JobName[kJobNameUtf8Max + 1];
    char UserName[kUserNameUtf8Max + 1];
    DriverJobId JobId;
};

struct UserInfoBlock {
    char UserName[kUserInfoNameBytes]; // system code page, zero-terminated
    BYTE SuppressSecrets;              // non-zero: no BQCOE line and no secret lines
};

#pragma pack(pop)

static_assert(sizeof(DriverJobId) == 27);
static_assert(sizeof(JobInfoBlock) == 461);
static_assert(offsetof(JobInfoBlock, UserName) == 241);
static_assert(offsetof(JobInfoBlock, JobId) == 434);
static_assert(sizeof(UserInfoBlock) == 66);
static_assert(offsetof(UserInfoBlock, SuppressSecrets) == 65);

// Zeroes the block when it is present (the printer handle is not used); TRUE.
inline BOOL ClearUserInfoBlock(UserInfoBlock* block, HANDLE) {
    if (block)
        std::memset(block, 0, sizeof *block);
    return TRUE;
}
