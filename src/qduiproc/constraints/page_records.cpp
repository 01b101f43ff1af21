/*
 * Holds the one installed page-records reader and answers TRUE only when it succeeds and fills
 * both records; the records are cleared first.
 */
#include "page_records.h"

namespace {

PageRecordsReader Reader = nullptr;

} // namespace

void SetPageRecordsReader(PageRecordsReader reader) {
    Reader = reader;
}

BOOL ReadPageRecords(HWND page, PageRecords* records) {
    *records = PageRecords{nullptr, nullptr};
    if (!Reader || !Reader(page, records))
        return FALSE;
    return records->settings && records->options;
}
