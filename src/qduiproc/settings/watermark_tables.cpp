/*
 * Fills the default watermark table with six built-in watermarks, each with its own style, size,
 * angle, position and frame, and fills the watermark font table with five faces. It then sets the
 * no-watermark text and the default watermark font. Clear is called on both tables before their
 * rows are written.
 */
#include "watermark_tables.h"

FixedTable<WatermarkRecord, kWatermarkItems + 1> DefaultWatermarks;
FixedTable<FontFaceRow, kWatermarkFontRows> WatermarkFontTable;
WCHAR NoWatermarkText[kNameChars];
WCHAR DefaultWatermarkFont[kNameChars];

namespace {

struct BuiltInWatermark {
    const WCHAR* name;
    const WCHAR* text;
    int16_t style;
    uint16_t size;
    int16_t angle;
    int32_t x;
    int32_t y;
    uint16_t frame;
};

constexpr BuiltInWatermark kWatermarks[] = {
    {u"CONFIDENTIAL", u"Confidential", 1, 200, 0, 0, 0, kWatermarkFrameCircle},
    {u"TOP SECRET", u"Top Secret", 3, 48, 0, 28, -36, kWatermarkFrameSquare},
    {u"COPY", u"Copy", 3, 48, 0, 28, -36, kWatermarkFrameSquare},
    {u"DO NOT COPY", u"Do Not Copy", 3, 48, -45, 50, -50, kWatermarkFrameSquare},
    {u"DRAFT", u"Draft", 1, 114, 45, 0, 0, kWatermarkFrameNone},
    {u"FINAL", u"Final", 1, 88, 45, 0, 0, kWatermarkFrameNone},
};

constexpr const WCHAR* kFontFaces[] = {u"Arial", u"Courier", u"Times New Roman", u"Symbol",
                                       u"Wingdings"};

constexpr COLORREF kRed = 0x000000FF;

} // namespace

void ResetWatermarkTables() {
    DefaultWatermarks.Clear();
    size_t i = 0;
    for (const BuiltInWatermark& mark : kWatermarks) {
        // Every field of a built-in row comes from kWatermarks, except the font face and the
        // colour, which are the same for every built-in.
        WatermarkRecord& row = DefaultWatermarks.rows[i++];
        SetRowName(row.Name, mark.name);
        SetRowName(row.Text, mark.text);
        SetRowName(row.FontFace, u"Arial");
        row.Style = mark.style;
        row.PointSize = mark.size;
        row.Color = kRed;
        row.Angle = mark.angle;
        row.PositionX = mark.x;
        row.PositionY = mark.y;
        row.Frame = mark.frame;
    }
    WatermarkFontTable.Clear();
    i = 0;
    for (const WCHAR* face : kFontFaces)
        SetRowName(WatermarkFontTable.rows[i++].face, face);
    SetRowName(NoWatermarkText, u"<None>");
    SetRowName(DefaultWatermarkFont, u"MS UI Gothic");
}
