/*
 * Turns a capability model into file bytes in two passes over a ByteImage. The header and every
 * section's parts are reserved first, then each section is filled, and the header and the section
 * records are written last. Each section owns a record (with a range block only for the Range
 * layout), a run of linked text items, a run of typed items when its layout has them, and an array
 * of item offsets. Reserving all sections before filling any fixes every offset, so a record can
 * point forward to the next section and the header can hold the final size.
 */
#include "cap_writer.h"

#include "byte_image.h"

#include "common/cap_reader.h"

#include <cstring>

namespace vpdc {
namespace {

using L = qd::CapLayout;

// Size of one typed item. 0 means the layout keeps no typed items, and its item offsets fall on
// the text items instead.
uint32_t ItemSize(L layout) {
    switch (layout) {
    case L::Option:
        return sizeof(qd::CapOptionItem);
    case L::Paper:
        return sizeof(qd::CapPaperItem);
    case L::Resolution:
        return sizeof(qd::CapResolutionItem);
    case L::Watermark:
        return sizeof(qd::CapWatermarkItem);
    default:
        return 0; // the text items serve as the items
    }
}

// Where the parts of one section lie.
struct SectionPlan {
    // Offset of the section record. The option block lies inside it at a fixed offset, and so does
    // the range block for Range.
    uint32_t record = 0;
    // Offset of the first text item; each text item links to the one after it.
    uint32_t texts = 0;
    uint32_t items = 0;
    // Offset of the array that holds one uint32 item offset per item.
    uint32_t array = 0;
};

SectionPlan ReserveSection(ByteImage& image, const CapSection& section) {
    size_t n = section.items.size();
    SectionPlan plan;
    plan.record = image.Reserve(section.layout == L::Range
                                    ? qd::kCapRangeBlockOffset + sizeof(qd::CapRangeBlock)
                                    : qd::kCapRangeBlockOffset);
    plan.texts = image.Reserve(n * sizeof(qd::CapTextItem));
    uint32_t itemSize = ItemSize(section.layout);
    // With no typed items the item run is the text run, so plan.items equals plan.texts.
    plan.items = itemSize ? image.Reserve(n * itemSize) : plan.texts;
    plan.array = image.Reserve(n * sizeof(uint32_t));
    return plan;
}

// Example: with Paper items of size S, index 2 lies at plan.items + 2*S. With a text-only layout
// it lies at plan.texts + 2*sizeof(CapTextItem).
uint32_t ItemOffset(const CapSection& section, const SectionPlan& plan, size_t index) {
    uint32_t itemSize = ItemSize(section.layout);
    return plan.items +
           static_cast<uint32_t>(index) * (itemSize ? itemSize : sizeof(qd::CapTextItem));
}

// Writes no item for layouts outside the four typed ones, such as Range. Keyword and Text are
// still called on the image first.
void PutTypedItem(ByteImage& image, L layout, uint32_t at, const CapItem& item) {
    uint32_t keyword = image.Keyword(item.keyword);
    uint32_t text = image.Text(item.text);
    if (layout == L::Option) {
        qd::CapOptionItem out{};
        out.keyword = keyword;
        out.text = text;
        out.id = item.id;
        out.extra = item.extra;
        out.present = item.present;
        image.Put(at, out);
    } else if (layout == L::Paper) {
        qd::CapPaperItem out{};
        out.keyword = keyword;
        out.text = text;
        out.id = item.id;
        out.width = item.width;
        out.length = item.length;
        out.widthPoints = item.widthPoints;
        out.lengthPoints = item.lengthPoints;
        memcpy(out.margins, item.margins.data(), sizeof out.margins);
        image.Put(at, out);
    } else if (layout == L::Resolution) {
        qd::CapResolutionItem out{};
        out.keyword = keyword;
        out.text = text;
        out.x = item.x;
        out.y = item.y;
        out.extra = item.resolutionExtra;
        image.Put(at, out);
    } else if (layout == L::Watermark) {
        qd::CapWatermarkItem out{};
        out.keyword = keyword;
        // The watermark's display text and its name both come from item.text.
        out.displayText = text;
        out.name = text;
        out.text = image.Text(item.watermarkText);
        out.font = image.Text(item.font);
        out.style = item.style;
        out.size = item.size;
        out.color = item.color;
        out.angle = item.angle;
        out.x = item.x;
        out.y = item.y;
        out.frame = item.frame;
        image.Put(at, out);
    }
}

void FillSection(ByteImage& image, const CapSection& section, const SectionPlan& plan) {
    size_t n = section.items.size();
    for (size_t i = 0; i < n; ++i) {
        const CapItem& item = section.items[i];
        qd::CapTextItem text{};
        text.keyword = image.Keyword(item.keyword);
        text.text = image.Text(item.text);
        // Links each text item to the next, and the last gets 0. With three items at T, T+s and
        // T+2s, the links are T+s, T+2s and 0.
        text.next = i + 1 < n ? plan.texts + static_cast<uint32_t>((i + 1) * sizeof text) : 0;
        image.Put(plan.texts + static_cast<uint32_t>(i * sizeof text), text);
        PutTypedItem(image, section.layout, ItemOffset(section, plan, i), item);
        // The array entry repeats the item's offset, which for text-only layouts is the offset of
        // the text item.
        image.Put(plan.array + static_cast<uint32_t>(i * sizeof(uint32_t)),
                  ItemOffset(section, plan, i));
    }
    qd::CapOptionBlock block{};
    block.count = static_cast<uint32_t>(n);
    // An empty section gets a zero array offset.
    block.itemArray = n ? plan.array : 0;
    // Without a default keyword the loop runs no steps and defaultItem stays 0. When several
    // keywords match under CapNamesEqual, the last match wins.
    for (size_t i = 0; i < n && section.defaultKeyword; ++i)
        if (qd::CapNamesEqual(section.items[i].keyword.c_str(), section.defaultKeyword->c_str()))
            block.defaultItem = ItemOffset(section, plan, i);
    image.Put(plan.record + qd::kCapOptionBlockOffset, block);
    if (section.layout == L::Range) {
        qd::CapRangeBlock range{};
        range.minimum = section.minimum;
        range.maximum = section.maximum;
        range.defaultValue = section.defaultValue;
        image.Put(plan.record + qd::kCapRangeBlockOffset, range);
    }
}

} // namespace

std::vector<unsigned char> WriteCapFile(const CapModel& model) {
    ByteImage image;
    // Reserved before anything else, so the header lies at offset 0, where it is written at the
    // end.
    image.Reserve(sizeof(qd::CapFileHeader));
    std::vector<SectionPlan> plans;
    // Every section is reserved before any is filled, so each plan is final when another section's
    // record refers to it.
    for (const CapSection& section : model.sections)
        plans.push_back(ReserveSection(image, section));
    for (size_t i = 0; i < model.sections.size(); ++i)
        FillSection(image, model.sections[i], plans[i]);

    // Taken after every fill, so end covers whatever the fills added to the image.
    uint32_t end = image.size();
    image.Put(0, qd::CapFileHeader{0, end});
    for (size_t i = 0; i < model.sections.size(); ++i) {
        const CapSection& section = model.sections[i];
        qd::CapSectionRecord record{};
        memcpy(record.name, section.name.data(), section.name.size());
        // An empty section has no first text and records 0.
        record.firstText = section.items.empty() ? 0 : plans[i].texts;
        record.layout = static_cast<uint8_t>(section.layout);
        // The last section, or one marked endsChain, points at the file's end instead of the next
        // record. The short-circuit keeps plans[i + 1] from being read past the last plan.
        bool last = i + 1 == model.sections.size() || section.endsChain;
        record.next = last ? end : plans[i + 1].record;
        image.Put(plans[i].record, record);
    }
    return image.bytes();
}

} // namespace vpdc
