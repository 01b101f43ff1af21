// Lookups in the paper, tray and media tables shared by the DEVMODE exports and the device
// capabilities. An index past the paper table's rows stands for the record's own custom
// paper or server form.
#pragma once

#include "built_in_papers.h"

#include <common/doc_settings.h>

// What the user-size fields of a record held before a driver paper's size was lent to them,
// so that going back to the user-defined size brings the user's own size back. One memory
// serves the process; queries work on a copy.
struct UserSizeMemory {
    int16_t savedWidth;
    int16_t savedLength;
    int16_t lentWidth; // the driver paper's size the fields were given
    int16_t lentLength;
    bool lent;
};
extern UserSizeMemory SavedUserSize;

// The row of the paper table with the id; when there is none, the index just past the rows
// if both the id and the record's own paper are custom papers or server forms, else -1.
int FindPaperIndex(const DocSettings& record, int32_t id);
// The size of the paper at the index. A driver paper (256..511) lends its size to the record's
// user-size fields; the user-defined size (256) takes back the user's own size when the
// fields still hold the lent one. The inch fields follow the user size.
PaperSize GetPaperSizeByIndex(DocSettings& record, int index, UserSizeMemory& memory);
// The row's margins; 43 each past the table.
void GetPaperMarginsByIndex(int index, int32_t (&margins)[4]);
// The id of the paper at the index: the row's, or the record's own paper past the table.
int32_t PaperIdByIndex(const DocSettings& record, int index);
// The paper's display name, cut to `chars` characters with the terminator (empty for an
// index that stands for no paper); returns its id.
int32_t GetPaperNameByIndex(const DocSettings& record, int index, WCHAR* name, size_t chars);
// Rows of the tray and media tables with the id, -1 when absent.
int FindBinIndex(int32_t id);
int FindMediaIndex(int32_t id);

// The papers offered for a record: the table's rows, and one more for its own custom paper
// or server form.
size_t PaperCount(const DocSettings& record);

void ResetPaperLookup();
