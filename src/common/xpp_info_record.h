// The job-information file XPPINFO.INF in the system directory: the spooler-side job hook
// writes the facts of each document it starts, and the kernel-mode renderer, which cannot ask
// the spooler, reads them for the PJL job header. A 616-byte record, little-endian, followed
// by the spooler job it belongs to; one file serves every job and printer, and the last
// document started wins, so a renderer takes the record only when it names its own job.
#pragma once

#include "job_identity.h"

#include <cstdint>

inline constexpr size_t kXppInfoRecordSize = 616;
inline constexpr WCHAR kXppInfoFileName[] = u"XPPINFO.INF";
inline constexpr size_t kXppUserNameChars = 64;
inline constexpr size_t kXppTextFieldBytes = 193;

#pragma pack(push, 1)
struct XppInfoRecord {
    WCHAR UserName[kXppUserNameChars + 1]; // UTF-16, zero-terminated
    UserInfoBlock UserInfo;                // all zero
    int32_t CutLength;                     // -1: the job name needs no cut
    char JobName[kXppTextFieldBytes];      // UTF-8, zero-terminated
    char UserNameUtf8[kXppTextFieldBytes]; // UTF-8, zero-terminated; all zero without a user
    DriverJobId JobId;                     // all zero when the notification library was not told
    BYTE Reserved[3];
};
#pragma pack(pop)

static_assert(sizeof(XppInfoRecord) == kXppInfoRecordSize);
static_assert(offsetof(XppInfoRecord, UserInfo) == 130);
static_assert(offsetof(XppInfoRecord, CutLength) == 196);
static_assert(offsetof(XppInfoRecord, JobName) == 200);
static_assert(offsetof(XppInfoRecord, UserNameUtf8) == 393);
static_assert(offsetof(XppInfoRecord, JobId) == 586);
static_assert(offsetof(XppInfoRecord, Reserved) == 613);

// What follows the record in the file: the spooler job whose document start wrote it. It
// lies past the record, so that every field of the record keeps its place and content and a
// reader of the 616-byte record alone reads what it always read; the tag tells it from other
// bytes that a longer file may hold there.
inline constexpr char kXppJobTag[4] = {'J', 'O', 'B', '#'};

#pragma pack(push, 1)
struct XppInfoJobTrailer {
    char Tag[4];           // kXppJobTag
    uint32_t SpoolerJobId; // the spooler's id of the job
};
struct XppInfoFile {
    XppInfoRecord Record;
    XppInfoJobTrailer Job;
};
#pragma pack(pop)

static_assert(sizeof(XppInfoFile) == 624);
static_assert(offsetof(XppInfoFile, Job) == kXppInfoRecordSize);

// Takes the names, the identifier and the cut length of the job name from the bytes of a
// job-information file into the header writer's block, when the file belongs to the spooler
// job `spoolerJobId`. Nothing in the file is trusted: each text is read within its field and
// terminated, and a cut length outside the job name (or inside one of its characters) becomes
// -1 or the character's start. Refuses, leaving the block and the cut length as they are, a
// file shorter than a record with its trailer, one that names another job or none (a file
// of the record alone), and job id 0, which names no job.
bool JobInfoFromRecord(const void* bytes, size_t size, uint32_t spoolerJobId, JobInfoBlock* block,
                       int32_t* cutLength);
