// BitBlt, StretchBlt and PatBlt.
#include "blit.h"
#include "journal.h"
#include "raster_op.h"

using namespace qd::gdi;

namespace {

// Holds the target rectangle and the source rectangle in logical units of their own DCs. Signs
// pass through unchanged: DeviceExtent keeps them, and Blit treats a negative width or height as a
// mirror of that axis.
struct BlitArgs {
    int x, y, width, height;
    HDC source;
    int sourceX, sourceY, sourceWidth, sourceHeight;
    DWORD rop;
};

// Returns FALSE without SetLastError when the target handle is unknown. It does the same when the
// operation reads the source and the source handle is unknown. Once both handles are found, each
// DC must have a bitmap selected.
BOOL BlitCall(const char* name, HDC handle, const BlitArgs& a) {
    auto dc = FindDc(handle);
    if (!dc)
        return FALSE;
    BYTE index = RopIndex(a.rop);
    std::shared_ptr<DeviceContext> from;
    // The source DC is looked up only when the raster operation reads it. A pattern-only operation
    // ignores the source handle, and from stays null.
    if (UsesSource(index) && !(from = FindDc(a.source)))
        return FALSE;
    if (!dc->state.bitmap || (from && !from->state.bitmap)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Canvas canvas = CanvasOf(*dc);
    Extent target = DeviceExtent(dc->state.mapping, a.x, a.y, a.width, a.height);
    // The record is started here, but its target rectangle and rop are filled in only after
    // drawing.
    DrawRecord record = RecordFor(name, *dc);
    BlitSource source;
    if (from) {
        source.bitmap = from->state.bitmap.get();
        source.area =
            DeviceExtent(from->state.mapping, a.sourceX, a.sourceY, a.sourceWidth, a.sourceHeight);
        source.bkColor = from->state.bkColor;
        source.palette = from->state.palette.get();
        record.source = HandleOf<HBITMAP>(source.bitmap);
        record.sourceRect = Normalized(source.area);
        record.sourceId = source.bitmap->resourceId;
    }
    Ink ink;
    // The brush is read only when the operation uses the pattern. Otherwise ink stays
    // default-constructed and brushColor is left unset.
    if (UsesPattern(index)) {
        ink = BrushInk(canvas, *dc, *dc->state.brush);
        record.brushColor = BrushColor(*dc, *dc->state.brush);
    }
    Blit(canvas, target, from ? &source : nullptr, ink, index, dc->state.stretchMode);
    record.rect = Normalized(target);
    record.rop = a.rop;
    Journal(std::move(record));
    return TRUE;
}

} // namespace

extern "C" {

// The target width and height are reused as the source size. The extents match in device units
// only when both DCs map alike; otherwise Blit takes its stretching path.
BOOL WINAPI BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX,
                   int sourceY, DWORD rop) {
    auto guard = Lock();
    return BlitCall("BitBlt", dest,
                    BlitArgs{x, y, width, height, source, sourceX, sourceY, width, height, rop});
}

BOOL WINAPI StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX,
                       int sourceY, int sourceWidth, int sourceHeight, DWORD rop) {
    auto guard = Lock();
    return BlitCall(
        "StretchBlt", dest,
        BlitArgs{x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight, rop});
}

BOOL WINAPI PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    auto guard = Lock();
    // An operation that reads the source is rejected here with ERROR_INVALID_PARAMETER, because
    // PatBlt never has a source DC to pass.
    if (UsesSource(RopIndex(rop))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return BlitCall("PatBlt", dc, BlitArgs{x, y, width, height, nullptr, 0, 0, 0, 0, rop});
}

} // extern "C"
