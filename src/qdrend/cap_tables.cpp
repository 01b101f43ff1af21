// The four sections of the capability file the renderer reads, through the shared bounded
// reader: every offset lies inside the file, at most 500 sections are visited, and a field
// whose read fails stays zero (tables) or as it was (defaults).
#include "render_tables.h"

#include <cstring>

namespace {

struct Section {
    uint32_t offset;
    qd::CapOptionBlock block;
};

// The named section with its option block; false when it is absent or its block unreadable.
bool FindOptionSection(qd::CapImage image, const char* name, Section& section) {
    section.offset = qd::FindCapSection(image, name);
    return section.offset && qd::ReadCapOptionBlock(image, section.offset, &section.block);
}

// The points of a size in 0.1 mm, rounded, for items that give none.
int32_t PointsOf(int32_t tenthMm) {
    return (tenthMm * 36 + 63) / 127;
}

void FillPaperRow(qd::CapImage image, const qd::CapPaperItem& item, PaperTableRow& row) {
    qd::CopyCapKeyword(image, item.keyword, row.Keyword, kPaperKeywordBytes);
    qd::CopyCapText(image, item.text, row.DisplayName, kPaperNameChars);
    row.Id = item.id;
    row.Width = item.width;
    row.Length = item.length;
    row.WidthPoints = item.widthPoints ? item.widthPoints : PointsOf(item.width);
    row.LengthPoints = item.lengthPoints ? item.lengthPoints : PointsOf(item.length);
    std::memcpy(row.Margins, item.margins, sizeof row.Margins);
}

// A present section replaces the whole table, even when it has no items.
void ReadPapers(qd::CapImage image, PaperTable& papers, DocSettings& defaults) {
    uint32_t offset = qd::FindCapSection(image, "PaperSize");
    if (!offset)
        return;
    papers = {};
    qd::CapOptionBlock block;
    if (!qd::ReadCapOptionBlock(image, offset, &block))
        return;
    for (uint32_t i = 0, item; i < kPaperTableRows && qd::CapItemOffset(image, block, i, &item);
         ++i) {
        qd::CapPaperItem record;
        if (!qd::ReadCapRecord(image, item, &record))
            continue;
        FillPaperRow(image, record, papers.Rows[i]);
        if (qd::CapSameKeyword(image, item, block.defaultItem))
            SetDefaultPaper(papers.Rows[i], defaults);
    }
}

// The id of the option item whose keyword is the default's; false when none is. Items whose
// presence value is 0 are passed over when `presentOnly` is set.
bool DefaultOptionId(qd::CapImage image, const char* name, bool presentOnly, int32_t& id) {
    Section section;
    if (!FindOptionSection(image, name, section))
        return false;
    for (uint32_t i = 0, item; qd::CapItemOffset(image, section.block, i, &item); ++i) {
        qd::CapOptionItem record;
        if (!qd::ReadCapRecord(image, item, &record) || (presentOnly && record.present == 0))
            continue;
        if (qd::CapSameKeyword(image, item, section.block.defaultItem)) {
            id = record.id;
            return true;
        }
    }
    return false;
}

// A maximum below max(1, minimum), or beyond what the 16-bit limit holds, is not taken.
void ReadCopies(qd::CapImage image, RenderTables& tables, DocSettings& defaults) {
    uint32_t offset = qd::FindCapSection(image, "Copies");
    qd::CapRangeBlock range;
    if (!offset || !qd::ReadCapRange(image, offset, &range))
        return;
    tables.copyMinimum = static_cast<uint16_t>(range.minimum);
    int32_t lowest = range.minimum > 1 ? range.minimum : 1;
    if (range.maximum >= lowest && range.maximum <= UINT16_MAX)
        tables.copyLimit = static_cast<uint16_t>(range.maximum);
    defaults.Copies = static_cast<uint16_t>(range.defaultValue);
}

} // namespace

void ReadCapabilityTables(qd::CapImage image, RenderTables& tables, DocSettings& defaults) {
    ReadPapers(image, tables.papers, defaults);
    int32_t id;
    if (DefaultOptionId(image, "InTray", true, id))
        defaults.InTray = static_cast<int16_t>(id);
    ReadCopies(image, tables, defaults);
    if (DefaultOptionId(image, "Collate", false, id))
        defaults.Collate = static_cast<uint8_t>(id & 0xFF);
}
