// On-disk records of the device-capability file QDDEVCAP.VPD: one block of bytes whose
// references are 32-bit offsets from the start of the file, integers little-endian,
// keywords 8-bit NUL-terminated, display texts UTF-16 NUL-terminated. Sections form a
// chain that starts right behind the 8-byte header.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little,
              "the capability file is read in place as little-endian");

namespace qd {

// The readers visit at most this many sections of a chain.
constexpr uint32_t kMaxCapSections = 500;
constexpr uint32_t kCapFirstSection = 8;
constexpr uint32_t kCapSectionNameBytes = 32;

#pragma pack(push, 1)

struct CapFileHeader {
    uint32_t reserved;
    uint32_t endOffset; // section offsets must be below it
};

struct CapSectionRecord {
    char name[kCapSectionNameBytes];
    uint32_t firstText; // first item of the text chain
    uint8_t layout;     // reserved for readers; the compiler keeps the item layout here
    uint8_t reserved[11];
    uint32_t next; // at or above the end offset: the chain ends
};

// Directly behind the section record.
struct CapOptionBlock {
    uint32_t count;       // items, and texts in the text chain
    uint32_t defaultItem; // offset of one of the items
    uint32_t itemArray;   // offset of `count` item offsets, in display order
};

// At section offset 64 in the range sections.
struct CapRangeBlock {
    uint8_t reserved[16];
    int32_t minimum;
    int32_t maximum;
    int32_t defaultValue;
    uint8_t reserved2[4];
};

struct CapTextItem {
    uint32_t keyword;
    uint8_t reserved[4];
    uint32_t text;
    uint32_t next;
};

// The general option item: trays, collation, media, output trays, folding, installables.
struct CapOptionItem {
    uint32_t keyword;
    uint8_t reserved[4];
    uint32_t text;
    int32_t id;
    uint8_t reserved2[4];
    int16_t extra;
    uint8_t reserved3[2];
    uint32_t present; // 0 leaves an input tray's row empty
};

struct CapPaperItem {
    uint32_t keyword;
    uint8_t reserved[4];
    uint32_t text;
    uint8_t reserved2[4];
    int32_t id;
    uint8_t reserved3[4];
    int32_t width;       // 0.1 mm
    int32_t length;      // 0.1 mm
    int32_t widthPoints; // 0: the reader computes it
    int32_t lengthPoints;
    uint8_t reserved4[8];
    int32_t margins[4]; // left, top, right, bottom, 0.1 mm
};

struct CapResolutionItem {
    uint32_t keyword; // carries a number from its sixth character on
    uint8_t reserved[4];
    uint32_t text;
    uint8_t reserved2[8];
    int32_t x;
    int32_t y;
    int32_t extra;
};

struct CapWatermarkItem {
    uint32_t keyword; // "WM_None" marks the no-watermark entry
    uint8_t reserved[4];
    uint32_t displayText; // inside the reserved bytes: the name again, for generic item readers
    uint8_t reserved2[8];
    uint32_t name;
    uint8_t reserved3[8];
    uint32_t text;
    uint8_t reserved4[8];
    uint32_t font;
    int16_t style;
    uint8_t reserved5[2];
    uint16_t size;
    uint8_t reserved6[2];
    uint32_t color; // COLORREF
    int16_t angle;
    uint8_t reserved7[2];
    int32_t x; // -100..100
    int32_t y;
    uint16_t frame;
    uint8_t reserved8[2];
};

#pragma pack(pop)

// Every item begins with its keyword offset and holds its display text offset at byte 8.
constexpr uint32_t kCapItemKeyword = 0;
constexpr uint32_t kCapItemText = 8;
constexpr uint32_t kCapOptionBlockOffset = sizeof(CapSectionRecord);
constexpr uint32_t kCapRangeBlockOffset = 64;

static_assert(sizeof(CapFileHeader) == 8);
static_assert(sizeof(CapSectionRecord) == 52);
static_assert(offsetof(CapSectionRecord, firstText) == 32);
static_assert(offsetof(CapSectionRecord, layout) == 36);
static_assert(offsetof(CapSectionRecord, next) == 48);
static_assert(sizeof(CapOptionBlock) == 12);
static_assert(sizeof(CapRangeBlock) == 32);
static_assert(offsetof(CapRangeBlock, minimum) == 16);
static_assert(offsetof(CapRangeBlock, maximum) == 20);
static_assert(offsetof(CapRangeBlock, defaultValue) == 24);
static_assert(sizeof(CapTextItem) == 16);
static_assert(offsetof(CapTextItem, text) == 8);
static_assert(offsetof(CapTextItem, next) == 12);
static_assert(sizeof(CapOptionItem) == 28);
static_assert(offsetof(CapOptionItem, id) == 12);
static_assert(offsetof(CapOptionItem, extra) == 20);
static_assert(offsetof(CapOptionItem, present) == 24);
static_assert(sizeof(CapPaperItem) == 64);
static_assert(offsetof(CapPaperItem, id) == 16);
static_assert(offsetof(CapPaperItem, width) == 24);
static_assert(offsetof(CapPaperItem, widthPoints) == 32);
static_assert(offsetof(CapPaperItem, margins) == 48);
static_assert(sizeof(CapResolutionItem) == 32);
static_assert(offsetof(CapResolutionItem, x) == 20);
static_assert(offsetof(CapResolutionItem, extra) == 28);
static_assert(sizeof(CapWatermarkItem) == 76);
static_assert(offsetof(CapWatermarkItem, displayText) == kCapItemText);
static_assert(offsetof(CapWatermarkItem, name) == 20);
static_assert(offsetof(CapWatermarkItem, text) == 32);
static_assert(offsetof(CapWatermarkItem, font) == 44);
static_assert(offsetof(CapWatermarkItem, style) == 48);
static_assert(offsetof(CapWatermarkItem, size) == 52);
static_assert(offsetof(CapWatermarkItem, color) == 56);
static_assert(offsetof(CapWatermarkItem, angle) == 60);
static_assert(offsetof(CapWatermarkItem, x) == 64);
static_assert(offsetof(CapWatermarkItem, y) == 68);
static_assert(offsetof(CapWatermarkItem, frame) == 72);

// Item layouts. The compiler records the layout of a section in its record's reserved byte
// 36 so that a dump shows the items as written; the product's readers know the layout from
// the section name alone and never look at that byte.
enum class CapLayout : uint8_t {
    Unknown = 0,
    Text = 1,       // CapTextItem
    Option = 2,     // CapOptionItem
    Paper = 3,      // CapPaperItem
    Resolution = 4, // CapResolutionItem
    Watermark = 5,  // CapWatermarkItem
    Range = 6,      // texts, and a CapRangeBlock at section offset 64
};

} // namespace qd
