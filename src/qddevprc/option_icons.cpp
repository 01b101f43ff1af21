#include "option_icons.h"

#include "bitmap_blit.h"
#include "printer_picture_ids.h"

#include <algorithm>

namespace {

constexpr int kMargin = 8;  // from the rectangle's top and right edges
constexpr int kSpacing = 4; // between the memory icon and the disk icon

// The size of a bitmap of QDDEVPRC's, or nothing when it cannot be loaded.
bool MeasureBitmap(WORD id, SIZE& size) {
    HBITMAP bitmap = LoadPictureBitmap(id);
    if (!bitmap)
        return false;
    size = GetBitmapSize(bitmap);
    DeleteObject(bitmap);
    return true;
}

} // namespace

void DrawOptionIcons(HDC dc, const RECT& rectangle, const PrinterFigureParams& block) {
    WORD memoryId = block.MemorySize == 256 ? IDB_MEMORY_256 : IDB_MEMORY_128;
    WORD diskId = block.HardDisk ? IDB_DISK : IDB_DISK_GREYED;
    SIZE memory{}, disk{};
    if (!MeasureBitmap(memoryId, memory) || !MeasureBitmap(diskId, disk))
        return;
    int x = rectangle.right - std::max(memory.cx, disk.cx) / 2 - kMargin;
    int y = rectangle.top + memory.cy / 2 + kMargin;
    if (block.MemorySize != 0)
        BlitBitmapCentered(dc, x, y, memoryId);
    if (block.HardDisk)
        BlitBitmapCentered(dc, x, y + memory.cy / 2 + disk.cy / 2 + kSpacing, IDB_DISK);
}
