// The texts of the pages, sub-dialogs and message boxes: one text table per page and
// sub-dialog (a row per control), the numbered message tables, and four single texts.
// Filled from the capability file at load and only read afterwards.
#pragma once

#include <windows.h>

#include <common/message_tables.h>
#include <common/text_table_rows.h>

#include <cstddef>
#include <cstdint>

inline constexpr size_t kTextChars = qd::kTextRowChars + 1;
inline constexpr size_t kTextKeywordBytes = 26;

struct TextTableEntry {
    int32_t control; // 65535 none; the first row holds the template or dialog id
    int32_t second;  // a second control that shows the same text, else 0
    WCHAR text[kTextChars];
    char keyword[kTextKeywordBytes];
};

// The text table of a section: its rows, ended by a row with an empty keyword; nullptr for a
// section without one.
TextTableEntry* FindTextTable(const char* section);

enum MessageTableId {
    kConflictMessages, // CstMessageStr
    kToolTipMessages,  // ToolChipStr
    kChangeMessages,   // ChgMessageStr
    kHintMessages,     // HintStr
    kGeneralMessages,  // MessageStr; message 0 is the caption of every message box
    kViewTipMessages,  // ViewTipsStr
    kMessageTableCount,
};

inline constexpr size_t kMessageSlotChars = qd::kMessageChars + 1;

// The slot of a message, kMessageSlotChars characters; nullptr for a number past the table's
// slots.
WCHAR* MessageSlot(MessageTableId table, uint32_t number);

// The default favourite's name (8-bit), the text shown when the settings match no favourite,
// the entry that stands for no printer font, and the version line of the Version page.
extern char DefaultEasySetName[64];
extern WCHAR NoMatchEasySetText[kTextChars];
extern WCHAR NoPrinterFontText[kTextChars];
extern WCHAR VersionLineText[kTextChars];

void ResetTextTables();
