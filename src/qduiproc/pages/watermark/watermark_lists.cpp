/*
 * Handles the work area's two watermark lists: a shared one read from and written to the printer,
 * and a personal one per user and printer. Each list lives in a LocalAlloc block of fixed room.
 * WatermarkList views a block together with its count field, and Append and Remove edit it in
 * place. LoadWatermarkLists fills both blocks, which FreeWatermarkLists must later release. New
 * records start from FillNewWatermark.
 */
#include "watermark_lists.h"

#include "settings/watermark_tables.h"
#include "stores/printer_name.h"
#include "stores/watermark_store.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint16_t kNewWatermarkSize = 72;
constexpr int16_t kRegular = 1;

// A new zeroed block of `room` records holding the first records of what was read.
uint32_t TakeRead(WatermarkRecord* read, DWORD readCount, uint32_t room, WatermarkRecord** block) {
    *block = static_cast<WatermarkRecord*>(LocalAlloc(LPTR, room * sizeof(WatermarkRecord)));
    uint32_t taken = 0;
    if (*block && read) {
        // Example: 25 records read into room 20 keep the first 20.
        taken = std::min<uint32_t>(readCount, room);
        std::memcpy(*block, read, taken * sizeof(WatermarkRecord));
    }
    // What was read is freed whether or not the block was allocated. A failed allocation leaves a
    // null block and a count of 0, which AppendWatermark then refuses.
    FreeWatermarkList(read);
    return taken;
}

void PagePrinterName(const PageContext* context, WCHAR (&name)[kPrinterNameChars]) {
    // The name starts empty before the lookup.
    name[0] = 0;
    GetPrinterName(GetPrinterHandle(context), name, kPrinterNameChars);
}

} // namespace

WatermarkList SharedWatermarkList(UiWorkArea* work) {
    return WatermarkList{&work->SharedWatermarkCount, work->SharedWatermarks, kSharedWatermarksMax,
                         kWatermarkShared};
}

WatermarkList PersonalWatermarkList(UiWorkArea* work) {
    return WatermarkList{&work->PersonalWatermarkCount, work->PersonalWatermarks,
                         kPersonalWatermarksMax, kWatermarkPersonal};
}

WatermarkList WatermarkListOf(UiWorkArea* work, uint32_t kind) {
    // Any kind other than shared, 0 included, gives the personal list.
    return kind == kWatermarkShared ? SharedWatermarkList(work) : PersonalWatermarkList(work);
}

bool AdministersPagePrinter(const PageContext* context) {
    WCHAR printerName[kPrinterNameChars];
    PagePrinterName(context, printerName);
    return HasPrinterAdminAccess(printerName);
}

void LoadWatermarkLists(UiWorkArea* work, const PageContext* context) {
    WCHAR printerName[kPrinterNameChars];
    PagePrinterName(context, printerName);
    WatermarkRecord* read = nullptr;
    DWORD count = ReadSharedWatermarks(GetPrinterHandle(context), &read);
    work->SharedWatermarkCount =
        TakeRead(read, count, kSharedWatermarksMax, &work->SharedWatermarks);
    read = nullptr;
    count = ReadUserWatermarks(kWatermarkMaker, printerName, &read);
    work->PersonalWatermarkCount =
        TakeRead(read, count, kPersonalWatermarksMax, &work->PersonalWatermarks);
}

void FreeWatermarkLists(UiWorkArea* work) {
    LocalFree(work->SharedWatermarks);
    LocalFree(work->PersonalWatermarks);
    // The pointers and counts are cleared, so list views made after this see empty lists.
    work->SharedWatermarks = nullptr;
    work->PersonalWatermarks = nullptr;
    work->SharedWatermarkCount = 0;
    work->PersonalWatermarkCount = 0;
}

bool AppendWatermark(const WatermarkList& list, const WatermarkRecord& record) {
    if (!list.records || list.Full())
        return false;
    // The record goes in at the old count, and the count then grows by one through the list's
    // pointer into the work area.
    list.records[(*list.count)++] = record;
    return true;
}

bool RemoveWatermark(const WatermarkList& list, uint32_t index) {
    uint32_t count = list.Count();
    if (index >= count)
        return false;
    // Example: count 4, index 1 moves records 2 and 3 down to 1 and 2, and the last slot is then
    // zeroed.
    std::memmove(list.records + index, list.records + index + 1,
                 (count - index - 1) * sizeof(WatermarkRecord));
    list.records[count - 1] = WatermarkRecord{};
    --*list.count;
    return true;
}

BOOL SaveWatermarkList(const WatermarkList& list, const PageContext* context) {
    WCHAR printerName[kPrinterNameChars];
    PagePrinterName(context, printerName);
    // The shared list is written for the printer. The personal list is written under
    // kWatermarkMaker for the user and that printer.
    if (list.kind == kWatermarkShared)
        return WriteSharedWatermarks(printerName, list.records, list.Count());
    return WriteUserWatermarks(kWatermarkMaker, printerName, list.records, list.Count());
}

void FillNewWatermark(WatermarkRecord* record) {
    *record = WatermarkRecord{};
    lstrcpynW(record->FontFace, DefaultWatermarkFont, kNameChars);
    record->Style = kRegular;
    record->PointSize = kNewWatermarkSize;
    record->Color = RGB(255, 0, 0);
    record->Frame = kWatermarkFrameNone;
}

uint32_t BuiltInWatermarkCount() {
    return static_cast<uint32_t>(DefaultWatermarks.Count());
}
