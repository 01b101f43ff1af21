// The watermark record: one named text mark with its font, style, size, colour, angle,
// position and frame. Persisted byte for byte inside the private settings record, in the
// printer data and in the user's registry hive, so its layout is fixed in every build.
#pragma once

#include <windef.h>

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct WatermarkRecord {
    WCHAR Name[32];     // list key shown to the user, zero-terminated
    WCHAR Text[32];     // text to print
    WCHAR FontFace[32]; // font face name
    int16_t Style;      // 1 regular, 2 italic, 3 bold, 4 bold italic
    uint16_t PointSize; // size in points
    uint32_t Color;     // COLORREF, red in the low byte
    int16_t Angle;      // degrees
    int32_t PositionX;  // -100 to 100
    int32_t PositionY;  // -100 to 100
    uint8_t Reserved[8];
    uint16_t Frame; // 1 none, 2 circle, 3 square
};
#pragma pack(pop)

static_assert(sizeof(WatermarkRecord) == 220);
static_assert(offsetof(WatermarkRecord, Text) == 64);
static_assert(offsetof(WatermarkRecord, FontFace) == 128);
static_assert(offsetof(WatermarkRecord, Style) == 192);
static_assert(offsetof(WatermarkRecord, PointSize) == 194);
static_assert(offsetof(WatermarkRecord, Color) == 196);
static_assert(offsetof(WatermarkRecord, Angle) == 200);
static_assert(offsetof(WatermarkRecord, PositionX) == 202);
static_assert(offsetof(WatermarkRecord, PositionY) == 206);
static_assert(offsetof(WatermarkRecord, Reserved) == 210);
static_assert(offsetof(WatermarkRecord, Frame) == 218);

// Frame codes.
inline constexpr uint16_t kWatermarkFrameNone = 1;
inline constexpr uint16_t kWatermarkFrameCircle = 2;
inline constexpr uint16_t kWatermarkFrameSquare = 3;
