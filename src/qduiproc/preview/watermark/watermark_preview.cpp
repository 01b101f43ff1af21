/*
 * Keeps the sheet's watermark preview state. CreateWatermarkPreview returns a zeroed block, which
 * setters fill from the paper size, a watermark record or single edited values; each setter does
 * nothing when given a null preview. The paper size is stored in tenths of a millimetre,
 * hundredths of an inch and points, and FitPreviewPage places the page in pixels for the painter's
 * mapping.
 */
#include "watermark_preview.h"

#include "preview_font.h"

#include "settings/paper_area.h"

#include <algorithm>

namespace {

struct StyleLook {
    LONG weight;
    BYTE italic;
};

// Styles 1 to 4: regular, italic, bold, bold italic.
constexpr StyleLook kStyles[] = {{FW_NORMAL, 0}, {FW_NORMAL, 1}, {FW_BOLD, 0}, {FW_BOLD, 1}};

int32_t TenthMmToHundredthInch(int32_t value) {
    // Rounds half up: 2100 gives (210000 + 127) / 254 = 827.
    return (value * 100 + 127) / 254;
}

// A record's text field, which need not end within its characters.
void CopyRecordText(WCHAR* to, size_t chars, const WCHAR (&field)[32]) {
    // Copies at most chars - 1 and at most 32 characters, and always terminates the result; chars
    // must be at least 1.
    size_t n = 0;
    while (n + 1 < chars && n < 32 && field[n])
        ++n;
    std::copy_n(field, n, to);
    to[n] = 0;
}

} // namespace

WatermarkPreview* CreateWatermarkPreview() {
    // LPTR zeroes the block, so every rectangle stays empty until SetPreviewPaperSize is called;
    // the result is null on failure.
    return static_cast<WatermarkPreview*>(LocalAlloc(LPTR, sizeof(WatermarkPreview)));
}

void SetPreviewPaperSize(WatermarkPreview* preview, BOOL portrait, int32_t width, int32_t length) {
    if (!preview)
        return;
    // Landscape swaps width and length, so the rectangles always match the way the page lies.
    if (!portrait)
        std::swap(width, length);
    int32_t inchWidth = TenthMmToHundredthInch(width);
    int32_t inchHeight = TenthMmToHundredthInch(length);
    preview->PageTenthMm = RECT{0, 0, width, length};
    preview->PageInches = RECT{0, 0, inchWidth, inchHeight};
    // For example, A4 portrait at 2100 by 2970 becomes 827 by 1169 hundredths of an inch and 595
    // by 841 points.
    preview->PagePoints = RECT{0, 0, inchWidth * 72 / 100, inchHeight * 72 / 100};
}

void SetPreviewWatermark(WatermarkPreview* preview, const WatermarkRecord& record) {
    if (!preview)
        return;
    CopyRecordText(preview->Text, kPreviewTextChars, record.Text);
    WCHAR face[LF_FACESIZE];
    CopyRecordText(face, LF_FACESIZE, record.FontFace);
    // FindFontByFace overwrites the whole LOGFONT, so it must come before the face, style and size
    // are set.
    FindFontByFace(face, &preview->Font);
    SetPreviewFace(&preview->Font, face);
    SetPreviewStyle(preview, record.Style);
    // The record's point size goes straight into lfHeight; the painter's mapping makes logical
    // units points.
    preview->Font.lfHeight = record.PointSize;
    preview->Font.lfWidth = 0;
    // Degrees become the tenths that lfEscapement takes; for example, 45 gives 450.
    preview->Font.lfEscapement = record.Angle * 10;
    preview->Color = record.Color;
    preview->PositionX = record.PositionX;
    preview->PositionY = record.PositionY;
    preview->Frame = record.Frame;
}

void SetPreviewStyle(WatermarkPreview* preview, int32_t style) {
    // A style outside 1 to 4 leaves weight and italic as they were.
    if (!preview || style < 1 || style > 4)
        return;
    preview->Font.lfWeight = kStyles[style - 1].weight;
    preview->Font.lfItalic = kStyles[style - 1].italic;
}

void SetPreviewText(WatermarkPreview* preview, const WCHAR* text) {
    // Truncates to kPreviewTextChars - 1 characters plus a terminator.
    if (preview)
        lstrcpynW(preview->Text, text, kPreviewTextChars);
}

void SetPreviewColor(WatermarkPreview* preview, COLORREF color) {
    if (preview)
        preview->Color = color;
}

void SetPreviewFrame(WatermarkPreview* preview, int32_t frame) {
    if (preview)
        preview->Frame = frame;
}

void SetPreviewPositionX(WatermarkPreview* preview, int32_t x) {
    if (preview)
        preview->PositionX = x;
}

void SetPreviewPositionY(WatermarkPreview* preview, int32_t y) {
    if (preview)
        preview->PositionY = y;
}

void FitPreviewPage(WatermarkPreview* preview, HWND control, const DocSettings* settings) {
    if (!preview)
        return;
    bool longUserPaper = settings && settings->PaperSize == DMPAPER_USER &&
                         settings->UserPaper_Length > kLongPaperLengthMin;
    // The reference is the larger of two values: the long-paper length limit, chosen by whether a
    // user paper is longer than the minimum, and the widest long paper.
    int32_t reference = longUserPaper ? kLongPaperLengthMax : kLongPaperLengthMin;
    reference = std::max(reference, kLongPaperWidthMax);
    RECT client{};
    GetClientRect(control, &client);
    // A page as long as the reference fills the control's shorter side. For example, with a
    // shorter side of 150 and a reference of 3000, the scale is 0.05 and A4 portrait becomes 105
    // by 148 pixels.
    double scale = static_cast<double>(std::min(client.right, client.bottom)) / reference;
    auto width = static_cast<LONG>(preview->PageTenthMm.right * scale);
    auto height = static_cast<LONG>(preview->PageTenthMm.bottom * scale);
    // The page is centred in the control; any odd leftover pixel goes to the right or bottom.
    LONG left = (client.right - width) / 2;
    LONG top = (client.bottom - height) / 2;
    preview->PagePixels = RECT{left, top, left + width, top + height};
}
