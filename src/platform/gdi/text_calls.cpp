// The exported text calls: fonts, TextOutW, ExtTextOutW, extents and metrics.
#include "journal.h"
#include "raster_op.h"
#include "text_draw.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace qd::gdi;

namespace {

// Copies the LOGFONT into a new shared Font and returns the handle Publish gives it.
// CreateFontIndirectW takes the lock before calling this.
HFONT NewFont(const LOGFONTW& log) {
    auto font = std::make_shared<Font>();
    font->log = log;
    return Publish<HFONT>(font);
}

// ETO_OPAQUE: the caller's rectangle in the background colour.
void FillBox(DeviceContext& dc, const RECT& box) {
    // The box is already in device units. AddRect is given the canvas area as its limit, and
    // PATCOPY writes plain background ink over whatever is there.
    Canvas canvas = CanvasOf(dc);
    Spans area;
    area.AddRect(box, canvas.area);
    PaintSpans(canvas, area, SolidInk(canvas, dc.state.bkColor), RopIndex(PATCOPY));
}

// TA_UPDATECP: the current position moves past the text (back over it when right-aligned).
void MovePosition(DeviceContext& dc, const RealizedFont& font, POINT reference, UINT align,
                  int width) {
    // TA_CENTER's bits include TA_RIGHT, so centre is tested first and leaves the position where
    // it was. Example: width 40 with TA_RIGHT at angle 0 gives Along (1,0), so x drops by 40.
    double shift = (align & TA_CENTER) == TA_CENTER ? 0 : (align & TA_RIGHT) ? -width : width;
    POINT moved{LONG(std::lround(reference.x + font.Along().x * shift)),
                LONG(std::lround(reference.y + font.Along().y * shift))};
    // The current position is kept in logical units, so the moved device point is mapped back.
    dc.state.position = dc.state.mapping.ToLogical(moved);
}

// Shared by TextOutW and ExtTextOutW. name labels the journal record, and TextOutW always passes
// zero options, no rectangle and no advances.
BOOL TextCall(const char* name, HDC handle, int x, int y, UINT options, const RECT* rect,
              LPCWSTR text, UINT count, const INT* advances) {
    RealizedFont font;
    auto dc = TextDc(handle, font);
    if (!dc)
        return FALSE;
    // A DC with no bitmap selected has nothing to draw on, so it fails the same way as a null text
    // with a nonzero count.
    if ((count > 0 && !text) || !dc->state.bitmap) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const Mapping& mapping = dc->state.mapping;
    // A null text with zero count becomes an empty view. The opaque box, the record and any
    // TA_UPDATECP move still happen for it.
    std::u16string_view chars(text ? text : u"", count);
    TextRun run = MakeRun(font, chars, advances, mapping);
    UINT align = dc->state.textAlign;
    // With TA_UPDATECP the x and y arguments are ignored and the run starts at the DC's current
    // position.
    POINT logical = (align & TA_UPDATECP) ? dc->state.position : POINT{x, y};
    POINT reference = mapping.ToDevice(logical);
    PointF origin =
        BaselineOrigin(font, PointF{double(reference.x), double(reference.y)}, align, run.width);
    std::optional<RECT> box;
    if (rect)
        box = mapping.ToDevice(*rect);
    // The ETO_OPAQUE fill is painted before the glyphs so they land on top of it.
    if (box && (options & ETO_OPAQUE))
        FillBox(*dc, *box);
    // clip points into box, which lives until this function returns.
    const RECT* clip = box && (options & ETO_CLIPPED) ? &*box : nullptr;
    DrawRecord record = RecordFor(name, *dc);
    // Background mode OPAQUE fills the text cell on its own, apart from ETO_OPAQUE. The device box
    // DrawRun returns is what the record keeps.
    record.rect = DrawRun(*dc, font, run, origin, dc->state.bkMode == OPAQUE, clip);
    // The position moves from the device reference point, not the baseline origin, so vertical
    // alignment does not shift the stored position.
    if (align & TA_UPDATECP)
        MovePosition(*dc, font, reference, align, run.width);
    record.flags = options;
    record.text.assign(chars);
    AddFont(record, *dc);
    Journal(std::move(record));
    return TRUE;
}

} // namespace

extern "C" {

HFONT WINAPI CreateFontIndirectW(const LOGFONTW* font) {
    if (!font) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto guard = Lock();
    return NewFont(*font);
}

HFONT WINAPI CreateFontW(int height, int width, int escapement, int orientation, int weight,
                         DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                         DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                         DWORD pitchAndFamily, LPCWSTR face) {
    // The DWORD flags are cut to BYTE as LOGFONTW stores them, and the face name starts zeroed.
    LOGFONTW log{height,
                 width,
                 escapement,
                 orientation,
                 weight,
                 BYTE(italic),
                 BYTE(underline),
                 BYTE(strikeOut),
                 BYTE(charSet),
                 BYTE(outPrecision),
                 BYTE(clipPrecision),
                 BYTE(quality),
                 BYTE(pitchAndFamily),
                 {}};
    // Stops at the first null or after LF_FACESIZE - 1 units, so the zeroed last slot stays a
    // terminator. Longer names are cut short.
    for (int i = 0; face && face[i] && i < LF_FACESIZE - 1; ++i)
        log.lfFaceName[i] = face[i];
    return CreateFontIndirectW(&log);
}

BOOL WINAPI TextOutW(HDC dc, int x, int y, LPCWSTR text, int count) {
    auto guard = Lock();
    // Rejected before the UINT cast, which would turn a negative count into a huge length.
    if (count < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TextCall("TextOutW", dc, x, y, 0, nullptr, text, UINT(count), nullptr);
}

BOOL WINAPI ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text,
                        UINT count, const INT* advances) {
    auto guard = Lock();
    return TextCall("ExtTextOutW", dc, x, y, options, rect, text, count, advances);
}

BOOL WINAPI GetTextExtentPoint32W(HDC handle, LPCWSTR text, int count, LPSIZE size) {
    auto guard = Lock();
    RealizedFont font;
    auto dc = TextDc(handle, font);
    if (!dc)
        return FALSE;
    if (count < 0 || !size || (count > 0 && !text)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Sums the same cached whole-pixel advances that drawing uses, then converts them to logical
    // units. The height is ascent plus descent, not the em.
    int width = Sum(Advances(font, CodePoints(std::u16string_view(text ? text : u"", count))));
    size->cx = dc->state.mapping.LogicalWidth(width);
    size->cy = dc->state.mapping.LogicalHeight(font.Height());
    return TRUE;
}

BOOL WINAPI GetTextMetricsW(HDC handle, LPTEXTMETRICW metrics) {
    auto guard = Lock();
    RealizedFont font;
    auto dc = TextDc(handle, font);
    if (!dc)
        return FALSE;
    if (!metrics) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *metrics = DescribeFont(font, dc->state.mapping);
    return TRUE;
}

int WINAPI GetTextFaceW(HDC handle, int size, LPWSTR face) {
    auto guard = Lock();
    auto dc = FindDc(handle);
    if (!dc)
        return 0;
    const LOGFONTW& log = dc->state.font->log;
    std::u16string name = FaceNameOf(log);
    // A LOGFONT without a face name reports the family name of the face ChooseFace picks for it.
    if (name.empty())
        name = FamilyName(ChooseFace(log).family);
    // With no buffer, the result is the length needed, terminator included.
    if (!face)
        return int(name.size() + 1);
    if (size <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Example: size 4 with an 8-unit name copies 3 units, writes the terminator at index 3 and
    // returns 4.
    int copied = std::min<int>(size - 1, int(name.size()));
    std::memcpy(face, name.data(), copied * sizeof(WCHAR));
    face[copied] = 0;
    return copied + 1;
}

} // extern "C"
