#include "paper_captions.h"

#include "pages/number_text.h"
#include "settings/custom_paper_data.h"
#include "settings/option_tables.h"
#include "settings/paper_area.h"
#include "settings/paper_ids.h"
#include "settings/paper_list.h"
#include "stores/printer_name.h"

#include <algorithm>

namespace {

constexpr int16_t kUserSize = 256;
constexpr int kMargin = 2;
constexpr WCHAR kEllipsis[] = u"...";
constexpr int kNumberChars = 16;

struct Caption {
    std::u16string name;
    int32_t width = 0, length = 0; // 0.1 mm
};

int TextWidth(HDC dc, const std::u16string& text, int* height = nullptr) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    if (height)
        *height = size.cy;
    return size.cx;
}

std::u16string KeptFormName(int32_t paper) {
    return IsServerFormId(paper) ? CurrentServerForm.name : CurrentCustomPaperName;
}

template <typename Table> std::u16string TableName(const Table& table, int32_t id) {
    int row = FindRowById(table, id);
    return row < 0 ? std::u16string() : std::u16string(table.rows[row].name);
}

Caption CaptionOf(const PageContext* context, const DocSettings& s, int32_t paper, bool output) {
    Caption caption;
    if (IsFormPaperId(paper)) {
        caption.name = KeptFormName(paper);
        if (caption.name.empty())
            caption.name = LookupCustomPaperName(context, s);
    } else {
        caption.name = output ? TableName(OutPaperTable, paper) : TableName(PaperTable, paper);
    }
    PaperArea area{};
    if (GetPaperPrintableArea(s, paper, output, &area)) {
        caption.width = area.width;
        caption.length = area.length;
    }
    return caption;
}

std::u16string Number(int32_t value, int32_t whole, void (*format)(int32_t, WCHAR*, int)) {
    WCHAR text[kNumberChars];
    if (value % whole == 0)
        wsprintfW(text, u"%d", value / whole);
    else
        format(value, text, kNumberChars);
    return text;
}

std::u16string CaptionText(const Caption& c, bool inches) {
    if (!inches)
        return c.name + u" (" + Number(c.width, 10, FormatTenths) + u"x" +
               Number(c.length, 10, FormatTenths) + u"mm)";
    auto hundredths = [](int32_t v) { return (v * 100 + 127) / 254; };
    return c.name + u" (" + Number(hundredths(c.width), 100, FormatHundredths) + u"x" +
           Number(hundredths(c.length), 100, FormatHundredths) + u"inch)";
}

bool OutputInInches(const DocSettings& s) {
    bool original = s.OutPaperSize == kOutPaperOriginal || s.OutPaperSize == kOutPaperOriginalAlt;
    if (s.PaperSize == kUserSize)
        return original ? s.UserPaper_Unit != 0 : s.OutUserPaper_Unit != 0;
    return s.OutPaperSize == kUserSize && s.OutUserPaper_Unit != 0;
}

// The line, shortened when it is wider than the room (or as wide, for the first line).
void DrawLine(HDC dc, const RECT& area, int x, int y, std::u16string text, bool shortenWhenEqual) {
    int room = area.right - 2 * (area.left + kMargin);
    int width = TextWidth(dc, text);
    if (width > room || (shortenWhenEqual && width == room))
        text = FitTextWithEllipsis(dc, text, width, room);
    ExtTextOutW(dc, x, y, ETO_CLIPPED, &area, text.c_str(), static_cast<UINT>(text.size()),
                nullptr);
}

void DrawDownArrow(HDC dc, int left, int top, int letterHeight) {
    int inset = letterHeight / 4;
    POINT corners[3] = {{left + inset, top + inset},
                        {left + letterHeight - inset, top + inset},
                        {left + letterHeight / 2, top + letterHeight - inset}};
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(WHITE_PEN));
    Polygon(dc, corners, 3);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
}

std::u16string ServerFormName(HANDLE printer, const DocSettings& s) {
    WCHAR printerName[MAX_PATH];
    if (!GetPrinterName(printer, printerName, MAX_PATH))
        return {};
    CustomPaperData custom{};
    ReadCustomPaperData(printer, &custom);
    PaperListEntry* list = nullptr;
    int count = BuildPaperList(printerName, &custom, TRUE, &list);
    std::u16string name;
    for (int i = 0; i < count && name.empty(); ++i)
        if (list[i].id == s.PaperSize && list[i].width == s.FormWidth &&
            list[i].length == s.FormLength)
            name.assign(list[i].name, std::find(list[i].name, list[i].name + 32, u'\0'));
    FreePaperList(list);
    return name;
}

std::u16string CustomPaperNameOf(HANDLE printer, const DocSettings& s) {
    CustomPaperData custom{};
    if (!ReadCustomPaperData(printer, &custom))
        return {};
    std::u16string name;
    for (int i = 0; i < CustomPaperCount(&custom); ++i) {
        const CustomPaperEntry& paper = custom.papers[i];
        if (paper.id == s.PaperSize && paper.width / 100 == s.FormWidth &&
            paper.length / 100 == s.FormLength) {
            WCHAR kept[kCustomPaperNameChars + 1];
            CustomPaperName(paper, kept);
            name = kept;
        }
    }
    return name;
}

} // namespace

std::u16string LookupCustomPaperName(const PageContext* context, const DocSettings& s) {
    HANDLE printer = GetPrinterHandle(context);
    if (!printer || printer == INVALID_HANDLE_VALUE)
        return {};
    if (IsServerFormId(s.PaperSize)) {
        std::u16string name = ServerFormName(printer, s);
        lstrcpynW(CurrentServerForm.name, name.c_str(), 32);
        return name;
    }
    if (!IsCustomPaperId(s.PaperSize))
        return {};
    std::u16string name = CustomPaperNameOf(printer, s);
    lstrcpynW(CurrentCustomPaperName, name.c_str(), 32);
    return name;
}

std::u16string FitTextWithEllipsis(HDC dc, const std::u16string& text, int textWidth,
                                   int available) {
    int suffixWidth = TextWidth(dc, kEllipsis);
    int room = available - suffixWidth;
    int length = static_cast<int>(text.size());
    int average = length > 0 ? textWidth * 100 / length : 0;
    if (room <= 0 || average <= 0)
        return kEllipsis;
    int kept = std::min(length, room * 100 / average);
    for (int tries = kept; tries > 0 && kept > 0; --tries) {
        if (TextWidth(dc, text.substr(0, kept)) <= room)
            break;
        --kept;
    }
    return text.substr(0, std::max(kept, 0)) + kEllipsis;
}

void DrawPaperCaptions(HDC dc, const RECT& area, const PageContext* context, HFONT font) {
    const DocSettings* settings = GetDocSettings(context);
    if (!settings)
        return;
    const DocSettings& s = *settings;
    Caption document = CaptionOf(context, s, s.PaperSize, false);
    bool original = s.OutPaperSize == kOutPaperOriginal || s.OutPaperSize == kOutPaperOriginalAlt;
    Caption output = original ? document : CaptionOf(context, s, s.OutPaperSize, true);

    int saved = SaveDC(dc);
    SelectObject(dc, font);
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, TRANSPARENT);
    int x = area.left + kMargin, y = area.top + kMargin;
    std::u16string first = CaptionText(document, s.PaperSize == kUserSize && s.UserPaper_Unit);
    int firstHeight = 0;
    TextWidth(dc, first, &firstHeight);
    DrawLine(dc, area, x, y, first, true);

    int letterHeight = 0;
    int letterWidth = TextWidth(dc, u"X", &letterHeight);
    int arrowTop = area.top + firstHeight + kMargin;
    DrawDownArrow(dc, area.left + letterWidth / 4 + kMargin, arrowTop, letterHeight);
    DrawLine(dc, area, x, arrowTop + letterHeight, CaptionText(output, OutputInInches(s)), false);

    WCHAR copies[kNumberChars];
    wsprintfW(copies, u"x%d", int{s.Copies});
    int copiesHeight = 0;
    int copiesWidth = TextWidth(dc, copies, &copiesHeight);
    TextOutW(dc, area.right - copiesWidth - kMargin, area.bottom - copiesHeight - kMargin, copies,
             lstrlenW(copies));
    RestoreDC(dc, saved);
}
