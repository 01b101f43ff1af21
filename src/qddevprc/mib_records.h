// The records that cross QDDEVPRC's export boundary: the callers' arrays and result blocks of
// the device queries, and the built-in query tables the information exports hand out. 32-bit
// fields have natural alignment; a pointer moves what follows it to its own alignment.
#pragma once

#include <windows.h>

#include <cstddef>

// How an answer is compared with a table's expected text.
enum MatchCompareKind : LONG {
    kMatchExists = 0,  // the object exists (error status 0)
    kMatchInteger = 1, // an integer equal to the expected decimal text
    kMatchString = 2,  // a string equal to the expected text (case-sensitive)
    kMatchOid = 3,     // an object identifier equal to the expected dotted text
};

struct MibOptionEntry {
    char option[32]; // in: the option row name
    char value[32];  // out: the answered value keyword
    LONG punchHoles; // out: the number of punch holes, when the device has the punch object
};

// Supply entry kinds.
enum : LONG { kSupplyNotQueried = 0, kSupplyLevel = 1, kSupplyStatus = 2 };

struct MibSupplyEntry {
    char name[32]; // in: the supply item name
    LONG kind;     // out: not queried, level or status
    LONG value;    // out: the level in percent or a status code 0 to 5
    DWORD extra;   // out: the bar colour of a level (COLORREF)
};

struct MibNameEntry {
    char columnA[128];
    char columnB[128];
};

struct MibOverlayList {
    DWORD count;
    MibNameEntry* entries; // just behind this header
};

struct MibNameList {
    DWORD count;
    MibNameEntry* entries;
};

struct MibProfileLists {
    MibNameList lists[3]; // the arrays follow back to back, list 0 first
};

struct MibModelCheckRecord {
    LONG enabled;
    char oid[256];
    LONG kind;
    char expected[256];
};

struct MibOptionValue {
    char name[32];
    char oidPrefix[256]; // empty: the row's default value
    char oidSuffix[32];
    LONG kind;
    char expected[256];
};

struct MibOptionRow {
    char name[32];
    DWORD valueCount;
    const MibOptionValue* values;
};

struct MibOptionTable {
    DWORD count;
    const MibOptionRow* rows;
};

struct MibSupplyItem {
    char name[32];
    LONG kind; // kSupplyNotQueried, kSupplyLevel or kSupplyStatus
    LONG flag;
    char suffix[32];
    COLORREF colour;
};

struct MibSupplyTable {
    char oidMax[256];
    char oidLevel[256];
    DWORD itemCount;
    const MibSupplyItem* items;
};

struct MibFilter {
    char oid[256];
    DWORD valueCount;
    const LONG* values;
};

struct MibOverlayTable {
    char columnA[256];
    char columnB[256];
    MibFilter filters[2];
};

struct MibProfileTable {
    char columnA[256];
    char columnB[256];
    MibFilter filters[3];
};

constexpr size_t kPointerSize = sizeof(void*);
static_assert(sizeof(MibOptionEntry) == 68 && offsetof(MibOptionEntry, value) == 32 &&
              offsetof(MibOptionEntry, punchHoles) == 64);
static_assert(sizeof(MibSupplyEntry) == 44 && offsetof(MibSupplyEntry, kind) == 32 &&
              offsetof(MibSupplyEntry, value) == 36 && offsetof(MibSupplyEntry, extra) == 40);
static_assert(sizeof(MibNameEntry) == 256 && offsetof(MibNameEntry, columnB) == 128);
static_assert(offsetof(MibOverlayList, entries) == kPointerSize &&
              sizeof(MibOverlayList) == 2 * kPointerSize);
static_assert(sizeof(MibProfileLists) == 6 * kPointerSize);
static_assert(sizeof(MibModelCheckRecord) == 520 && offsetof(MibModelCheckRecord, kind) == 260 &&
              offsetof(MibModelCheckRecord, expected) == 264);
static_assert(sizeof(MibOptionValue) == 580 && offsetof(MibOptionValue, oidSuffix) == 288 &&
              offsetof(MibOptionValue, kind) == 320 && offsetof(MibOptionValue, expected) == 324);
static_assert(offsetof(MibOptionRow, valueCount) == 32 && offsetof(MibOptionRow, values) == 40);
static_assert(sizeof(MibSupplyItem) == 76 && offsetof(MibSupplyItem, suffix) == 40 &&
              offsetof(MibSupplyItem, colour) == 72);
static_assert(offsetof(MibSupplyTable, itemCount) == 512 && offsetof(MibSupplyTable, items) == 520);
static_assert(offsetof(MibFilter, valueCount) == 256 && offsetof(MibFilter, values) == 264);
static_assert(offsetof(MibOverlayTable, filters) == 512 &&
              sizeof(MibOverlayTable) == 512 + 2 * 272);
static_assert(sizeof(MibProfileTable) == 512 + 3 * 272);
