/*
 * Walks a capability file's section chain from kCapFirstSection until an offset reaches the end
 * offset, turning each section record into a CapSection. Text and range sections take their items
 * from a text chain; the other layouts take theirs by index through the option block. Every offset
 * goes through a qd reader helper that reports data outside the file, and each such failure
 * becomes a PlaceError whose place names the section and item being read.
 */
#include "cap_dump.h"

#include "json_fields.h"
#include "source_error.h"

#include "common/cap_reader.h"

#include <set>

namespace vpdc {
namespace {

using L = qd::CapLayout;

std::string At(uint32_t offset) {
    return "offset " + std::to_string(offset);
}

// The length comes from CapKeywordLength; its failure is reported as a keyword running past the
// end of the file.
std::string KeywordAt(qd::CapImage image, uint32_t offset, const std::string& place) {
    uint32_t length = 0;
    if (!qd::CapKeywordLength(image, offset, &length))
        throw PlaceError(place, "keyword at " + At(offset) + " runs past the end of the file");
    return std::string(reinterpret_cast<const char*>(image.bytes + offset), length);
}

// The buffer holds length code units, and CopyCapText is told of one more for the terminator's
// slot.
std::u16string TextAt(qd::CapImage image, uint32_t offset, const std::string& place) {
    uint32_t length = 0;
    if (!qd::CapTextLength(image, offset, &length))
        throw PlaceError(place, "text at " + At(offset) + " runs past the end of the file");
    std::u16string text(length, u'\0');
    qd::CopyCapText(image, offset, text.data(), length + 1);
    return text;
}

// The record is returned only after ReadCapRecord succeeds; otherwise the call throws.
template <typename Record>
Record RecordAt(qd::CapImage image, uint32_t offset, const std::string& place) {
    Record record;
    if (!qd::ReadCapRecord(image, offset, &record))
        throw PlaceError(place, "the record at " + At(offset) + " runs past the end of the file");
    return record;
}

// Any layout other than Option, Paper and Resolution is read as a watermark; SectionAt sends only
// non-text, non-range layouts here. A watermark's name goes into item.text and its shown text into
// watermarkText.
CapItem TypedItemAt(qd::CapImage image, L layout, uint32_t at, const std::string& place) {
    CapItem item;
    if (layout == L::Option) {
        auto record = RecordAt<qd::CapOptionItem>(image, at, place);
        item.keyword = KeywordAt(image, record.keyword, place);
        item.text = TextAt(image, record.text, place);
        item.id = record.id;
        item.extra = record.extra;
        item.present = record.present;
    } else if (layout == L::Paper) {
        auto record = RecordAt<qd::CapPaperItem>(image, at, place);
        item.keyword = KeywordAt(image, record.keyword, place);
        item.text = TextAt(image, record.text, place);
        item.id = record.id;
        item.width = record.width;
        item.length = record.length;
        item.widthPoints = record.widthPoints;
        item.lengthPoints = record.lengthPoints;
        for (size_t i = 0; i < 4; ++i)
            item.margins[i] = record.margins[i];
    } else if (layout == L::Resolution) {
        auto record = RecordAt<qd::CapResolutionItem>(image, at, place);
        item.keyword = KeywordAt(image, record.keyword, place);
        item.text = TextAt(image, record.text, place);
        item.x = record.x;
        item.y = record.y;
        item.resolutionExtra = record.extra;
    } else {
        auto record = RecordAt<qd::CapWatermarkItem>(image, at, place);
        item.keyword = KeywordAt(image, record.keyword, place);
        item.text = TextAt(image, record.name, place);
        item.watermarkText = TextAt(image, record.text, place);
        item.font = TextAt(image, record.font, place);
        item.style = record.style;
        item.size = record.size;
        item.color = record.color;
        item.angle = record.angle;
        item.x = record.x;
        item.y = record.y;
        item.frame = record.frame;
    }
    return item;
}

// Each item's place is its index so far, so an error names the item where the chain broke.
void ReadTextItems(qd::CapImage image, uint32_t offset, const qd::CapOptionBlock& block,
                   CapSection& section, const std::string& place) {
    qd::CapTextWalk walk = qd::BeginCapTexts(image, offset);
    qd::CapTextItem text;
    while (qd::NextCapText(&walk, &text)) {
        CapItem item;
        std::string at = IndexPlace(place, "items", section.items.size());
        item.keyword = KeywordAt(image, text.keyword, at);
        item.text = TextAt(image, text.text, at);
        section.items.push_back(item);
    }
    // A chain shorter or longer than the block's count fails alike: a count of 3 with a chain of 2
    // texts reports 2 of 3.
    if (section.items.size() != block.count)
        throw PlaceError(place, "its text chain ends after " +
                                    std::to_string(section.items.size()) + " of " +
                                    std::to_string(block.count) + " texts");
}

void ReadTypedItems(qd::CapImage image, const qd::CapOptionBlock& block, CapSection& section,
                    const std::string& place) {
    for (uint32_t i = 0; i < block.count; ++i) {
        uint32_t at = 0;
        // CapItemOffset finds item i from the block; an offset outside the file stops the read at
        // that index.
        if (!qd::CapItemOffset(image, block, i, &at))
            throw PlaceError(place, "item " + std::to_string(i) + " lies outside the file");
        section.items.push_back(
            TypedItemAt(image, section.layout, at, IndexPlace(place, "items", i)));
    }
}

CapSection SectionAt(qd::CapImage image, uint32_t offset, const qd::CapSectionRecord& record,
                     const std::string& place) {
    CapSection section;
    size_t length = 0;
    // The name must end inside its fixed field: a field full of non-zero bytes has no terminator.
    while (length < qd::kCapSectionNameBytes && record.name[length])
        ++length;
    if (length == qd::kCapSectionNameBytes)
        throw PlaceError(place, "its name has no terminator");
    section.name.assign(record.name, length);
    std::string at = place + " \"" + section.name + "\"";
    auto layout = static_cast<L>(record.layout);
    // A stored layout outside Text..Range falls back to the layout the section's name implies.
    section.layout = layout >= L::Text && layout <= L::Range ? layout : KnownLayout(section.name);
    auto block = RecordAt<qd::CapOptionBlock>(image, offset + qd::kCapOptionBlockOffset, at);
    // Range sections read their items from the text chain too; their limits are read afterwards.
    if (section.layout == L::Text || section.layout == L::Range)
        ReadTextItems(image, offset, block, section, at);
    else
        ReadTypedItems(image, block, section, at);
    if (section.layout == L::Range) {
        auto range = RecordAt<qd::CapRangeBlock>(image, offset + qd::kCapRangeBlockOffset, at);
        section.minimum = range.minimum;
        section.maximum = range.maximum;
        section.defaultValue = range.defaultValue;
    } else if (block.defaultItem != 0) {
        uint32_t keyword = RecordAt<uint32_t>(image, block.defaultItem, at);
        section.defaultKeyword = KeywordAt(image, keyword, MemberPlace(at, "default"));
    }
    return section;
}

} // namespace

CapModel ReadCapFile(const std::vector<unsigned char>& bytes) {
    qd::CapImage image{bytes.data(), static_cast<uint32_t>(bytes.size())};
    // Offsets are 32-bit, so a larger file, or one too small for the header, is refused before
    // anything is read.
    if (bytes.size() < sizeof(qd::CapFileHeader) || bytes.size() > UINT32_MAX)
        throw PlaceError("", "not a capability file: no header");
    uint32_t end = qd::CapEndOffset(image);
    CapModel model;
    std::set<uint32_t> visited;
    for (uint32_t offset = qd::kCapFirstSection; offset < end;) {
        std::string place = IndexPlace("", "sections", model.sections.size());
        // A next offset that was already visited, even the section's own, would loop forever; it
        // is an error instead.
        if (!visited.insert(offset).second)
            throw PlaceError(place, "the section chain loops back to " + At(offset));
        auto record = RecordAt<qd::CapSectionRecord>(image, offset, place);
        model.sections.push_back(SectionAt(image, offset, record, place));
        // The chain ends when next is at or past the end offset.
        offset = record.next;
    }
    return model;
}

} // namespace vpdc
