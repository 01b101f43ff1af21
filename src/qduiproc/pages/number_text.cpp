/*
 * Converts between fixed-point integers and their text, and edits wide-character strings for the
 * driver's pages. Values are held as tenths or hundredths, so 1234 hundredths reads as "12.34".
 * Parsing always goes through hundredths, and ParseTenths divides that result. FilterNumericEdit
 * trims an edit control's text at its first disallowed character. DuplicateText and AppendText
 * return LocalAlloc blocks that the caller frees with LocalFree.
 */
#include "number_text.h"

#include "settings/module_state.h"

#include <common/picture_library_ids.h>

#include <climits>

namespace {

// Leaves room for the two decimal places.
constexpr int32_t kLargestIntegerPart = (INT32_MAX - 99) / 100;

// Counts a leading minus as a character, so -1234 gives 5. The value is widened to 64 bits before
// it is negated.
int DecimalChars(int32_t value) {
    int64_t v = value;
    int chars = v < 0 ? 2 : 1;
    for (v = v < 0 ? -v : v; v >= 10; v /= 10)
        ++chars;
    return chars;
}

// The sign is printed separately and the magnitude split by scale. For example, -5 at scale 100
// gives "-" with 0 and 5, which is "-0.05". lstrcpynW cuts the text to chars - 1 characters.
void FormatFixed(int32_t value, int32_t scale, const WCHAR* format, WCHAR* buffer, int chars) {
    if (chars <= 0)
        return;
    int64_t magnitude = value < 0 ? -int64_t{value} : value;
    WCHAR text[32];
    wsprintfW(text, format, value < 0 ? u"-" : u"", static_cast<int>(magnitude / scale),
              static_cast<int>(magnitude % scale));
    lstrcpynW(buffer, text, chars);
}

bool IsDigit(WCHAR c) {
    return c >= u'0' && c <= u'9';
}

bool IsAllowed(WCHAR c, BOOL allowMinus, BOOL allowPoint) {
    return IsDigit(c) || (allowMinus && c == u'-') || (allowPoint && c == u'.');
}

} // namespace

// Width of the wider of the two numbers; for example, 100 and -5 give 3 and 2, so 3.
int DigitLimit(int32_t a, int32_t b) {
    int x = DecimalChars(a);
    int y = DecimalChars(b);
    return x > y ? x : y;
}

void FormatTenths(int32_t value, WCHAR* buffer, int chars) {
    FormatFixed(value, 10, u"%s%d.%01d", buffer, chars);
}

void FormatHundredths(int32_t value, WCHAR* buffer, int chars) {
    FormatFixed(value, 100, u"%s%d.%02d", buffer, chars);
}

// Skips leading blanks, takes one sign, then digits. The whole part sticks at kLargestIntegerPart
// once another digit would pass it. At most two decimals are read, and a short one is padded. For
// example, " -12.3x" gives sign -1, whole 12 and fraction 30, so -1230.
int32_t ParseHundredths(const WCHAR* text) {
    if (!text)
        return 0;
    while (*text == u' ' || *text == u'\t')
        ++text;
    int32_t sign = 1;
    if (*text == u'-' || *text == u'+')
        sign = *text++ == u'-' ? -1 : 1;
    int32_t whole = 0;
    for (; IsDigit(*text); ++text)
        whole = whole > (kLargestIntegerPart - (*text - u'0')) / 10 ? kLargestIntegerPart
                                                                    : whole * 10 + (*text - u'0');
    int32_t fraction = 0;
    if (*text == u'.') {
        ++text;
        for (int place = 0; place < 2; ++place) {
            fraction = fraction * 10 + (IsDigit(*text) ? *text - u'0' : 0);
            // Stops at the terminator, so a single decimal pads with 0 instead of reading past the
            // end.
            if (*text)
                ++text;
        }
    }
    return sign * (whole * 100 + fraction);
}

// Integer division truncates toward zero: "1.25" is 125 hundredths, which gives 12 tenths.
int32_t ParseTenths(const WCHAR* text) {
    return ParseHundredths(text) / 10;
}

// Returns at once when every character is allowed. Otherwise the text is cut at the first other
// character and the caret is put at the cut, so "12a3" becomes "12" with the caret at 2. Minus and
// point are accepted at any position.
void FilterNumericEdit(HWND window, int control, const WCHAR* text, BOOL allowMinus,
                       BOOL allowPoint) {
    if (!text)
        return;
    int cut = 0;
    while (text[cut] && IsAllowed(text[cut], allowMinus, allowPoint))
        ++cut;
    if (!text[cut])
        return;
    WCHAR* kept = DuplicateText(text);
    if (!kept)
        return;
    kept[cut] = 0;
    SetDlgItemTextW(window, control, kept);
    SendDlgItemMessageW(window, control, EM_SETSEL, cut, cut);
    LocalFree(kept);
}

// Returns a zero-filled LocalAlloc copy, or nullptr for null input or a failed allocation.
WCHAR* DuplicateText(const WCHAR* text) {
    if (!text)
        return nullptr;
    int length = lstrlenW(text);
    auto* copy = static_cast<WCHAR*>(LocalAlloc(LPTR, (length + 2) * sizeof(WCHAR)));
    if (copy)
        lstrcpynW(copy, text, length + 1);
    return copy;
}

// On success the old block is freed and only the joined block is returned. When the allocation
// fails, or either input is null, nullptr is returned and text is not freed.
WCHAR* AppendText(WCHAR* text, const WCHAR* suffix) {
    if (!text || !suffix)
        return nullptr;
    int length = lstrlenW(text);
    int extra = lstrlenW(suffix);
    auto* joined = static_cast<WCHAR*>(LocalAlloc(LPTR, (length + extra + 2) * sizeof(WCHAR)));
    if (!joined)
        return nullptr;
    lstrcpynW(joined, text, length + 1);
    lstrcpynW(joined + length, suffix, extra + 1);
    LocalFree(text);
    return joined;
}

// Values 1 to 3 select consecutive strings starting at IDS_QDIMG_DUPLEX_NONE. Any other value, or
// a failed load, leaves an empty string.
void LoadDuplexName(int32_t doubleSides, WCHAR* buffer, int chars) {
    if (chars <= 0)
        return;
    buffer[0] = 0;
    if (doubleSides < 1 || doubleSides > 3)
        return;
    UINT id = IDS_QDIMG_DUPLEX_NONE + static_cast<UINT>(doubleSides - 1);
    if (LoadStringW(GetImageModule(), id, buffer, chars) == 0)
        buffer[0] = 0;
}
