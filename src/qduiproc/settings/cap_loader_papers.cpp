// The loader's steps for papers, trays, copies, collation, media, output trays and folding.
#include "cap_loader.h"
#include "cap_sections.h"

#include <common/doc_settings_defaults.h>
#include <common/locale_default_paper.h>

#include <initializer_list>

namespace {

void FillPaperRow(const CapSection& s, const qd::CapPaperItem& item, PaperRow& row) {
    qd::CopyCapKeyword(s.image, item.keyword, row.keyword, kKeywordBytes);
    CopyCapDisplayText(s.image, item.text, row.name);
    row.id = item.id;
    row.width = item.width;
    row.length = item.length;
    row.widthPoints = item.widthPoints;
    row.lengthPoints = item.lengthPoints;
    for (int i = 0; i < 4; ++i)
        row.margins[i] = item.margins[i];
}

// Narrows the row's id, size and margins to the template's 16-bit fields.
void UsePaperAsDefault(const PaperRow& row) {
    DocSettingsTemplate.PaperSize = static_cast<int16_t>(row.id);
    DocSettingsTemplate.PaperWidth = static_cast<int16_t>(row.width);
    DocSettingsTemplate.PaperLength = static_cast<int16_t>(row.length);
    for (int i = 0; i < 4; ++i)
        DocSettingsTemplate.PaperMargins[i] = static_cast<int16_t>(row.margins[i]);
}

// Fills an option table from the section's items in order (an input tray whose present flag
// is 0 leaves its row empty) and hands the default item's row to `useDefault`.
template <typename Table, typename UseDefault>
void LoadOptionTable(qd::CapImage image, const char* name, Table& table, bool honourPresence,
                     UseDefault useDefault) {
    CapSection s;
    if (!OpenCapSection(image, name, &s))
        return;
    // Cleared only once the section is found, so an absent section keeps the earlier rows.
    table.Clear();
    uint32_t at = 0;
    qd::CapOptionItem item;
    for (uint32_t i = 0; i < Table::kRoom && CapItemAt(s, i, &at); ++i) {
        if (!qd::ReadCapRecord(image, at, &item))
            break;
        if (honourPresence && item.present == 0)
            continue;
        OptionEntry& row = table.rows[i];
        qd::CopyCapKeyword(image, item.keyword, row.keyword, kKeywordBytes);
        CopyCapDisplayText(image, item.text, row.name);
        row.id = item.id;
        row.extra = item.extra;
        if (IsDefaultCapItem(s, at))
            useDefault(row);
    }
}

} // namespace

void LoadPaperSizes(qd::CapImage image, PaperTableRows* paperTable) {
    CapSection s;
    if (!OpenCapSection(image, "PaperSize", &s))
        return;
    char defaultKeyword[kKeywordBytes];
    DefaultCapKeyword(s, defaultKeyword);
    // The section's default keyword is handed, with its size, to LocaleDefaultPaper, which may
    // rewrite it before any row is compared.
    LocaleDefaultPaper(defaultKeyword, sizeof defaultKeyword);
    paperTable->Clear();
    uint32_t at = 0;
    qd::CapPaperItem item;
    for (uint32_t i = 0; i < PaperTableRows::kRoom && CapItemAt(s, i, &at); ++i) {
        if (!qd::ReadCapRecord(image, at, &item))
            break;
        PaperRow& row = paperTable->rows[i];
        FillPaperRow(s, item, row);
        // An empty keyword never matches; if several rows match, the last one sets the template.
        if (row.keyword[0] && SameKeyword(row.keyword, defaultKeyword))
            UsePaperAsDefault(row);
    }
}

void LoadInputTrays(qd::CapImage image) {
    // Only input trays honour the present flag; the media, output and fold tables keep every item.
    LoadOptionTable(image, "InTray", TrayTable, true, [](const OptionEntry& row) {
        DocSettingsTemplate.InTray = static_cast<int16_t>(row.id);
    });
}

void LoadCopiesAndCollation(qd::CapImage image) {
    qd::CapRangeBlock range;
    uint32_t copies = qd::FindCapSection(image, "Copies");
    // Copies keeps its limits and default only when the range block is found and readable.
    if (copies && qd::ReadCapRange(image, copies, &range)) {
        CopiesLimit.maximum = static_cast<int16_t>(range.maximum);
        CopiesLimit.minimum = static_cast<int16_t>(range.minimum);
        DocSettingsTemplate.Copies = static_cast<uint16_t>(range.defaultValue);
    }
    CapSection s;
    if (!OpenCapSection(image, "Collate", &s))
        return;
    uint32_t at = 0;
    qd::CapOptionItem item;
    // Not bounded by any table's room; a failed read ends the walk, and the last default item
    // wins.
    for (uint32_t i = 0; CapItemAt(s, i, &at) && qd::ReadCapRecord(image, at, &item); ++i)
        if (IsDefaultCapItem(s, at))
            DocSettingsTemplate.Collate = static_cast<uint8_t>(item.id);
}

void LoadMediaOutputAndFolding(qd::CapImage image) {
    LoadOptionTable(image, "PaperType", MediaTable, false, [](const OptionEntry& row) {
        DocSettingsTemplate.PaperType = static_cast<int16_t>(row.id);
    });
    LoadOptionTable(image, "OutTray", OutTrayTable, false, [](const OptionEntry& row) {
        DocSettingsTemplate.OutTray = static_cast<uint8_t>(row.id);
    });
    LoadOptionTable(image, "Fold", FoldTable, false, [](const OptionEntry& row) {
        DocSettingsTemplate.Fold = static_cast<uint8_t>(row.id);
    });
}

void LoadOutputPaperSizes(qd::CapImage image) {
    CapSection s;
    if (!OpenCapSection(image, "OutPaperSize", &s))
        return;
    OutPaperTable.Clear();
    uint32_t at = 0;
    qd::CapPaperItem item;
    for (uint32_t i = 0; i < OutPaperTable.kRoom && CapItemAt(s, i, &at); ++i) {
        if (!qd::ReadCapRecord(image, at, &item))
            break;
        OptionEntry& row = OutPaperTable.rows[i];
        qd::CopyCapKeyword(image, item.keyword, row.keyword, kKeywordBytes);
        CopyCapDisplayText(image, item.text, row.name);
        row.id = item.id;
        // Rows are stored for every item, but only the default item touches the template.
        if (!IsDefaultCapItem(s, at))
            continue;
        DocSettings& t = DocSettingsTemplate;
        t.OutPaperSize = static_cast<int16_t>(item.id);
        // For the original size the output size follows the template paper that LoadPaperSizes
        // already set.
        if (t.OutPaperSize == kOutPaperOriginal) {
            t.OutPaperWidth = t.PaperWidth;
            t.OutPaperLength = t.PaperLength;
        }
    }
}

void LoadUserPaperLimits(qd::CapImage image) {
    struct Limit {
        const char* section;
        RangeLimits* limits;
    };
    for (Limit limit : {Limit{"Paper_Width", &UserPaperWidthLimit},
                        Limit{"Paper_Length", &UserPaperLengthLimit}}) {
        qd::CapRangeBlock range;
        uint32_t section = qd::FindCapSection(image, limit.section);
        // A missing or unreadable range leaves that limit as it was; a found one replaces minimum,
        // maximum and default together.
        if (!section || !qd::ReadCapRange(image, section, &range))
            continue;
        *limit.limits =
            RangeLimits{static_cast<int16_t>(range.minimum), static_cast<int16_t>(range.maximum),
                        static_cast<int16_t>(range.defaultValue)};
    }
}
