// Reading the device-capability file from one block of bytes in memory. Every read is
// bounded by the block: an offset, a record or a string that does not lie wholly inside it
// fails the read, and the chains of sections and texts end when they loop or leave the
// file. No exceptions, no run-time type information and no heap, so the kernel-mode
// renderer compiles these sources too.
#pragma once

#include "cap_format.h"

#include <cstdint>

namespace qd {

struct CapImage {
    const uint8_t* bytes;
    uint32_t size;
};

// Copies `count` bytes at `offset`; fails unless all of them lie inside the image.
bool ReadCapBytes(CapImage image, uint32_t offset, void* out, uint32_t count);
bool ReadCapU32(CapImage image, uint32_t offset, uint32_t* out);

template <typename Record> bool ReadCapRecord(CapImage image, uint32_t offset, Record* out) {
    return ReadCapBytes(image, offset, out, sizeof(Record));
}

// The end offset of the section chain (0 when the image has no header).
uint32_t CapEndOffset(CapImage image);

// The offset of the section whose name equals `name` without regard to ASCII case (equal
// lengths: a longer name never matches a shorter one), among the first kMaxCapSections
// sections of the chain; 0 when there is none.
uint32_t FindCapSection(CapImage image, const char* name);

// Walks the chain section by section. `limit` bounds the sections visited (kMaxCapSections
// for the product's readers); the walk also ends at a next offset at or above the end
// offset, at a record that leaves the image, and at a next offset that points back to the
// section itself.
struct CapSectionWalk {
    CapImage image;
    uint32_t limit;
    uint32_t visited;
    uint32_t offset; // of the section to visit next, 0 when the walk has ended
};
CapSectionWalk BeginCapSections(CapImage image, uint32_t limit);
// The next section's offset and record; false when the walk has ended.
bool NextCapSection(CapSectionWalk* walk, uint32_t* offset, CapSectionRecord* record);

// The section's name, at most 31 characters and always terminated.
bool ReadCapSectionName(CapImage image, uint32_t section, char (&name)[kCapSectionNameBytes + 1]);
bool ReadCapOptionBlock(CapImage image, uint32_t section, CapOptionBlock* out);
bool ReadCapRange(CapImage image, uint32_t section, CapRangeBlock* out);

// The offset of item `index` of the item array; fails for an index at or past the count,
// or an offset outside the image.
bool CapItemOffset(CapImage image, const CapOptionBlock& block, uint32_t index, uint32_t* item);

// Walks a section's text chain: at most `count` texts (the option block's count), ending
// early at a text item that leaves the image. A chain cannot visit more items than the
// image holds, so a loop ends too.
struct CapTextWalk {
    CapImage image;
    uint32_t remaining;
    uint32_t offset;
};
CapTextWalk BeginCapTexts(CapImage image, uint32_t section);
bool NextCapText(CapTextWalk* walk, CapTextItem* item);

// Strings. A keyword or text that runs to the end of the image without its terminator is
// malformed: the read fails and the destination is left empty.
bool CapKeywordLength(CapImage image, uint32_t offset, uint32_t* length);
bool CapTextLength(CapImage image, uint32_t offset, uint32_t* length);
// Copies at most `capacity` - 1 bytes or characters and a terminator; a longer string is cut.
bool CopyCapKeyword(CapImage image, uint32_t offset, char* out, uint32_t capacity);
bool CopyCapText(CapImage image, uint32_t offset, char16_t* out, uint32_t capacity);

// Whether the keyword at `offset` equals `keyword` without regard to ASCII case, over the
// longer of the two lengths.
bool CapKeywordEquals(CapImage image, uint32_t offset, const char* keyword);
// Whether two items' keywords are equal in that sense (how a reader finds the default).
bool CapSameKeyword(CapImage image, uint32_t item, uint32_t otherItem);

// Copies the display text of the first text of the named section, cut to `capacity` - 1
// characters and terminated; false when the section is absent or has no readable text.
bool CopyFirstCapText(CapImage image, const char* section, char16_t* out, uint32_t capacity);

// ASCII-case-insensitive equality of two terminated names.
bool CapNamesEqual(const char* a, const char* b);
// The number that begins at the first decimal digit of the text, 0 when it has none;
// saturates at the largest 32-bit value. A message keyword's number.
uint32_t FirstNumberInText(const char* text);
// The bits per pixel a Resolution keyword names: the first number from its sixth character on
// ("600dpi_4bit" gives 4), 0 when it has none.
uint32_t ResolutionBitsOfKeyword(const char* keyword);

} // namespace qd
