// The blit engine.
#include "blit.h"

#include "raster_op.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <unordered_map>

namespace qd::gdi {
namespace {

// Turns negative extents into positive ones, noting the mirror.
void Normalize(int& position, int& length, bool& mirror) {
    if (length < 0) {
        position += length;
        length = -length;
        mirror = !mirror;
    }
}

// The source offsets [first, last) that target offset i of length targetLength stands for.
std::pair<int, int> SourceRun(int i, int targetLength, int sourceLength, bool mirror) {
    int64_t k = mirror ? targetLength - 1 - i : i;
    int first = int(k * sourceLength / targetLength);
    if (sourceLength <= targetLength)
        return {first, first + 1};
    return {first, int((k + 1) * sourceLength / targetLength)};
}

// Source pixel values to target pixel values.
class Converter {
public:
    Converter(const Canvas& canvas, const BlitSource& source)
        : canvas_(canvas), source_(*source.bitmap) {
        const Bitmap& target = *canvas.bitmap;
        if (SameFormat(target)) {
            kind_ = Kind::Same;
        } else if (source_.bpp == 1 && !source_.dib) {
            kind_ = Kind::FromMono;
            fore_ = canvas.ValueOf(canvas.textColor);
            back_ = canvas.ValueOf(canvas.bkColor);
        } else if (target.bpp == 1 && !target.dib) {
            kind_ = Kind::ToMono;
            sourceBack_ = ValueIn(source_, source.bkColor, source.palette);
        }
    }

    // Whether values pass unchanged: same format on both sides.
    bool Identity() const { return kind_ == Kind::Same; }

    uint32_t operator()(uint32_t value) {
        switch (kind_) {
        case Kind::Same:
            return value;
        case Kind::FromMono:
            return (value & 1) ? back_ : fore_;
        case Kind::ToMono:
            return value == sourceBack_ ? 1 : 0;
        default:
            break;
        }
        if (last_ && last_->first == value)
            return last_->second;
        auto [it, added] = cache_.try_emplace(value, 0);
        if (added)
            it->second = canvas_.ValueOf(source_.ColorOf(value));
        last_ = *it;
        return it->second;
    }

private:
    enum class Kind { Same, FromMono, ToMono, Colour };

    bool SameFormat(const Bitmap& target) const {
        if (source_.bpp != target.bpp || source_.systemPalette != target.systemPalette)
            return false;
        return !source_.Indexed() || source_.systemPalette ||
               (source_.colors.size() == target.colors.size() &&
                std::equal(source_.colors.begin(), source_.colors.end(), target.colors.begin(),
                           [](const RGBQUAD& a, const RGBQUAD& b) {
                               return a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen &&
                                      a.rgbBlue == b.rgbBlue;
                           }));
    }

    const Canvas& canvas_;
    const Bitmap& source_;
    Kind kind_ = Kind::Colour;
    uint32_t fore_ = 0, back_ = 0, sourceBack_ = 0;
    std::unordered_map<uint32_t, uint32_t> cache_;
    std::optional<std::pair<uint32_t, uint32_t>> last_; // neighbouring pixels mostly share it
};

// The target value of the source pixels [x0, x1) x [y0, y1), combined by the stretch mode;
// false when none of them lies in the source.
bool SampleSource(const Bitmap& bitmap, int x0, int x1, int y0, int y1, int mode,
                  Converter& convert, const Canvas& canvas, uint32_t& out) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, bitmap.width);
    y1 = std::min(y1, bitmap.height);
    if (x0 >= x1 || y0 >= y1)
        return false;
    bool single = (x1 - x0 == 1 && y1 - y0 == 1) || mode == COLORONCOLOR;
    if (single) {
        out = convert(bitmap.Get(x0, y0));
        return true;
    }
    if (mode == HALFTONE) {
        uint64_t r = 0, g = 0, b = 0, n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++n) {
                COLORREF c = bitmap.ColorOf(bitmap.Get(x, y));
                r += GetRValue(c);
                g += GetGValue(c);
                b += GetBValue(c);
            }
        out = canvas.ValueOf(RGB(r / n, g / n, b / n));
        return true;
    }
    bool isAnd = mode != WHITEONBLACK;
    uint32_t combined = isAnd ? 0xFFFFFFFFu : 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            combined = isAnd ? combined & bitmap.Get(x, y) : combined | bitmap.Get(x, y);
    out = convert(combined);
    return true;
}

// Where a blit reads and writes, extents positive and the mirrored axes noted.
struct Placement {
    Extent to;
    Extent from;
    bool mirrorX = false;
    bool mirrorY = false;
};

// The source offset that target offset i of an unstretched axis of that length reads.
int SourceOffset(int i, int length, bool mirror) {
    return mirror ? length - 1 - i : i;
}

// The part [first, last) of the visible part of an unstretched axis whose source offsets lie
// inside the source bitmap: target offset i reads sourcePosition + i, or counted from the end
// when mirrored.
std::pair<int, int> InsideSource(int visibleFirst, int visibleLast, int targetPosition, int length,
                                 int sourcePosition, int sourceLength, bool mirror) {
    int64_t first =
        mirror ? int64_t(sourcePosition) + length - sourceLength : -int64_t(sourcePosition);
    int64_t last = first + sourceLength;
    first = std::max<int64_t>(visibleFirst, targetPosition + first);
    last = std::min<int64_t>(visibleLast, targetPosition + last);
    return {int(first), int(std::max(first, last))};
}

// A 32-bit pixel's colour bits (blue, green and red bytes), and a pixel written as
// Bitmap::Put writes it: the colour bytes, then 0.
uint32_t Load32(const BYTE* p) {
    if constexpr (std::endian::native == std::endian::little) {
        uint32_t value;
        std::memcpy(&value, p, sizeof value);
        return value & 0xFFFFFF;
    }
    return p[0] | (p[1] << 8) | (uint32_t(p[2]) << 16);
}
void Store32(BYTE* p, uint32_t value) {
    if constexpr (std::endian::native == std::endian::little) {
        value &= 0xFFFFFF;
        std::memcpy(p, &value, sizeof value);
        return;
    }
    p[0] = BYTE(value);
    p[1] = BYTE(value >> 8);
    p[2] = BYTE(value >> 16);
    p[3] = 0;
}

// The target pixels of an unstretched copy whose source pixels lie inside the source.
struct CopyArea {
    int top, bottom, left, right;
};

int SourceRow(int y, const Placement& at) {
    return at.from.y + SourceOffset(y - at.to.y, at.to.height, at.mirrorY);
}

int SourceColumn(int x, const Placement& at) {
    return at.from.x + SourceOffset(x - at.to.x, at.to.width, at.mirrorX);
}

// A copy between 32-bit bitmaps without conversion, reading and writing the rows directly to
// the values Get and Put give. kIndex fixes a common operation, so that it is chosen once for
// the copy instead of at every pixel; -1 takes the operation from index.
template <int kIndex>
void CopyRows32(Bitmap& out, const Bitmap& source, const CopyArea& area, const Placement& at,
                const Ink& ink, BYTE index) {
    BYTE rop = kIndex < 0 ? index : BYTE(kIndex);
    for (int y = area.top; y < area.bottom; ++y) {
        BYTE* outRow = out.Row(y);
        const BYTE* sourceRow = source.Row(SourceRow(y, at));
        for (int x = area.left; x < area.right; ++x) {
            BYTE* pixel = outRow + 4 * size_t(x);
            uint32_t s = Load32(sourceRow + 4 * size_t(SourceColumn(x, at)));
            Store32(pixel, ApplyRop(rop, ink.At(x, y), s, Load32(pixel)));
        }
    }
}

void CopyDirect(Bitmap& out, const Bitmap& source, const CopyArea& area, const Placement& at,
                const Ink& ink, BYTE index) {
    switch (index) {
    case RopIndex(SRCAND):
        return CopyRows32<RopIndex(SRCAND)>(out, source, area, at, ink, index);
    case RopIndex(SRCINVERT):
        return CopyRows32<RopIndex(SRCINVERT)>(out, source, area, at, ink, index);
    case RopIndex(SRCCOPY):
        return CopyRows32<RopIndex(SRCCOPY)>(out, source, area, at, ink, index);
    }
    CopyRows32<-1>(out, source, area, at, ink, index);
}

// A copy whose source and target have the same size: each target pixel reads the one
// source pixel at its offset, and pixels whose source lies outside the source bitmap stay.
void CopyUnstretched(Bitmap& out, const RECT& visible, const Placement& at, const Bitmap& source,
                     Converter& convert, const Ink& ink, BYTE index) {
    auto [top, bottom] = InsideSource(visible.top, visible.bottom, at.to.y, at.to.height, at.from.y,
                                      source.height, at.mirrorY);
    auto [left, right] = InsideSource(visible.left, visible.right, at.to.x, at.to.width, at.from.x,
                                      source.width, at.mirrorX);
    CopyArea area{top, bottom, left, right};
    if (out.bpp == 32 && source.bpp == 32 && convert.Identity())
        return CopyDirect(out, source, area, at, ink, index);
    uint32_t mask = out.ValueMask();
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            uint32_t s = convert(source.Get(SourceColumn(x, at), SourceRow(y, at)));
            out.Put(x, y, ApplyRop(index, ink.At(x, y), s, out.Get(x, y)) & mask);
        }
}

} // namespace

Extent DeviceExtent(const Mapping& mapping, int x, int y, int width, int height) {
    POINT a = mapping.ToDevice(x, y);
    POINT b = mapping.ToDevice(int64_t(x) + width, int64_t(y) + height);
    return Extent{a.x, a.y, b.x - a.x, b.y - a.y};
}

RECT Normalized(const Extent& e) {
    return RECT{std::min(e.x, e.x + e.width), std::min(e.y, e.y + e.height),
                std::max(e.x, e.x + e.width), std::max(e.y, e.y + e.height)};
}

void Blit(const Canvas& canvas, const Extent& target, const BlitSource* source, const Ink& ink,
          BYTE index, int stretchMode) {
    if (!canvas.Valid())
        return;
    Placement at{target, source ? source->area : Extent{}};
    Extent &to = at.to, &from = at.from;
    Normalize(to.x, to.width, at.mirrorX);
    Normalize(to.y, to.height, at.mirrorY);
    Normalize(from.x, from.width, at.mirrorX);
    Normalize(from.y, from.height, at.mirrorY);
    bool withSource = source && source->bitmap && UsesSource(index);
    if (to.width == 0 || to.height == 0 || (withSource && (from.width == 0 || from.height == 0)))
        return;
    RECT visible{std::max<LONG>(to.x, canvas.area.left), std::max<LONG>(to.y, canvas.area.top),
                 std::min<LONG>(to.x + to.width, canvas.area.right),
                 std::min<LONG>(to.y + to.height, canvas.area.bottom)};
    Bitmap& out = *canvas.bitmap;
    uint32_t mask = out.ValueMask();
    std::optional<Converter> convert;
    if (withSource)
        convert.emplace(canvas, *source);
    if (withSource && to.width == from.width && to.height == from.height) {
        CopyUnstretched(out, visible, at, *source->bitmap, *convert, ink, index);
        return;
    }
    for (int y = visible.top; y < visible.bottom; ++y) {
        auto rows = withSource ? SourceRun(y - to.y, to.height, from.height, at.mirrorY)
                               : std::pair<int, int>{0, 0};
        for (int x = visible.left; x < visible.right; ++x) {
            uint32_t s = 0;
            if (withSource) {
                auto cols = SourceRun(x - to.x, to.width, from.width, at.mirrorX);
                if (!SampleSource(*source->bitmap, from.x + cols.first, from.x + cols.second,
                                  from.y + rows.first, from.y + rows.second, stretchMode, *convert,
                                  canvas, s))
                    continue;
            }
            out.Put(x, y, ApplyRop(index, ink.At(x, y), s, out.Get(x, y)) & mask);
        }
    }
}

} // namespace qd::gdi
