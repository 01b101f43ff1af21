// The watermark lists a Watermark page keeps in its sheet's work area while it exists: the
// printer's shared list (room for 30 records) and the user's personal list (room for 20),
// read once when the page is made and written back whole after every change, and the mode
// by which the page tells the edit dialog what it edits and hears which list it chose.
#pragma once

#include "pages/page_context.h"

#include <common/watermark_record.h>

// The mode bits: an existing watermark is edited (clear: one is added), the list kind, and
// from bit 8 the index of the edited record in its list.
inline constexpr uint32_t kWatermarkEditing = 0x20;
inline constexpr uint32_t kWatermarkShared = 0x40;
inline constexpr uint32_t kWatermarkPersonal = 0x80;
inline constexpr uint32_t kWatermarkKindBits = kWatermarkShared | kWatermarkPersonal;
inline constexpr int kWatermarkIndexShift = 8;

inline constexpr WCHAR kWatermarkMaker[] = u"BRELIX QUENTAR";
inline constexpr DWORD kPrinterNameChars = 260;

// One list of the work area: its block, the block's room and its kind. The count lives in
// the work area, whose packed fields are read and written by value.
struct WatermarkList {
    UiWorkArea* work;
    WatermarkRecord* records;
    uint32_t room;
    uint32_t kind; // kWatermarkShared or kWatermarkPersonal

    uint32_t Count() const;
    void SetCount(uint32_t count) const;
    bool Full() const { return Count() >= room; }
};
WatermarkList SharedWatermarkList(UiWorkArea* work);
WatermarkList PersonalWatermarkList(UiWorkArea* work);
// The list of a kind (kWatermarkShared or kWatermarkPersonal).
WatermarkList WatermarkListOf(UiWorkArea* work, uint32_t kind);

// Whether the user may administer the page's printer, and so write its shared list.
bool AdministersPagePrinter(const PageContext* context);

// Reads both lists of the page's printer into new zeroed blocks: at most 30 shared and 20
// personal records. A shared record that is not whole is left out, so the list written back
// after a change holds every whole one; a list that cannot be read or a block that cannot be
// had stays empty.
void LoadWatermarkLists(UiWorkArea* work, const PageContext* context);
// Frees both blocks and clears their counts and pointers.
void FreeWatermarkLists(UiWorkArea* work);

// Adds the record behind the list's last one; false when the list is full or has no block.
bool AppendWatermark(const WatermarkList& list, const WatermarkRecord& record);
// Takes record `index` out, the following ones moving up; false for an index past the list.
bool RemoveWatermark(const WatermarkList& list, uint32_t index);
// Writes the whole list back to where it came from, for the page's printer; the store's answer.
BOOL SaveWatermarkList(const WatermarkList& list, const PageContext* context);

// The record of a new watermark and of the "none" row: no name or text, the default face,
// regular, 72 points, red, upright, centred, no frame.
void FillNewWatermark(WatermarkRecord* record);
// The number of built-in watermarks, the first records of every printer's shared list.
uint32_t BuiltInWatermarkCount();
