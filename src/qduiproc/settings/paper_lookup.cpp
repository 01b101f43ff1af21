/*
 * Maps indexes of the paper list onto the paper table; any index past the table stands for the
 * record's own custom paper or server form, whose name comes from the current-choice globals.
 * Asking for a driver paper's size copies that size into the record's user-size fields. A
 * UserSizeMemory remembers the user's own size so that choosing the user-defined size later
 * restores it.
 */
#include "paper_lookup.h"

#include "option_tables.h"
#include "paper_ids.h"

#include <common/bounded_text.h>
#include <common/unit_conversions.h>

ServerFormChoice CurrentServerForm;
WCHAR CurrentCustomPaperName[32];
UserSizeMemory SavedUserSize;

namespace {

constexpr int32_t kFormMargin = 43;

const PaperRow* PaperRowAt(int index) {
    if (index < 0 || static_cast<size_t>(index) >= PaperTable.Count())
        return nullptr;
    return &PaperTable.rows[index];
}

void SetUserSize(DocSettings& record, int32_t width, int32_t length) {
    record.UserPaper_Width = static_cast<int16_t>(width);
    record.UserPaper_Length = static_cast<int16_t>(length);
    record.UserPaper_WidthInch = static_cast<int16_t>(TenthMmToHundredthInch(width));
    record.UserPaper_LengthInch = static_cast<int16_t>(TenthMmToHundredthInch(length));
}

// The lent size counts as still in place only while the fields equal it exactly. Once the user
// edits the fields, they are treated as the user's own size.
bool HoldsLentSize(const DocSettings& record, const UserSizeMemory& memory) {
    return memory.lent && record.UserPaper_Width == memory.lentWidth &&
           record.UserPaper_Length == memory.lentLength;
}

void LendUserSize(DocSettings& record, UserSizeMemory& memory, const PaperRow& row) {
    // The user's size is saved only when the fields do not already hold a lent size. For example,
    // user 1000×2000, then a driver paper of 2100×2970, then a second driver paper, then the
    // user-defined size brings back 1000×2000.
    if (!HoldsLentSize(record, memory)) {
        memory.savedWidth = record.UserPaper_Width;
        memory.savedLength = record.UserPaper_Length;
    }
    SetUserSize(record, row.width, row.length);
    memory.lentWidth = record.UserPaper_Width;
    memory.lentLength = record.UserPaper_Length;
    memory.lent = true;
}

void TakeBackUserSize(DocSettings& record, UserSizeMemory& memory) {
    if (HoldsLentSize(record, memory))
        SetUserSize(record, memory.savedWidth, memory.savedLength);
    memory.lent = false;
}

} // namespace

int FindPaperIndex(const DocSettings& record, int32_t id) {
    int index = FindRowById(PaperTable, id);
    if (index >= 0)
        return index;
    if (IsFormPaperId(id) && IsFormPaperId(record.PaperSize))
        return static_cast<int>(PaperTable.Count());
    return -1;
}

PaperSize GetPaperSizeByIndex(DocSettings& record, int index, UserSizeMemory& memory) {
    const PaperRow* row = PaperRowAt(index);
    int32_t id = row ? row->id : record.PaperSize;
    // Form papers are tested first, then the user-defined size, then the driver bit. An index past
    // the table never lends; if its id is of no known kind, the size falls back to the record's
    // PaperWidth and PaperLength.
    if (IsFormPaperId(id))
        return PaperSize{record.FormWidth, record.FormLength};
    if (id == kPaperUser) {
        TakeBackUserSize(record, memory);
        return PaperSize{record.UserPaper_Width, record.UserPaper_Length};
    }
    if (row && (id & kDriverPaperBit)) {
        LendUserSize(record, memory, *row);
        return PaperSize{record.UserPaper_Width, record.UserPaper_Length};
    }
    if (row)
        return PaperSize{row->width, row->length};
    return PaperSize{record.PaperWidth, record.PaperLength};
}

void GetPaperMarginsByIndex(int index, int32_t (&margins)[4]) {
    const PaperRow* row = PaperRowAt(index);
    for (int i = 0; i < 4; ++i)
        margins[i] = row ? row->margins[i] : kFormMargin;
}

int32_t PaperIdByIndex(const DocSettings& record, int index) {
    const PaperRow* row = PaperRowAt(index);
    return row ? row->id : record.PaperSize;
}

int32_t GetPaperNameByIndex(const DocSettings& record, int index, WCHAR* name, size_t chars) {
    const PaperRow* row = PaperRowAt(index);
    int32_t id = PaperIdByIndex(record, index);
    const WCHAR* text = u"";
    // An index of -1 gives an empty name even when the record's paper is a form. The
    // current-choice names are used only for indexes past the table.
    if (row)
        text = row->name;
    else if (index >= 0 && IsCustomPaperId(id))
        text = CurrentCustomPaperName;
    else if (index >= 0 && IsServerFormId(id))
        text = CurrentServerForm.name;
    CopyBoundedText(name, chars, text, kNameChars);
    return id;
}

int FindBinIndex(int32_t id) {
    return FindRowById(TrayTable, id);
}

int FindMediaIndex(int32_t id) {
    return FindRowById(MediaTable, id);
}

size_t PaperCount(const DocSettings& record) {
    return PaperTable.Count() + (IsFormPaperId(record.PaperSize) ? 1 : 0);
}

void ResetPaperLookup() {
    CurrentServerForm = ServerFormChoice{};
    CurrentCustomPaperName[0] = 0;
    // Restoring needs lent to be set, so the first lend overwrites these saved values before
    // anything can restore them.
    SavedUserSize = UserSizeMemory{2100, 2970, 0, 0, false};
}
