// The watermark lists: the shared list in the printer data and the personal list in the
// user's key, each a count "WMInfoCnt" and one 220-byte record per "WaterMark%d".
#pragma once

#include "numbered_list.h"

#include <common/watermark_record.h>

inline constexpr WCHAR kWatermarkCountName[] = u"WMInfoCnt";
inline constexpr WCHAR kWatermarkPattern[] = u"WaterMark%d";

// The most records a list holds: what the Watermark page keeps of each.
inline constexpr DWORD kSharedWatermarksMax = 30;
inline constexpr DWORD kPersonalWatermarksMax = 20;

// The shared list of a printer: the number of its records that are whole, with them in
// *list, in their order, followed by one zeroed record, which the caller frees with
// FreeWatermarkList. At most 30 records are looked at; a record value that is missing or not
// 220 bytes is left out, so that one damaged record does not cost the others. 0, and *list
// null, when there is no list.
DWORD ReadSharedWatermarks(HANDLE printer, WatermarkRecord** list);
// The personal list, the same way (at most 20 records are taken); a record value shorter
// than 220 bytes is taken with the rest of its record zero, a longer one discards the list.
DWORD ReadUserWatermarks(LPCWSTR maker, LPCWSTR printerName, WatermarkRecord** list);
// The same from the values of any store; *list is left as it was when nothing is read.
DWORD ReadSharedWatermarks(ValueStore& store, WatermarkRecord** list);
DWORD ReadUserWatermarks(ValueStore& store, WatermarkRecord** list);
void FreeWatermarkList(WatermarkRecord* list);

// Writes a whole list: the records, then the count, then what lay behind the new end is
// blanked (shared) or deleted (personal), and flushes it to the disk (the printer data as the
// printer closes, the user's key with RegFlushKey). FALSE, with the stored list as it was,
// when the records are missing, the count is above the list's maximum, the printer cannot be
// opened to administer it, or a write of the records or the count or the flush fails.
BOOL WriteSharedWatermarks(LPCWSTR printerName, const WatermarkRecord* records, DWORD count);
BOOL WriteUserWatermarks(LPCWSTR maker, LPCWSTR printerName, const WatermarkRecord* records,
                         DWORD count);

// Writes at most 30 records into a store's list, then the count, then trims what lay behind
// it up to the old count, and flushes the store; a failure before the count is written, or
// of the flush, leaves the old list.
BOOL WriteWatermarkRecords(ValueStore& store, const WatermarkRecord* records, DWORD count,
                           ListTrim trim, DWORD oldCount);
