/*
 * Reads the printer's CustomPaperData value into a fixed record and gives bounded views of it: a
 * count clipped to 0..10 and names copied out with a terminator.
 */
#include "custom_paper_data.h"

#include <winspool.h>

#include <cstring>

BOOL ReadCustomPaperData(HANDLE printer, CustomPaperData* data) {
    memset(data, 0, sizeof *data);
    DWORD type = 0;
    DWORD needed = 0;
    DWORD result = GetPrinterDataW(printer, const_cast<LPWSTR>(u"CustomPaperData"), &type,
                                   reinterpret_cast<BYTE*>(data), sizeof *data, &needed);
    if (result != ERROR_SUCCESS) {
        // Zeroed again so that a failed call leaves no partial data for callers.
        memset(data, 0, sizeof *data);
        return FALSE;
    }
    return TRUE;
}

int CustomPaperCount(const CustomPaperData* data) {
    if (!data || data->count < 0)
        return 0;
    return data->count > kMaxCustomPapers ? kMaxCustomPapers : data->count;
}

void CustomPaperName(const CustomPaperEntry& paper, WCHAR (&name)[kCustomPaperNameChars + 1]) {
    memcpy(name, paper.name, sizeof paper.name); // the record may lie at any address
    // Terminates a name that fills all 20 characters of its field.
    name[kCustomPaperNameChars] = 0;
}
