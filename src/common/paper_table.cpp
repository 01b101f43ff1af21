/*
 * Searches a PaperTable's used rows by id or by approximate size, stopping at the first row with
 * id 0, and copies a row into a DocSettings.
 */
#include "paper_table.h"

namespace {

bool IsUsed(const PaperTableRow& row) {
    return row.Id != 0;
}

// Within 3 either way: 2100 and 2103 match, 2100 and 2104 do not.
bool Near(int32_t a, int32_t b) {
    return a - b <= 3 && b - a <= 3;
}

} // namespace

const PaperTableRow* FindPaperRow(const PaperTable& table, int32_t id) {
    for (const PaperTableRow& row : table.Rows) {
        if (!IsUsed(row))
            break;
        if (row.Id == id)
            return &row;
    }
    return nullptr;
}

int32_t PaperIdOfSize(const PaperTable& table, int32_t width, int32_t length) {
    for (const PaperTableRow& row : table.Rows) {
        if (!IsUsed(row))
            break;
        if (Near(row.Width, width) && Near(row.Length, length))
            return row.Id;
    }
    return 0;
}

// Each value is narrowed to int16_t, so the row's sizes and margins must fit that range.
void SetDefaultPaper(const PaperTableRow& row, DocSettings& defaults) {
    defaults.PaperSize = static_cast<int16_t>(row.Id);
    defaults.PaperWidth = static_cast<int16_t>(row.Width);
    defaults.PaperLength = static_cast<int16_t>(row.Length);
    for (int i = 0; i < 4; ++i)
        defaults.PaperMargins[i] = static_cast<int16_t>(row.Margins[i]);
}
