/*
 * Builds the papers offered on the Basics page in one LocalAlloc block: every paper-table row
 * first, then the printer's custom papers converted from 0.001 mm, then the print server's forms
 * when asked for. EnumFormsW reads the forms into a temporary block. IsAcceptableServerForm
 * filters them by the device's size ranges and by names already used, and each kept form gets an
 * id of 0x1000 | n. The caller releases the list with FreePaperList.
 */
#include "paper_list.h"

#include "option_tables.h"
#include "paper_area.h"
#include "paper_ids.h"

#include <common/bounded_text.h>

#include <cstring>
#include <iterator>
#include <string_view>

namespace {

constexpr int32_t kFormMargin = 43;
// Server forms get ids 0x1000 | n, so at most this many can be told apart.
constexpr DWORD kMaxServerForms = 0xFFF;

struct Range {
    int32_t widthMin, widthMax, lengthMin, lengthMax; // 0.1 mm
};

// The range limits are in 0.1 mm and form sizes are in 0.001 mm, so each limit is scaled by 100
// before comparing. Both ends of each range are inclusive.
bool Inside(const Range& r, const SIZEL& size) {
    return size.cx >= r.widthMin * 100 && size.cx <= r.widthMax * 100 &&
           size.cy >= r.lengthMin * 100 && size.cy <= r.lengthMax * 100;
}

// The sizes the device prints: the custom-size limits, and long paper.
bool DevicePrints(const SIZEL& size) {
    // The two ranges overlap. The first takes the custom width limits with lengths up to the
    // long-paper maximum; the second takes long-paper widths with lengths from the long-paper
    // minimum up to the user length limit.
    Range custom = {UserPaperWidthLimit.minimum, UserPaperWidthLimit.maximum,
                    UserPaperLengthLimit.minimum, kLongPaperLengthMax};
    Range longPaper = {kLongPaperWidthMin, kLongPaperWidthMax, kLongPaperLengthMin,
                       UserPaperLengthLimit.maximum};
    return Inside(custom, size) || Inside(longPaper, size);
}

void SetName(PaperListEntry& entry, const WCHAR* name, size_t capacity) {
    CopyBoundedText(entry.name, std::size(entry.name), name, capacity);
}

void AddTableRows(PaperListEntry* list, int* n) {
    for (size_t i = 0; i < PaperTable.Count(); ++i) {
        const PaperRow& row = PaperTable.rows[i];
        PaperListEntry& entry = list[(*n)++];
        SetName(entry, row.name, kNameChars);
        entry.id = row.id;
        entry.width = row.width;
        entry.length = row.length;
        memcpy(entry.margins, row.margins, sizeof entry.margins);
    }
}

// The margin between a printable area's far edge and the sheet's, in 0.1 mm, from values in
// 0.001 mm. Worked out in 64 bits: printer data may hold any two values, and their difference
// over 100 always fits.
int32_t MarginBehind(int32_t sheet, int32_t edge) {
    // For example, a sheet width of 210000 with the printable edge at 205700 gives a margin of 43.
    return static_cast<int32_t>((int64_t{sheet} - edge) / 100);
}

void AddCustomPapers(const CustomPaperData* custom, PaperListEntry* list, int* n) {
    for (int i = 0; i < CustomPaperCount(custom); ++i) {
        const CustomPaperEntry& paper = custom->papers[i];
        PaperListEntry& entry = list[(*n)++];
        WCHAR name[kCustomPaperNameChars + 1];
        CustomPaperName(paper, name);
        SetName(entry, name, std::size(name));
        entry.id = paper.id;
        entry.width = paper.width / 100;
        entry.length = paper.length / 100;
        entry.margins[0] = paper.left / 100;
        entry.margins[1] = paper.top / 100;
        entry.margins[2] = MarginBehind(paper.width, paper.right);
        entry.margins[3] = MarginBehind(paper.length, paper.bottom);
    }
}

// The forms of the printer's server in one block (FORM_INFO_1W records); null when they
// cannot be enumerated.
BYTE* ServerForms(HANDLE printer, DWORD* count) {
    DWORD needed = 0;
    *count = 0;
    // The first call passes no buffer and only asks for the size. Success there, any error other
    // than a short buffer, or a needed size of zero all mean there is nothing to read.
    if (EnumFormsW(printer, 1, nullptr, 0, &needed, count) ||
        GetLastError() != ERROR_INSUFFICIENT_BUFFER || needed == 0)
        return nullptr;
    BYTE* forms = static_cast<BYTE*>(LocalAlloc(LPTR, needed));
    if (forms && EnumFormsW(printer, 1, forms, needed, &needed, count))
        return forms;
    LocalFree(forms);
    *count = 0;
    return nullptr;
}

void AddServerForms(const FORM_INFO_1W* forms, DWORD count, const CustomPaperData* custom,
                    PaperListEntry* list, int* n, int room) {
    // A form's id comes from its place in the enumerated list, not from how many forms were kept.
    // So a skipped form leaves a gap: if forms 1 and 3 are kept, they get 0x1001 and 0x1003.
    // Stopping before 0xFFF keeps n within the low 12 bits.
    for (DWORD i = 0; i < count && i < kMaxServerForms && *n < room; ++i) {
        if (!forms[i].pName || !IsAcceptableServerForm(custom, &forms[i]))
            continue;
        PaperListEntry& entry = list[(*n)++];
        // The form name is a terminated string of unknown length, so the largest size_t is passed
        // as its capacity.
        SetName(entry, forms[i].pName, static_cast<size_t>(-1));
        entry.id = kServerFormBase | static_cast<int32_t>(i + 1);
        entry.width = forms[i].Size.cx / 100;
        entry.length = forms[i].Size.cy / 100;
        for (int32_t& margin : entry.margins)
            margin = kFormMargin;
    }
}

} // namespace

// Name matches are exact and case-sensitive. A form that shares a name with a table row or a
// custom paper is refused.
int IsAcceptableServerForm(const CustomPaperData* custom, const FORM_INFO_1W* form) {
    if (!form || !form->pName || !DevicePrints(form->Size))
        return 0;
    for (size_t i = 0; i < PaperTable.Count(); ++i)
        if (std::u16string_view(PaperTable.rows[i].name) == form->pName)
            return 0;
    for (int i = 0; i < CustomPaperCount(custom); ++i) {
        WCHAR name[kCustomPaperNameChars + 1];
        CustomPaperName(custom->papers[i], name);
        if (std::u16string_view(name) == form->pName)
            return 0;
    }
    return 1;
}

int BuildPaperList(LPCWSTR printerName, const CustomPaperData* custom, BOOL serverForms,
                   PaperListEntry** list) {
    if (!list)
        return 0;
    *list = nullptr;
    HANDLE printer = nullptr;
    BYTE* forms = nullptr;
    DWORD formCount = 0;
    if (serverForms && printerName &&
        OpenPrinterW(const_cast<LPWSTR>(printerName), &printer, nullptr))
        forms = ServerForms(printer, &formCount);
    // Room covers every table row, every custom paper and up to 0xFFF forms. One more entry is
    // allocated, and LPTR zeroes it, so a zeroed entry ends the list even when all the room is
    // used.
    int room = static_cast<int>(PaperTable.Count()) + CustomPaperCount(custom) +
               static_cast<int>(formCount < kMaxServerForms ? formCount : kMaxServerForms);
    auto* entries =
        static_cast<PaperListEntry*>(LocalAlloc(LPTR, (room + 1) * sizeof(PaperListEntry)));
    int n = 0;
    if (entries) {
        AddTableRows(entries, &n);
        AddCustomPapers(custom, entries, &n);
        AddServerForms(reinterpret_cast<const FORM_INFO_1W*>(forms), formCount, custom, entries, &n,
                       room);
    }
    // The form block and the printer are released whether or not the list was allocated. A failed
    // allocation leaves *list null and returns 0.
    LocalFree(forms);
    if (printer)
        ClosePrinter(printer);
    *list = entries;
    return n;
}

void FreePaperList(PaperListEntry* list) {
    LocalFree(list);
}
