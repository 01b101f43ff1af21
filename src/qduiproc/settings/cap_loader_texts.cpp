// The loader's steps for texts: the text tables and the display names of the keyword-only
// option tables (both by position), the single texts taken from text rows, and the numbered
// message tables.
#include "cap_loader.h"
#include "cap_sections.h"
#include "text_tables.h"

#include <common/bounded_text.h>

#include <cstring>

namespace {

struct MessageSection {
    const char* name;
    MessageTableId table;
};

constexpr MessageSection kMessageSections[] = {
    {"ChgMessageStr", kChangeMessages}, {"CstMessageStr", kConflictMessages},
    {"ToolChipStr", kToolTipMessages},  {"HintStr", kHintMessages},
    {"MessageStr", kGeneralMessages},   {"ViewTipsStr", kViewTipMessages},
};

// The i-th text of the section goes to the text field of the i-th row; texts past the rows
// are dropped.
void LoadTextRows(qd::CapImage image, uint32_t section, TextTableEntry* rows) {
    qd::CapTextWalk walk = qd::BeginCapTexts(image, section);
    qd::CapTextItem item;
    for (size_t i = 0; rows[i].keyword[0] && qd::NextCapText(&walk, &item); ++i)
        CopyCapDisplayText(image, item.text, rows[i].text);
}

void LoadOptionNames(qd::CapImage image, uint32_t section, NamedOptionRows& table) {
    qd::CapTextWalk walk = qd::BeginCapTexts(image, section);
    qd::CapTextItem item;
    size_t count = table.Count();
    for (size_t i = 0; i < count && qd::NextCapText(&walk, &item); ++i)
        CopyCapDisplayText(image, item.text, table.rows[i].name);
}

// The text of the row with the keyword, when it has one.
const WCHAR* RowText(const TextTableEntry* rows, const char* keyword) {
    for (; rows->keyword[0]; ++rows)
        if (strcmp(rows->keyword, keyword) == 0)
            return rows->text[0] ? rows->text : nullptr;
    return nullptr;
}

// The text in the system code page, cut to the field by whole characters; characters the code
// page lacks become its default character.
void SetAnsiText(char* field, int bytes, const WCHAR* text) {
    for (int chars = lstrlenW(text); chars >= 0; --chars) {
        int written =
            WideCharToMultiByte(CP_ACP, 0, text, chars, field, bytes - 1, nullptr, nullptr);
        if (written > 0 || chars == 0) {
            field[written > 0 ? written : 0] = 0;
            return;
        }
    }
}

void ApplyFixUps(const char* section, const TextTableEntry* rows) {
    const WCHAR* text = nullptr;
    if (strcmp(section, "Property_0") == 0) {
        if ((text = RowText(rows, "EasySetDefaults")))
            SetAnsiText(DefaultEasySetName, sizeof DefaultEasySetName, text);
        if ((text = RowText(rows, "EasySetUntitled")))
            CopyBoundedText(NoMatchEasySetText, text);
    } else if (strcmp(section, "Dlg_FontSetting") == 0) {
        if ((text = RowText(rows, "PrinterFontNotUse")))
            CopyBoundedText(NoPrinterFontText, text);
    } else if (strcmp(section, "Property_7") == 0) {
        if ((text = RowText(rows, "Version")))
            CopyBoundedText(VersionLineText, text);
    }
}

void LoadMessageSection(qd::CapImage image, const MessageSection& section) {
    uint32_t offset = qd::FindCapSection(image, section.name);
    if (!offset)
        return;
    qd::CapTextWalk walk = qd::BeginCapTexts(image, offset);
    qd::CapTextItem item;
    while (qd::NextCapText(&walk, &item)) {
        char keyword[kKeywordBytes];
        if (!qd::CopyCapKeyword(image, item.keyword, keyword, sizeof keyword))
            continue;
        WCHAR* slot = MessageSlot(section.table, qd::FirstNumberInText(keyword));
        if (slot)
            CopyCapDisplayText(image, item.text, slot, kMessageSlotChars);
    }
}

} // namespace

bool LoadTextSection(qd::CapImage image, const char* section) {
    uint32_t offset = qd::FindCapSection(image, section);
    if (!offset)
        return false;
    if (TextTableEntry* rows = FindTextTable(section)) {
        LoadTextRows(image, offset, rows);
        ApplyFixUps(section, rows);
    } else if (NamedOptionRows* table = FindNamedOptionTable(section)) {
        LoadOptionNames(image, offset, *table);
    }
    return true;
}

void LoadMessageSections(qd::CapImage image) {
    for (const MessageSection& section : kMessageSections)
        LoadMessageSection(image, section);
}
