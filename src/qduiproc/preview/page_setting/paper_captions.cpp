/*
 * Draws the paper captions over the page preview: the document paper's name and size, a white down
 * arrow, the output paper's name and size, and the copy count at the bottom right. Names come from
 * the paper tables or, for form papers, from the names cached in CurrentServerForm and
 * CurrentCustomPaperName, which LookupCustomPaperName fills from the printer. Sizes are printable
 * areas in tenths of a millimetre, written in millimetres or in hundredths of an inch. A line too
 * wide for the room is cut to end in an ellipsis.
 */
#include "paper_captions.h"

#include "pages/number_text.h"
#include "settings/custom_paper_data.h"
#include "settings/option_tables.h"
#include "settings/paper_area.h"
#include "settings/paper_ids.h"
#include "settings/paper_list.h"
#include "stores/printer_name.h"

#include <common/bounded_text.h>

#include <algorithm>
#include <iterator>

namespace {

constexpr int16_t kUserSize = 256;
constexpr int kMargin = 2;
constexpr WCHAR kEllipsis[] = u"...";
constexpr int kEllipsisChars = 3;
constexpr int kNumberChars = 16;
// A caption line: the name, two numbers and the unit.
constexpr int kCaptionChars = kNameChars + 2 * kNumberChars + 16;

struct Caption {
    WCHAR name[kNameChars] = {};
    int32_t width = 0, length = 0; // 0.1 mm
};

int TextWidth(HDC dc, const WCHAR* text, int length, int* height = nullptr) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text, length, &size);
    if (height)
        *height = size.cy;
    return size.cx;
}

int TextWidth(HDC dc, const WCHAR* text, int* height = nullptr) {
    return TextWidth(dc, text, lstrlenW(text), height);
}

const WCHAR* KeptFormName(int32_t paper) {
    return IsServerFormId(paper) ? CurrentServerForm.name : CurrentCustomPaperName;
}

template <typename Table>
void TableName(const Table& table, int32_t id, WCHAR (&name)[kNameChars]) {
    int row = FindRowById(table, id);
    CopyBoundedText(name, kNameChars, row < 0 ? u"" : table.rows[row].name, kNameChars);
}

// A form paper takes its cached name, and only an empty cache makes it ask the printer, which also
// refills the cache. The size stays 0 by 0 when no printable area is found.
void CaptionOf(const PageContext* context, const DocSettings& s, int32_t paper, bool output,
               Caption& caption) {
    if (IsFormPaperId(paper)) {
        CopyBoundedText(caption.name, kNameChars, KeptFormName(paper), kNameChars);
        if (!caption.name[0])
            LookupCustomPaperName(context, s, caption.name);
    } else if (output) {
        TableName(OutPaperTable, paper, caption.name);
    } else {
        TableName(PaperTable, paper, caption.name);
    }
    PaperArea area{};
    if (GetPaperPrintableArea(s, paper, output, &area)) {
        caption.width = area.width;
        caption.length = area.length;
    }
}

void Number(int32_t value, int32_t whole, void (*format)(int32_t, WCHAR*, int),
            WCHAR (&text)[kNumberChars]) {
    // Whole values print as plain integers: 2100 tenths with whole 10 gives "210". Other values,
    // such as 2975, go to the formatter.
    if (value % whole == 0)
        wsprintfW(text, u"%d", value / whole);
    else
        format(value, text, kNumberChars);
}

void CaptionText(const Caption& c, bool inches, WCHAR (&text)[kCaptionChars]) {
    WCHAR width[kNumberChars], length[kNumberChars];
    if (!inches) {
        Number(c.width, 10, FormatTenths, width);
        Number(c.length, 10, FormatTenths, length);
        wsprintfW(text, u"%s (%sx%smm)", c.name, width, length);
        return;
    }
    // Converts tenths of a millimetre to hundredths of an inch, rounded to nearest. 2794 gives
    // (279400 + 127) / 254 = 1100, shown as "11", while 2159 gives 850, which goes to
    // FormatHundredths.
    auto hundredths = [](int32_t v) { return (v * 100 + 127) / 254; };
    Number(hundredths(c.width), 100, FormatHundredths, width);
    Number(hundredths(c.length), 100, FormatHundredths, length);
    wsprintfW(text, u"%s (%sx%sinch)", c.name, width, length);
}

bool OutputInInches(const DocSettings& s) {
    bool original = s.OutPaperSize == kOutPaperOriginal || s.OutPaperSize == kOutPaperOriginalAlt;
    // For a user-size document, the unit is the document's when the output keeps the original
    // size, and the output's otherwise. For any other document, inches are used only for user-size
    // output with a nonzero unit.
    if (s.PaperSize == kUserSize)
        return original ? s.UserPaper_Unit != 0 : s.OutUserPaper_Unit != 0;
    return s.OutPaperSize == kUserSize && s.OutUserPaper_Unit != 0;
}

// The line, shortened when it is wider than the room (or as wide, for the first line).
void DrawLine(HDC dc, const RECT& area, int x, int y, const WCHAR* text, bool shortenWhenEqual) {
    int room = area.right - 2 * (area.left + kMargin);
    int width = TextWidth(dc, text);
    WCHAR fitted[kCaptionChars + kEllipsisChars];
    // The first line is also cut when it exactly fills the room; the second line only when it is
    // wider.
    if (width > room || (shortenWhenEqual && width == room)) {
        FitTextWithEllipsis(dc, text, width, room, fitted, kCaptionChars + kEllipsisChars);
        text = fitted;
    }
    ExtTextOutW(dc, x, y, ETO_CLIPPED, &area, text, static_cast<UINT>(lstrlenW(text)), nullptr);
}

void DrawDownArrow(HDC dc, int left, int top, int letterHeight) {
    // The triangle sits in a letter-high square inset by a quarter: a letter height of 12 gives
    // corners at 3,3, 9,3 and 6,9 from the top-left. The stock white pen and brush are swapped
    // back afterwards.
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

void ServerFormName(HANDLE printer, const DocSettings& s, WCHAR (&name)[kNameChars]) {
    WCHAR printerName[MAX_PATH];
    if (!GetPrinterName(printer, printerName, MAX_PATH))
        return;
    CustomPaperData custom{};
    ReadCustomPaperData(printer, &custom);
    PaperListEntry* list = nullptr;
    int count = BuildPaperList(printerName, &custom, TRUE, &list);
    // The first entry that matches the id and the form width and length wins, since the loop stops
    // once a name is set.
    for (int i = 0; i < count && !name[0]; ++i)
        if (list[i].id == s.PaperSize && list[i].width == s.FormWidth &&
            list[i].length == s.FormLength)
            CopyBoundedText(name, kNameChars, list[i].name, std::size(list[i].name));
    FreePaperList(list);
}

void CustomPaperNameOf(HANDLE printer, const DocSettings& s, WCHAR (&name)[kNameChars]) {
    CustomPaperData custom{};
    if (!ReadCustomPaperData(printer, &custom))
        return;
    // Entry sizes are divided by 100 before being compared with the form size. Unlike in the
    // server-form search, a later match overwrites an earlier one.
    for (int i = 0; i < CustomPaperCount(&custom); ++i) {
        const CustomPaperEntry& paper = custom.papers[i];
        if (paper.id == s.PaperSize && paper.width / 100 == s.FormWidth &&
            paper.length / 100 == s.FormLength) {
            WCHAR kept[kCustomPaperNameChars + 1];
            CustomPaperName(paper, kept);
            CopyBoundedText(name, kNameChars, kept, std::size(kept));
        }
    }
}

} // namespace

void LookupCustomPaperName(const PageContext* context, const DocSettings& s,
                           WCHAR (&name)[kNameChars]) {
    // The name is cleared first, so no printer, or a paper id that is neither a server form nor a
    // custom paper, leaves it empty. The name found, empty or not, is copied to the matching
    // cache, at most 31 characters.
    name[0] = 0;
    HANDLE printer = GetPrinterHandle(context);
    if (!printer || printer == INVALID_HANDLE_VALUE)
        return;
    if (IsServerFormId(s.PaperSize)) {
        ServerFormName(printer, s, name);
        lstrcpynW(CurrentServerForm.name, name, 32);
    } else if (IsCustomPaperId(s.PaperSize)) {
        CustomPaperNameOf(printer, s, name);
        lstrcpynW(CurrentCustomPaperName, name, 32);
    }
}

void FitTextWithEllipsis(HDC dc, const WCHAR* text, int textWidth, int available, WCHAR* fitted,
                         int fittedChars) {
    int suffixWidth = TextWidth(dc, kEllipsis);
    int room = available - suffixWidth;
    int length = lstrlenW(text);
    // The average character width, kept in hundredths, gives a first guess: 40 characters 400 wide
    // average 1000, so 170 units of room guess 17 characters. The guess then drops one character
    // at a time until it measures as fitting.
    int average = length > 0 ? textWidth * 100 / length : 0;
    int kept = 0;
    if (room > 0 && average > 0) {
        kept = std::min(length, room * 100 / average);
        for (int tries = kept; tries > 0 && kept > 0; --tries) {
            if (TextWidth(dc, text, kept) <= room)
                break;
            --kept;
        }
    }
    // The clamp leaves room in the buffer for the three dots and the terminator; with no room at
    // all, only the ellipsis remains.
    kept = std::clamp(kept, 0, fittedChars - kEllipsisChars - 1);
    lstrcpynW(fitted, text, kept + 1);
    lstrcpynW(fitted + kept, kEllipsis, kEllipsisChars + 1);
}

void DrawPaperCaptions(HDC dc, const RECT& area, const PageContext* context, HFONT font) {
    const DocSettings* settings = GetDocSettings(context);
    if (!settings)
        return;
    const DocSettings& s = *settings;
    Caption document;
    CaptionOf(context, s, s.PaperSize, false, document);
    bool original = s.OutPaperSize == kOutPaperOriginal || s.OutPaperSize == kOutPaperOriginalAlt;
    // Output left at the original size reuses the document caption's name and size.
    Caption output = document;
    if (!original)
        CaptionOf(context, s, s.OutPaperSize, true, output);

    // SaveDC and RestoreDC put back the font, text colour and background mode, so the caller's DC
    // is left as it was.
    int saved = SaveDC(dc);
    SelectObject(dc, font);
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, TRANSPARENT);
    int x = area.left + kMargin, y = area.top + kMargin;
    WCHAR line[kCaptionChars];
    CaptionText(document, s.PaperSize == kUserSize && s.UserPaper_Unit, line);
    int firstHeight = 0;
    TextWidth(dc, line, &firstHeight);
    DrawLine(dc, area, x, y, line, true);

    int letterHeight = 0;
    int letterWidth = TextWidth(dc, u"X", &letterHeight);
    int arrowTop = area.top + firstHeight + kMargin;
    DrawDownArrow(dc, area.left + letterWidth / 4 + kMargin, arrowTop, letterHeight);
    CaptionText(output, OutputInInches(s), line);
    DrawLine(dc, area, x, arrowTop + letterHeight, line, false);

    WCHAR copies[kNumberChars];
    wsprintfW(copies, u"x%d", int{s.Copies});
    int copiesHeight = 0;
    int copiesWidth = TextWidth(dc, copies, &copiesHeight);
    TextOutW(dc, area.right - copiesWidth - kMargin, area.bottom - copiesHeight - kMargin, copies,
             lstrlenW(copies));
    RestoreDC(dc, saved);
}
