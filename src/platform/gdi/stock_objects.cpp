// Stock objects and system colours.
#include "drawing_objects.h"
#include "palette.h"

#include <array>
#include <cstring>

namespace qd::gdi {
namespace {

// The colours of the classic Windows Standard scheme, by COLOR_ index.
constexpr COLORREF kSystemColors[] = {
    RGB(212, 208, 200), // COLOR_SCROLLBAR
    RGB(58, 110, 165),  // COLOR_BACKGROUND
    RGB(10, 36, 106),   // COLOR_ACTIVECAPTION
    RGB(128, 128, 128), // COLOR_INACTIVECAPTION
    RGB(212, 208, 200), // COLOR_MENU
    RGB(255, 255, 255), // COLOR_WINDOW
    RGB(0, 0, 0),       // COLOR_WINDOWFRAME
    RGB(0, 0, 0),       // COLOR_MENUTEXT
    RGB(0, 0, 0),       // COLOR_WINDOWTEXT
    RGB(255, 255, 255), // COLOR_CAPTIONTEXT
    RGB(212, 208, 200), // COLOR_ACTIVEBORDER
    RGB(212, 208, 200), // COLOR_INACTIVEBORDER
    RGB(128, 128, 128), // COLOR_APPWORKSPACE
    RGB(10, 36, 106),   // COLOR_HIGHLIGHT
    RGB(255, 255, 255), // COLOR_HIGHLIGHTTEXT
    RGB(212, 208, 200), // COLOR_BTNFACE
    RGB(128, 128, 128), // COLOR_BTNSHADOW
    RGB(128, 128, 128), // COLOR_GRAYTEXT
    RGB(0, 0, 0),       // COLOR_BTNTEXT
    RGB(212, 208, 200), // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255), // COLOR_BTNHIGHLIGHT
    RGB(64, 64, 64),    // COLOR_3DDKSHADOW
    RGB(212, 208, 200), // COLOR_3DLIGHT
    RGB(0, 0, 0),       // COLOR_INFOTEXT
    RGB(255, 255, 225), // COLOR_INFOBK
    RGB(181, 181, 181), // 25, unused
    RGB(0, 0, 128),     // COLOR_HOTLIGHT
    RGB(166, 202, 240), // COLOR_GRADIENTACTIVECAPTION
    RGB(192, 192, 192), // COLOR_GRADIENTINACTIVECAPTION
    RGB(49, 106, 197),  // COLOR_MENUHILIGHT
    RGB(236, 233, 216), // COLOR_MENUBAR
};
// 31 entries, indices 0 to COLOR_MENUBAR; entry 25 keeps the later colours at their COLOR_ index.
constexpr int kSystemColorCount = int(sizeof(kSystemColors) / sizeof(kSystemColors[0]));

template <class T> std::shared_ptr<T> MakeStock(std::shared_ptr<T> object) {
    // Sets the stock flag and registers the object, returning it so it can go straight into the
    // table.
    object->stock = true;
    Register(object);
    return object;
}

std::shared_ptr<Brush> NewStockBrush(UINT style, COLORREF color) {
    auto brush = std::make_shared<Brush>();
    brush->style = style;
    brush->color = color;
    return MakeStock(brush);
}

std::shared_ptr<Pen> NewStockPen(UINT style, COLORREF color) {
    auto pen = std::make_shared<Pen>();
    // Width {0, 0} is a zero-width pen, which PenOf turns into one device pixel.
    pen->log = LOGPEN{style, POINT{0, 0}, color};
    return MakeStock(pen);
}

std::shared_ptr<Font> NewStockFont(const char16_t* face, LONG height, LONG weight,
                                   BYTE pitchAndFamily) {
    auto font = std::make_shared<Font>();
    // Heights follow LOGFONT: positive values are cell heights, and the negative one given for
    // DEFAULT_GUI_FONT is a character height.
    font->log.lfHeight = height;
    font->log.lfWeight = weight;
    font->log.lfCharSet = ANSI_CHARSET;
    font->log.lfPitchAndFamily = pitchAndFamily;
    std::memcpy(font->log.lfFaceName, face,
                std::char_traits<char16_t>::length(face) * sizeof(char16_t));
    return MakeStock(font);
}

struct StockTable {
    // Indexed by stock object constant up to DC_PEN; indices that get no object stay null, which
    // GetStockObject rejects.
    std::array<std::shared_ptr<Object>, DC_PEN + 1> objects;
    std::array<std::shared_ptr<Brush>, kSystemColorCount> systemBrushes;
};

StockTable& Stock() {
    // The lambda runs once, on first use, under C++ static initialisation; the table is allocated
    // and never deleted, so stock objects stay valid until the process ends.
    static StockTable* table = [] {
        auto* t = new StockTable;
        auto& o = t->objects;
        o[WHITE_BRUSH] = NewStockBrush(BS_SOLID, RGB(255, 255, 255));
        o[LTGRAY_BRUSH] = NewStockBrush(BS_SOLID, RGB(192, 192, 192));
        o[GRAY_BRUSH] = NewStockBrush(BS_SOLID, RGB(128, 128, 128));
        o[DKGRAY_BRUSH] = NewStockBrush(BS_SOLID, RGB(64, 64, 64));
        o[BLACK_BRUSH] = NewStockBrush(BS_SOLID, RGB(0, 0, 0));
        o[NULL_BRUSH] = NewStockBrush(BS_NULL, 0);
        o[WHITE_PEN] = NewStockPen(PS_SOLID, RGB(255, 255, 255));
        o[BLACK_PEN] = NewStockPen(PS_SOLID, RGB(0, 0, 0));
        o[NULL_PEN] = NewStockPen(PS_NULL, 0);
        o[OEM_FIXED_FONT] = NewStockFont(u"Terminal", 12, FW_NORMAL, FIXED_PITCH | FF_MODERN);
        o[ANSI_FIXED_FONT] = NewStockFont(u"Courier", 13, FW_NORMAL, FIXED_PITCH | FF_MODERN);
        o[ANSI_VAR_FONT] = NewStockFont(u"MS Sans Serif", 13, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
        o[SYSTEM_FONT] = NewStockFont(u"System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS);
        // SYSTEM_FONT and DEVICE_DEFAULT_FONT are two objects with the same attributes.
        o[DEVICE_DEFAULT_FONT] = NewStockFont(u"System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS);
        o[DEFAULT_PALETTE] = DefaultPalette();
        o[SYSTEM_FIXED_FONT] = NewStockFont(u"Fixedsys", 15, FW_NORMAL, FIXED_PITCH | FF_MODERN);
        o[DEFAULT_GUI_FONT] =
            NewStockFont(u"MS Shell Dlg", -11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
        auto dcBrush = NewStockBrush(BS_SOLID, RGB(255, 255, 255));
        // The DC brush and pen are ordinary stock objects told apart by a flag, white and black to
        // begin with.
        dcBrush->dcBrush = true;
        o[DC_BRUSH] = dcBrush;
        auto dcPen = NewStockPen(PS_SOLID, RGB(0, 0, 0));
        dcPen->dcPen = true;
        o[DC_PEN] = dcPen;
        // One brush per system colour, so each COLOR_ index has a single shared brush for
        // GetSysColorBrush and for FillRect's colour-index brushes.
        for (int i = 0; i < kSystemColorCount; ++i)
            t->systemBrushes[i] = NewStockBrush(BS_SOLID, kSystemColors[i]);
        return t;
    }();
    return *table;
}

} // namespace

std::shared_ptr<Pen> StockPen(int index) {
    // The cast doesn't check the object's kind: index must name a pen slot, as it must name a
    // brush or font slot for the two functions below.
    return std::static_pointer_cast<Pen>(Stock().objects[index]);
}

std::shared_ptr<Brush> StockBrush(int index) {
    return std::static_pointer_cast<Brush>(Stock().objects[index]);
}

std::shared_ptr<Font> StockFont(int index) {
    return std::static_pointer_cast<Font>(Stock().objects[index]);
}

std::shared_ptr<Brush> SystemColorBrush(int index) {
    // Indices outside 0 to 30 give null.
    if (index < 0 || index >= kSystemColorCount)
        return nullptr;
    return Stock().systemBrushes[index];
}

COLORREF SystemColor(int index) {
    return index >= 0 && index < kSystemColorCount ? kSystemColors[index] : CLR_INVALID;
}

} // namespace qd::gdi

using namespace qd::gdi;

extern "C" {

HGDIOBJ WINAPI GetStockObject(int index) {
    auto guard = Lock();
    // An index outside 0 to DC_PEN, or one that has no object, sets ERROR_INVALID_PARAMETER and
    // returns null.
    if (index < 0 || index > DC_PEN || !Stock().objects[index]) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return HandleOf(Stock().objects[index].get());
}

DWORD WINAPI GetSysColor(int index) {
    COLORREF color = SystemColor(index);
    // An unknown index gives 0, which is black, rather than CLR_INVALID.
    return color == CLR_INVALID ? 0 : color;
}

HBRUSH WINAPI GetSysColorBrush(int index) {
    auto guard = Lock();
    // The brush returned is one of the shared brushes built with the table.
    return HandleOf<HBRUSH>(SystemColorBrush(index).get());
}

} // extern "C"
