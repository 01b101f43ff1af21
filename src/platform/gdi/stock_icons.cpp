// The artwork of the stock icons.
#include "stock_icons.h"

#include "paint.h"
#include "raster.h"
#include "raster_op.h"
#include "text_layout.h"

#include <map>

namespace qd::gdi {
namespace {

constexpr int kSize = 32;
constexpr WORD kApplication = 32512, kHand = 32513, kQuestion = 32514, kExclamation = 32515,
               kAsterisk = 32516, kWinLogo = 32517;

// Paints opaque parts of an icon: the colour into the image, 0 into the mask.
class IconPainter {
public:
    // Every mask pixel starts at 1, so whatever is never painted stays transparent.
    IconPainter() : color_(NewBitmap(kSize, kSize, 32)), mask_(NewBitmap(kSize, kSize, 1)) {
        FillBitmap(*mask_, 1);
    }
    // Each call writes both bitmaps, so a later paint covers an earlier one in image and mask
    // alike.
    void Paint(const Spans& spans, COLORREF color) {
        Canvas image = CanvasOf(*color_), mask = CanvasOf(*mask_);
        PaintSpans(image, spans, SolidInk(image, color), RopIndex(PATCOPY));
        PaintSpans(mask, spans, Ink{}, RopIndex(PATCOPY));
    }
    void Rect(const RECT& r, COLORREF color) {
        Spans spans;
        spans.AddRect(r, Whole());
        Paint(spans, color);
    }
    void Disc(COLORREF fill, COLORREF edge) {
        // The disc stays one pixel inside the 32-pixel square, and its one-pixel edge is painted
        // over the rim of the fill.
        RECT box{1, 1, kSize - 1, kSize - 1};
        Paint(FillEllipse(box, Whole()), fill);
        Paint(EllipseOutline(box, 1, Whole()), edge);
    }
    void Glyph(char32_t c, COLORREF color) {
        LOGFONTW log{};
        // A negative height asks for a 22-pixel character height.
        log.lfHeight = -22;
        log.lfWeight = FW_BOLD;
        RealizedFont font = Realize(log, Mapping{});
        std::u32string text(1, c);
        auto advances = Advances(font, text);
        // The glyph is centred by its advance: an advance of 12 puts it at x = (32 - 12) / 2 = 10.
        PointF origin{(kSize - advances[0]) / 2.0, 24};
        Paint(RenderGlyphs(font, origin, text, advances, Whole()), color);
    }
    std::shared_ptr<Icon> Finish(WORD id) {
        auto icon = std::make_shared<Icon>();
        icon->color = color_;
        icon->mask = mask_;
        // The hotspot is the centre, (16, 16), and the icon is flagged stock before it is
        // registered.
        icon->hotspot = POINT{kSize / 2, kSize / 2};
        icon->resourceId = id;
        icon->stock = true;
        Register(icon);
        return icon;
    }

private:
    static RECT Whole() { return RECT{0, 0, kSize, kSize}; }
    std::shared_ptr<Bitmap> color_, mask_;
};

std::shared_ptr<Icon> Draw(WORD id) {
    IconPainter p;
    switch (id) {
    case kHand:
        p.Disc(RGB(204, 0, 0), RGB(128, 0, 0));
        p.Glyph(U'X', RGB(255, 255, 255));
        break;
    case kQuestion:
        p.Disc(RGB(0, 70, 200), RGB(0, 35, 100));
        p.Glyph(U'?', RGB(255, 255, 255));
        break;
    case kExclamation: {
        std::vector<PointF> triangle{{16, 1}, {31, 29}, {1, 29}};
        p.Paint(FillPolygon(triangle, ALTERNATE, RECT{0, 0, kSize, kSize}), RGB(255, 204, 0));
        p.Glyph(U'!', RGB(0, 0, 0));
        break;
    }
    case kAsterisk:
        p.Disc(RGB(0, 70, 200), RGB(0, 35, 100));
        p.Glyph(U'i', RGB(255, 255, 255));
        break;
    case kApplication:
    case kWinLogo:
        // IDI_APPLICATION and IDI_WINLOGO share one picture: a black frame, a white inside and a
        // dark blue band along rows 5 to 9.
        p.Rect(RECT{2, 4, 30, 28}, RGB(0, 0, 0));
        p.Rect(RECT{3, 5, 29, 27}, RGB(255, 255, 255));
        p.Rect(RECT{3, 5, 29, 10}, RGB(10, 36, 106));
        break;
    default:
        // Unknown ids return before Finish, so nothing is registered for them.
        return nullptr;
    }
    return p.Finish(id);
}

} // namespace

std::shared_ptr<Icon> StockIcon(WORD id) {
    static std::map<WORD, std::shared_ptr<Icon>> icons;
    // Each id is drawn once and the same Icon is returned afterwards; a null result is not cached,
    // so an unknown id is tried again on every call.
    if (auto it = icons.find(id); it != icons.end())
        return it->second;
    auto icon = Draw(id);
    if (icon)
        icons[id] = icon;
    return icon;
}

} // namespace qd::gdi
