// The sections of the capability file that the plug-in reads, through the shared bounded
// reader: every offset lies inside the file, at most 500 sections are visited, a table holds
// at most its rows less one (its end row stays empty), and keywords and names are cut to their
// fields. A field whose read fails stays zero (tables) or as it was (defaults).
#include "ui_tables.h"

#include "common/doc_settings_defaults.h"
#include "common/locale_default_paper.h"
#include "common/unit_conversions.h"
#include "common/watermark_from_cap.h"

#include <cstddef>
#include <cstring>
#include <initializer_list>

namespace {

struct Section {
    qd::CapImage image;
    qd::CapOptionBlock block;
};

bool OpenSection(qd::CapImage image, const char* name, Section& section) {
    uint32_t offset = qd::FindCapSection(image, name);
    section.image = image;
    return offset && qd::ReadCapOptionBlock(image, offset, &section.block);
}

// Calls visit(position, item offset, is the default) for the first `limit` items; false when
// the section is absent.
template <typename Visit>
bool ForEachItem(qd::CapImage image, const char* name, uint32_t limit, Visit visit) {
    Section s;
    if (!OpenSection(image, name, s))
        return false;
    for (uint32_t i = 0, item; i < limit && qd::CapItemOffset(image, s.block, i, &item); ++i)
        visit(i, item, qd::CapSameKeyword(image, item, s.block.defaultItem));
    return true;
}

// Empties the table and refills it: visit(position, item offset, is the default) for at most
// its rows less one, so that its end row stays empty; nothing changes when the section is
// absent.
template <typename Table, typename Visit>
void RefillTable(qd::CapImage image, const char* name, Table& table, uint32_t rows, Visit visit) {
    Section s;
    if (!OpenSection(image, name, s))
        return;
    table = {};
    ForEachItem(image, name, rows - 1, visit);
}

// Calls use(position, record) for the item whose keyword is the default's.
template <typename Record, typename Use>
void WithDefaultItem(qd::CapImage image, const char* name, Use use) {
    ForEachItem(image, name, UINT32_MAX, [&](uint32_t position, uint32_t item, bool isDefault) {
        Record record;
        if (isDefault && qd::ReadCapRecord(image, item, &record))
            use(position, record);
    });
}

template <typename Use> void WithRange(qd::CapImage image, const char* name, Use use) {
    uint32_t offset = qd::FindCapSection(image, name);
    qd::CapRangeBlock range;
    if (offset && qd::ReadCapRange(image, offset, &range))
        use(range);
}

// The keyword the default paper has: the locale's Letter or A4, else the file's default.
void DefaultPaperKeyword(qd::CapImage image, char (&keyword)[kPaperKeywordBytes]) {
    keyword[0] = 0;
    Section s;
    uint32_t keywordOffset = 0;
    if (OpenSection(image, "PaperSize", s) &&
        qd::ReadCapU32(image, s.block.defaultItem + qd::kCapItemKeyword, &keywordOffset))
        qd::CopyCapKeyword(image, keywordOffset, keyword, sizeof keyword);
    LocaleDefaultPaper(keyword, sizeof keyword);
}

// A present section replaces the whole table, even when it has no items.
void ReadPapers(qd::CapImage image, PaperTable& papers, DocSettings& t) {
    char defaultKeyword[kPaperKeywordBytes];
    DefaultPaperKeyword(image, defaultKeyword);
    RefillTable(image, "PaperSize", papers, kPaperTableRows, [&](uint32_t i, uint32_t item, bool) {
        qd::CapPaperItem record;
        if (!qd::ReadCapRecord(image, item, &record))
            return;
        PaperTableRow& row = papers.Rows[i];
        qd::CopyCapKeyword(image, record.keyword, row.Keyword, kPaperKeywordBytes);
        qd::CopyCapText(image, record.text, row.DisplayName, kPaperNameChars);
        row.Id = record.id;
        row.Width = record.width;
        row.Length = record.length;
        row.WidthPoints = record.widthPoints;
        row.LengthPoints = record.lengthPoints;
        std::memcpy(row.Margins, record.margins, sizeof row.Margins);
        if (defaultKeyword[0] && qd::CapKeywordEquals(image, record.keyword, defaultKeyword))
            SetDefaultPaper(row, t);
    });
}

// An item whose present flag is 0 leaves its row empty, which ends the list there, and is
// no default: when the default item is such an item, the template keeps its built-in tray
// (7, Auto), as in the settings core and the renderer. That tray is not checked against the
// file, so it may be an item the file marks absent as well.
void ReadTrays(qd::CapImage image, TrayTable& trays, DocSettings& t) {
    RefillTable(image, "InTray", trays, kTrayTableRows,
                [&](uint32_t i, uint32_t item, bool isDefault) {
                    qd::CapOptionItem record;
                    if (!qd::ReadCapRecord(image, item, &record) || record.present == 0)
                        return;
                    TrayTableRow& row = trays.Rows[i];
                    qd::CopyCapKeyword(image, record.keyword, row.Keyword, kTrayKeywordBytes);
                    qd::CopyCapText(image, record.text, row.DisplayName, kTrayNameChars);
                    row.BinId = record.id;
                    row.Extra = record.extra;
                    if (isDefault)
                        t.InTray = static_cast<int16_t>(record.id);
                });
}

// A maximum of at least 1 that the 16-bit limit holds is taken.
void ReadCopies(qd::CapImage image, UiTables& tables, DocSettings& t) {
    WithRange(image, "Copies", [&](const qd::CapRangeBlock& range) {
        if (range.maximum >= 1 && range.maximum <= UINT16_MAX)
            tables.copiesMaximum = static_cast<uint16_t>(range.maximum);
        t.Copies = static_cast<uint16_t>(range.defaultValue);
    });
}

void ReadOptionDefaults(qd::CapImage image, DocSettings& t) {
    WithDefaultItem<qd::CapOptionItem>(image, "Collate", [&](uint32_t, const auto& item) {
        t.Collate = static_cast<uint8_t>(item.id);
    });
    WithDefaultItem<qd::CapOptionItem>(image, "PaperType", [&](uint32_t, const auto& item) {
        t.PaperType = static_cast<int16_t>(item.id);
    });
    WithDefaultItem<qd::CapPaperItem>(image, "OutPaperSize", [&](uint32_t, const auto& item) {
        t.OutPaperSize = static_cast<int16_t>(item.id);
        if (t.OutPaperSize == kOutPaperOriginal) {
            t.OutPaperWidth = t.PaperWidth;
            t.OutPaperLength = t.PaperLength;
        }
    });
}

void ReadResolution(qd::CapImage image, DocSettings& t) {
    WithDefaultItem<qd::CapResolutionItem>(
        image, "Resolution", [&](uint32_t position, const auto& item) {
            t.ResolutionIndex = static_cast<uint8_t>(position);
            t.ResolutionX = static_cast<int16_t>(item.x);
            t.ResolutionY = static_cast<int16_t>(item.y);
            t.ResolutionExtra = static_cast<int16_t>(item.extra);
            char keyword[kPaperKeywordBytes] = {};
            qd::CopyCapKeyword(image, item.keyword, keyword, sizeof keyword);
            t.ResolutionBits = static_cast<int16_t>(qd::ResolutionBitsOfKeyword(keyword));
        });
}

// The record's fields are packed: values go in through their offsets.
void StoreInt16(DocSettings& t, size_t offset, int32_t value) {
    int16_t field = static_cast<int16_t>(value);
    std::memcpy(reinterpret_cast<BYTE*>(&t) + offset, &field, sizeof field);
}

// The RGB profiles: ids 0 and 1 for the first two items, position + 126 for the others, and
// at most 30 characters of the default item's display text as the name.
void ReadProfiles(qd::CapImage image, DocSettings& t) {
    struct Profile {
        const char* section;
        size_t id;
        size_t name;
    };
    const Profile profiles[] = {
        {"Text_RGBProf", offsetof(DocSettings, Text_RGBProf),
         offsetof(DocSettings, Text_RGBProfName)},
        {"Img_RGBProf", offsetof(DocSettings, Img_RGBProf), offsetof(DocSettings, Img_RGBProfName)},
        {"Graph_RGBProf", offsetof(DocSettings, Graph_RGBProf),
         offsetof(DocSettings, Graph_RGBProfName)},
    };
    for (const Profile& profile : profiles)
        WithDefaultItem<qd::CapTextItem>(
            image, profile.section, [&](uint32_t position, const qd::CapTextItem& item) {
                StoreInt16(t, profile.id, position < 2 ? position : position + 126);
                WCHAR name[ARRAYSIZE(ProfileNameBlock::Name)] = {};
                qd::CopyCapText(image, item.text, name, ARRAYSIZE(name));
                std::memcpy(reinterpret_cast<BYTE*>(&t) + profile.name, name, sizeof name);
            });
    WithDefaultItem<qd::CapTextItem>(image, "SimulationProf",
                                     [&](uint32_t, const auto&) { t.SimulationProf = 0; });
    WithDefaultItem<qd::CapTextItem>(image, "DestinationProf",
                                     [&](uint32_t, const auto&) { t.DestinationProf = 0; });
}

void ReadShifts(qd::CapImage image, DocSettings& t) {
    struct Shift {
        const char* section;
        size_t tenthMm;
        size_t converted;
        int32_t (*convert)(int32_t);
    };
    constexpr size_t kInch = offsetof(DocSettings, ImgShift_Inch);
    const Shift shifts[] = {
        {"BindShift_Front", offsetof(DocSettings, BindShift_Front),
         offsetof(DocSettings, BindShift_FrontInch), TenthMmToThousandthInch},
        {"BindShift_Back", offsetof(DocSettings, BindShift_Back),
         offsetof(DocSettings, BindShift_BackInch), TenthMmToThousandthInch},
        {"ImgShift_FrontH", offsetof(DocSettings, ImgShift_FrontH), kInch, TenthMmToHundredthInch},
        {"ImgShift_FrontV", offsetof(DocSettings, ImgShift_FrontV), kInch + 2,
         TenthMmToHundredthInch},
        {"ImgShift_BackH", offsetof(DocSettings, ImgShift_BackH), kInch + 4,
         TenthMmToHundredthInch},
        {"ImgShift_BackV", offsetof(DocSettings, ImgShift_BackV), kInch + 6,
         TenthMmToHundredthInch},
    };
    for (const Shift& shift : shifts)
        WithRange(image, shift.section, [&](const qd::CapRangeBlock& range) {
            StoreInt16(t, shift.tenthMm, range.defaultValue);
            StoreInt16(t, shift.converted, shift.convert(range.defaultValue));
        });
}

// The watermarks among the first 20 items are numbered from 1, passing over "WM_None"; the
// default one becomes the template's watermark (0 when the default is "WM_None").
void ReadWatermark(qd::CapImage image, DocSettings& t) {
    Section s;
    if (!OpenSection(image, "WaterMark", s))
        return;
    t.Watermark = 0;
    uint16_t number = 0;
    ForEachItem(image, "WaterMark", kWatermarkItems, [&](uint32_t, uint32_t item, bool isDefault) {
        qd::CapWatermarkItem record;
        if (!qd::ReadCapRecord(image, item, &record) ||
            qd::CapKeywordEquals(image, record.keyword, "WM_None"))
            return;
        ++number;
        if (!isDefault)
            return;
        t.Watermark = number;
        t.WatermarkRecord = {};
        WatermarkFromCapItem(image, record, t.WatermarkRecord);
    });
}

} // namespace

void ReadUiCapabilityTables(qd::CapImage image, UiTables& tables) {
    DocSettings& t = DocSettingsTemplate;
    ReadPapers(image, tables.papers, t);
    ReadTrays(image, tables.trays, t);
    ReadCopies(image, tables, t);
    ReadOptionDefaults(image, t);
    ReadResolution(image, t);
    ReadProfiles(image, t);
    ReadShifts(image, t);
    ReadWatermark(image, t);
}
