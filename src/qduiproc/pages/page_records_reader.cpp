/*
 * Hands the constraint engine a reader that fills a page's records from the context stored on its
 * window; with no context it answers FALSE and fills nothing.
 */
#include "page_records_reader.h"

#include "page_context.h"

#include "constraints/page_records.h"

namespace {

BOOL ReadRecordsOfPage(HWND page, PageRecords* records) {
    PageContext* context = StoredPageContext(page);
    if (!context)
        return FALSE;
    records->settings = GetDocSettings(context);
    records->options = GetDeviceOptions(context);
    return TRUE;
}

} // namespace

void InstallPageRecordsReader() {
    SetPageRecordsReader(ReadRecordsOfPage);
}
