// Fuzzes the capability-file reader: the section lookup and walk, and every item and text
// reader on whatever the sections point at, into small destinations.
#include "common/cap_reader.h"

#include <cstddef>
#include <cstdint>

namespace {

// Reads a section as an option block and then its first 64 items. Each item is also read as a
// watermark item, with its texts copied into 8-unit buffers, so reads of wrong or damaged layouts
// and shortened copies are all exercised. The section is read as a range as well.
void ReadItems(qd::CapImage image, uint32_t section) {
    qd::CapOptionBlock block;
    if (qd::ReadCapOptionBlock(image, section, &block)) {
        uint32_t item = 0;
        for (uint32_t i = 0; i < 64 && qd::CapItemOffset(image, block, i, &item); ++i) {
            qd::CapWatermarkItem largest;
            char keyword[8];
            char16_t text[8];
            if (qd::ReadCapRecord(image, item, &largest)) {
                qd::CopyCapKeyword(image, largest.keyword, keyword, sizeof keyword);
                qd::CopyCapText(image, largest.name, text, 8);
                qd::CopyCapText(image, largest.font, text, 8);
            }
            qd::CapSameKeyword(image, item, block.defaultItem);
            qd::CopyCapText(image, item + qd::kCapItemText, text, 8);
        }
    }
    qd::CapRangeBlock range;
    qd::ReadCapRange(image, section, &range);
}

// Walks a section's text chain, copying each keyword and text into 8-unit buffers and parsing a
// number only from a keyword that copied.
void ReadTexts(qd::CapImage image, uint32_t section) {
    qd::CapTextWalk walk = qd::BeginCapTexts(image, section);
    qd::CapTextItem item;
    while (qd::NextCapText(&walk, &item)) {
        char keyword[8];
        char16_t text[8];
        if (qd::CopyCapKeyword(image, item.keyword, keyword, sizeof keyword))
            qd::FirstNumberInText(keyword);
        qd::CopyCapText(image, item.text, text, 8);
        qd::CapKeywordEquals(image, item.keyword, "WM_None");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // CapImage holds its size in 32 bits, so larger inputs cannot be represented and are skipped.
    if (size > UINT32_MAX)
        return 0;
    qd::CapImage image{data, static_cast<uint32_t>(size)};
    // A lookup by name walks the chain on its own, separately from the bounded walk below.
    qd::FindCapSection(image, "PaperSize");
    qd::CapSectionWalk walk = qd::BeginCapSections(image, qd::kMaxCapSections);
    uint32_t offset = 0;
    qd::CapSectionRecord record;
    while (qd::NextCapSection(&walk, &offset, &record)) {
        // One byte more than a section name, so the copy has room for its terminator.
        char name[qd::kCapSectionNameBytes + 1];
        qd::ReadCapSectionName(image, offset, name);
        ReadItems(image, offset);
        ReadTexts(image, offset);
    }
    return 0;
}
