// The blit engine.
#include "blit.h"

#include "raster_op.h"

#include <algorithm>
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
    Extent to = target, from = source ? source->area : Extent{};
    bool mirrorX = false, mirrorY = false;
    Normalize(to.x, to.width, mirrorX);
    Normalize(to.y, to.height, mirrorY);
    Normalize(from.x, from.width, mirrorX);
    Normalize(from.y, from.height, mirrorY);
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
    for (int y = visible.top; y < visible.bottom; ++y) {
        auto rows = withSource ? SourceRun(y - to.y, to.height, from.height, mirrorY)
                               : std::pair<int, int>{0, 0};
        for (int x = visible.left; x < visible.right; ++x) {
            uint32_t s = 0;
            if (withSource) {
                auto cols = SourceRun(x - to.x, to.width, from.width, mirrorX);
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
