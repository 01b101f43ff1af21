// FillRect, FrameRect and DrawFocusRect.
#include "journal.h"
#include "paint.h"
#include "raster_op.h"

using namespace qd::gdi;

namespace {

// A brush handle, or a system colour index plus one as Windows allows in its place.
std::shared_ptr<Brush> BrushFromHandle(HBRUSH handle) {
    // Values 1 to COLOR_MENUBAR + 1 (31) are read as a system colour index plus one, so
    // (HBRUSH)(COLOR_WINDOW + 1), value 6, gives the brush of index 5; any other value is looked
    // up as a registered brush.
    auto value = reinterpret_cast<ULONG_PTR>(handle);
    if (value > 0 && value <= COLOR_MENUBAR + 1)
        if (auto brush = SystemColorBrush(int(value) - 1))
            return brush;
    return FindAs<Brush>(handle, Kind::Brush);
}

// Paints the runs with a brush by PATCOPY and journals the call.
int FillCall(const char* name, HDC handle, const RECT* rect, HBRUSH brushHandle,
             Spans (*shape)(const RECT& box, const Mapping& mapping, const RECT& limit)) {
    // A missing DC or brush fails with 0 and no last error; the brush is looked up only once the
    // DC is found.
    auto dc = FindDc(handle);
    auto brush = dc ? BrushFromHandle(brushHandle) : nullptr;
    if (!brush)
        return 0;
    // Only a null rect or a DC with no bitmap selected sets ERROR_INVALID_PARAMETER.
    if (!rect || !dc->state.bitmap) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    RECT box = dc->state.mapping.ToDevice(*rect);
    Canvas canvas = CanvasOf(*dc);
    // The shape is built in device pixels clipped to the canvas area and painted by PATCOPY
    // whatever the DC's ROP2 is; the journal gets the device box, not the logical one.
    PaintSpans(canvas, shape(box, dc->state.mapping, canvas.area), BrushInk(canvas, *dc, *brush),
               RopIndex(PATCOPY));
    DrawRecord record = RecordFor(name, *dc);
    record.rect = box;
    record.rop = PATCOPY;
    record.brushColor = BrushColor(*dc, *brush);
    Journal(std::move(record));
    return 1;
}

Spans WholeBox(const RECT& box, const Mapping&, const RECT& limit) {
    Spans spans;
    spans.AddRect(box, limit);
    return spans;
}

// A border one logical unit wide.
Spans BoxBorder(const RECT& box, const Mapping& mapping, const RECT& limit) {
    // Both thicknesses are one logical unit mapped to device pixels, at least one, so a mapping
    // that shrinks units still leaves a visible frame.
    int w = std::max(1, mapping.DeviceWidth(1)), h = std::max(1, mapping.DeviceHeight(1));
    Spans spans;
    // An empty or inverted box has no border.
    if (box.right <= box.left || box.bottom <= box.top)
        return spans;
    // The strips overlap at the corners and merged runs paint those pixels once; box {0,0,10,5}
    // with w = h = 1 gives rows 0 and 4 whole and columns 0 and 9 of every row.
    spans.AddRect(RECT{box.left, box.top, box.right, box.top + h}, limit);
    spans.AddRect(RECT{box.left, box.bottom - h, box.right, box.bottom}, limit);
    spans.AddRect(RECT{box.left, box.top, box.left + w, box.bottom}, limit);
    spans.AddRect(RECT{box.right - w, box.top, box.right, box.bottom}, limit);
    return spans;
}

} // namespace

extern "C" {

int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    auto guard = Lock();
    return FillCall("FillRect", dc, rect, brush, WholeBox);
}

int WINAPI FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
    auto guard = Lock();
    return FillCall("FrameRect", dc, rect, brush, BoxBorder);
}

// Inverts every other pixel of the rectangle's one-pixel border, so that a second call
// erases the first.
BOOL WINAPI DrawFocusRect(HDC handle, const RECT* rect) {
    auto guard = Lock();
    auto dc = FindDc(handle);
    if (!dc)
        return FALSE;
    if (!rect || !dc->state.bitmap) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    RECT box = dc->state.mapping.ToDevice(*rect);
    Spans dots;
    Canvas canvas = CanvasOf(*dc);
    // A default Mapping is passed instead of the DC's, and (x + y) % 2 is 0 exactly for even sums,
    // negative ones included, which gives a checkerboard of dots.
    BoxBorder(box, Mapping{}, canvas.area).ForEach([&](int y, int x0, int x1) {
        for (int x = x0; x < x1; ++x)
            if ((x + y) % 2 == 0)
                dots.Add(y, x, x + 1);
    });
    PaintSpans(canvas, dots, SolidInk(canvas, RGB(255, 255, 255)), RopIndex(PATINVERT));
    DrawRecord record = RecordFor("DrawFocusRect", *dc);
    record.rect = box;
    record.rop = PATINVERT;
    Journal(std::move(record));
    return TRUE;
}

} // extern "C"
