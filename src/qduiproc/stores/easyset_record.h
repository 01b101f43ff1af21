// A favourite (Easy Set): a named snapshot of the whole settings record, and the blob in which
// the favourites of one kind are stored. Both are persisted byte for byte in printer data and
// in the user's registry hive, so their layouts are fixed in every build.
#pragma once

#include <common/doc_settings.h>
#include <windows.h>

#include <cstddef>
#include <cstdint>

inline constexpr char kEasySetMagic[4] = {'B', 'Q', 'E', 'S'};
inline constexpr uint32_t kEasySetSettingsOffset = 600;
inline constexpr size_t kEasySetNameBytes = 64;
inline constexpr size_t kEasySetCommentBytes = 512;

// Kinds of favourite: shared ones live in the printer data, personal ones in the user's hive.
inline constexpr int32_t kEasySetShared = 0;
inline constexpr int32_t kEasySetPersonal = 1;

// Apply flags: a set bit takes the favourite's value, a clear bit keeps the current one.
inline constexpr int32_t kApplyPaperSize = 0x1;
inline constexpr int32_t kApplyOrientation = 0x2;
inline constexpr int32_t kApplyCopies = 0x4;
inline constexpr int32_t kApplyEverything = -1;

#pragma pack(push, 1)
struct EasySetRecord {
    char Magic[4];                      // "BQES"
    uint16_t Version;                   // 1
    uint16_t Revision;                  // 1
    uint32_t SettingsOffset;            // 600
    uint32_t SettingsSize;              // 3384
    char Name[kEasySetNameBytes];       // system code page, zero-terminated
    char Comment[kEasySetCommentBytes]; // system code page, zero-terminated
    int32_t ApplyFlags;
    uint16_t BuiltIn; // 1 for the built-in favourite
    uint16_t Reserved;
    DocSettings Settings;
};

// The favourites of one kind: a count and 30 slots filled from the first.
inline constexpr uint32_t kEasySetSlots = 30;
struct EasySetBlob {
    uint32_t Count;
    EasySetRecord Records[kEasySetSlots];
};
#pragma pack(pop)

static_assert(sizeof(EasySetRecord) == 3984);
static_assert(offsetof(EasySetRecord, Version) == 4);
static_assert(offsetof(EasySetRecord, Revision) == 6);
static_assert(offsetof(EasySetRecord, SettingsOffset) == 8);
static_assert(offsetof(EasySetRecord, SettingsSize) == 12);
static_assert(offsetof(EasySetRecord, Name) == 16);
static_assert(offsetof(EasySetRecord, Comment) == 80);
static_assert(offsetof(EasySetRecord, ApplyFlags) == 592);
static_assert(offsetof(EasySetRecord, BuiltIn) == 596);
static_assert(offsetof(EasySetRecord, Reserved) == 598);
static_assert(offsetof(EasySetRecord, Settings) == kEasySetSettingsOffset);
static_assert(sizeof(EasySetBlob) == 119524);
static_assert(offsetof(EasySetBlob, Records) == 4);

// Fills the record's header: magic, version, the place and size of the settings.
void SetEasySetHeader(EasySetRecord* record);
// TRUE when the record's header and the header of the settings inside it are both those of
// this format; a reader takes nothing else.
BOOL IsValidEasySetRecord(const EasySetRecord* record);
// Zeroes the user, department and secured-job password fields.
void BlankPasswordFields(DocSettings* settings);
// Copies the three password fields from one record into another.
void CopyPasswordFields(DocSettings* to, const DocSettings* from);
