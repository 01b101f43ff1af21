/*
 * Reads the capability image in place, bounds-checking every access against its size. Sections are
 * found by walking the chain from offset 8 through each record's next link, with names compared
 * without regard to case. The walk stops at the header's end offset, a self-link, an unreadable
 * record or the visit limit. Inside a section, the option block behind the record gives the item
 * count and item array, and the text chain starts at firstText. Each walk keeps its state in a
 * small struct that a Begin function creates and a Next function advances. Keywords and UTF-16
 * texts are measured up to a terminator inside the image, then copied cut to fit.
 */
#include "cap_reader.h"

#include <cstring>

namespace qd {
namespace {

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Builds a little-endian unit byte by byte, so odd offsets work; the caller must have checked that
// offset + 1 lies inside the image.
char16_t CharAt(CapImage image, uint32_t offset) {
    return static_cast<char16_t>(image.bytes[offset] | image.bytes[offset + 1] << 8);
}

// Whether the keywords at two offsets of the image are equal without regard to case.
bool SameKeywordAt(CapImage image, uint32_t a, uint32_t b) {
    // Both keywords must end inside the image, and lengths are compared before any character.
    uint32_t lengthA = 0;
    uint32_t lengthB = 0;
    if (!CapKeywordLength(image, a, &lengthA) || !CapKeywordLength(image, b, &lengthB) ||
        lengthA != lengthB)
        return false;
    for (uint32_t i = 0; i < lengthA; ++i)
        if (LowerAscii(static_cast<char>(image.bytes[a + i])) !=
            LowerAscii(static_cast<char>(image.bytes[b + i])))
            return false;
    return true;
}

} // namespace

bool ReadCapBytes(CapImage image, uint32_t offset, void* out, uint32_t count) {
    // The test is written as count > size - offset so that offset + count cannot wrap; a count of
    // 0 at offset == size succeeds.
    if (!image.bytes || offset > image.size || count > image.size - offset)
        return false;
    memcpy(out, image.bytes + offset, count);
    return true;
}

bool ReadCapU32(CapImage image, uint32_t offset, uint32_t* out) {
    return ReadCapBytes(image, offset, out, sizeof *out);
}

uint32_t CapEndOffset(CapImage image) {
    CapFileHeader header;
    // An unreadable header gives 0, which leaves BeginCapSections with no sections.
    return ReadCapRecord(image, 0, &header) ? header.endOffset : 0;
}

bool CapNamesEqual(const char* a, const char* b) {
    for (;; ++a, ++b) {
        if (LowerAscii(*a) != LowerAscii(*b))
            return false;
        if (!*a)
            return true;
    }
}

CapSectionWalk BeginCapSections(CapImage image, uint32_t limit) {
    // The walk starts at 8 only when 8 lies below the end offset. Otherwise it starts at 0, which
    // NextCapSection takes as finished.
    uint32_t first = kCapFirstSection < CapEndOffset(image) ? kCapFirstSection : 0;
    return CapSectionWalk{image, limit, 0, first};
}

bool NextCapSection(CapSectionWalk* walk, uint32_t* offset, CapSectionRecord* record) {
    // Once finished, the offset stays 0, so every later call returns false. A loop longer than a
    // self-link, such as 8 to 60 and back to 8, runs until visited reaches the limit.
    if (walk->offset == 0 || walk->visited >= walk->limit ||
        !ReadCapRecord(walk->image, walk->offset, record)) {
        walk->offset = 0;
        return false;
    }
    *offset = walk->offset;
    ++walk->visited;
    bool ends = record->next >= CapEndOffset(walk->image) || record->next == walk->offset;
    walk->offset = ends ? 0 : record->next;
    return true;
}

uint32_t FindCapSection(CapImage image, const char* name) {
    CapSectionWalk walk = BeginCapSections(image, kMaxCapSections);
    uint32_t offset = 0;
    CapSectionRecord record;
    while (NextCapSection(&walk, &offset, &record)) {
        // A name may fill all 32 bytes with no terminator, so it is copied into 33 bytes and
        // terminated.
        char found[kCapSectionNameBytes + 1];
        memcpy(found, record.name, kCapSectionNameBytes);
        found[kCapSectionNameBytes] = 0;
        if (CapNamesEqual(found, name))
            return offset;
    }
    // 0 means not found. It can never be a section, since the chain starts at 8.
    return 0;
}

bool ReadCapSectionName(CapImage image, uint32_t section, char (&name)[kCapSectionNameBytes + 1]) {
    // Cleared first, so a failed read leaves an empty name.
    name[0] = 0;
    if (!ReadCapBytes(image, section, name, kCapSectionNameBytes))
        return false;
    name[kCapSectionNameBytes] = 0;
    return true;
}

bool ReadCapOptionBlock(CapImage image, uint32_t section, CapOptionBlock* out) {
    // Rejects a section so close to the top of the 32-bit range that adding the 52-byte record
    // would wrap.
    return section <= UINT32_MAX - kCapOptionBlockOffset &&
           ReadCapRecord(image, section + kCapOptionBlockOffset, out);
}

bool ReadCapRange(CapImage image, uint32_t section, CapRangeBlock* out) {
    return section <= UINT32_MAX - kCapRangeBlockOffset &&
           ReadCapRecord(image, section + kCapRangeBlockOffset, out);
}

bool CapItemOffset(CapImage image, const CapOptionBlock& block, uint32_t index, uint32_t* item) {
    // Computed in 64 bits so that itemArray + index × 4 cannot wrap. The returned offset must lie
    // inside the image; the item's own bytes are checked when it is read.
    uint64_t slot = block.itemArray + uint64_t{index} * sizeof(uint32_t);
    if (index >= block.count || slot > UINT32_MAX)
        return false;
    return ReadCapU32(image, static_cast<uint32_t>(slot), item) && *item < image.size;
}

CapTextWalk BeginCapTexts(CapImage image, uint32_t section) {
    CapSectionRecord record;
    CapOptionBlock block;
    if (!ReadCapRecord(image, section, &record) || !ReadCapOptionBlock(image, section, &block))
        return CapTextWalk{image, 0, 0};
    // The count is capped by how many 16-byte text items the image could hold, so a looping chain
    // still ends: a 4096-byte image allows at most 256 texts. An unreadable record or block gives
    // a walk with nothing remaining.
    uint32_t most = image.size / sizeof(CapTextItem);
    return CapTextWalk{image, block.count < most ? block.count : most, record.firstText};
}

bool NextCapText(CapTextWalk* walk, CapTextItem* item) {
    if (walk->remaining == 0 || !ReadCapRecord(walk->image, walk->offset, item)) {
        walk->remaining = 0;
        return false;
    }
    --walk->remaining;
    // The next link is not checked here; if it cannot be read, the following call ends the walk.
    walk->offset = item->next;
    return true;
}

bool CapKeywordLength(CapImage image, uint32_t offset, uint32_t* length) {
    if (!image.bytes)
        return false;
    // A keyword with no zero byte before the end of the image fails.
    for (uint32_t at = offset; at < image.size; ++at)
        if (image.bytes[at] == 0) {
            *length = at - offset;
            return true;
        }
    return false;
}

bool CapTextLength(CapImage image, uint32_t offset, uint32_t* length) {
    if (!image.bytes)
        return false;
    // The position is 64-bit so that at + 1 cannot wrap, and both bytes of a unit must lie inside
    // the image.
    for (uint64_t at = offset; at + 1 < image.size; at += 2)
        if (CharAt(image, static_cast<uint32_t>(at)) == 0) {
            *length = static_cast<uint32_t>((at - offset) / 2);
            return true;
        }
    return false;
}

bool CopyCapKeyword(CapImage image, uint32_t offset, char* out, uint32_t capacity) {
    uint32_t length = 0;
    if (capacity == 0)
        return false;
    out[0] = 0;
    if (!CapKeywordLength(image, offset, &length))
        return false;
    // The copy keeps room for the terminator: a 10-byte keyword with capacity 8 keeps 7 bytes. The
    // output is terminated whenever capacity is above 0, even on failure.
    uint32_t kept = length < capacity - 1 ? length : capacity - 1;
    memcpy(out, image.bytes + offset, kept);
    out[kept] = 0;
    return true;
}

bool CopyCapText(CapImage image, uint32_t offset, char16_t* out, uint32_t capacity) {
    uint32_t length = 0;
    if (capacity == 0)
        return false;
    out[0] = 0;
    if (!CapTextLength(image, offset, &length))
        return false;
    uint32_t kept = length < capacity - 1 ? length : capacity - 1;
    for (uint32_t i = 0; i < kept; ++i)
        out[i] = CharAt(image, offset + 2 * i);
    out[kept] = 0;
    return true;
}

bool CopyFirstCapText(CapImage image, const char* section, char16_t* out, uint32_t capacity) {
    uint32_t offset = FindCapSection(image, section);
    CapTextWalk walk = BeginCapTexts(image, offset);
    CapTextItem item;
    // A missing section gives offset 0, and the result is false even though the walk was begun
    // there.
    return offset != 0 && NextCapText(&walk, &item) && CopyCapText(image, item.text, out, capacity);
}

bool CapKeywordEquals(CapImage image, uint32_t offset, const char* keyword) {
    uint32_t length = 0;
    if (!CapKeywordLength(image, offset, &length))
        return false;
    for (uint32_t i = 0; i < length; ++i)
        if (LowerAscii(static_cast<char>(image.bytes[offset + i])) != LowerAscii(keyword[i]))
            return false;
    // Requires the given keyword to end where the stored one does: stored "A4" against "a4f"
    // matches two characters, then fails on the 'f'.
    return keyword[length] == 0;
}

bool CapSameKeyword(CapImage image, uint32_t item, uint32_t otherItem) {
    uint32_t keyword = 0;
    uint32_t otherKeyword = 0;
    // Both arguments are item offsets; each item's keyword offset sits at its byte 0.
    return ReadCapU32(image, item, &keyword) && ReadCapU32(image, otherItem, &otherKeyword) &&
           SameKeywordAt(image, keyword, otherKeyword);
}

// Skips to the first digit and reads that run of digits: "ab12x34" gives 12. No digit gives 0, and
// a run past 32 bits gives UINT32_MAX.
uint32_t FirstNumberInText(const char* text) {
    while (*text && (*text < '0' || *text > '9'))
        ++text;
    uint32_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        uint32_t digit = static_cast<uint32_t>(*text - '0');
        if (value > (UINT32_MAX - digit) / 10)
            return UINT32_MAX;
        value = value * 10 + digit;
    }
    return value;
}

uint32_t ResolutionBitsOfKeyword(const char* keyword) {
    constexpr size_t kBitsFrom = 5;
    // Looks from the sixth character on, so a keyword of 5 characters or fewer gives 0:
    // "ABCDE1200" gives 1200.
    return FirstNumberInText(strlen(keyword) > kBitsFrom ? keyword + kBitsFrom : "");
}

} // namespace qd
