#include "device_capabilities.h"

#include "module_state.h"
#include "printer_values.h"
#include "ui_tables.h"

#include "common/bounded_text.h"

#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr size_t kPaperNameSlot = 64;
constexpr size_t kBinNameSlot = 24;

// Custom-size limits in 0.1 mm, not changed by the capability file.
constexpr int32_t kMinCustomWidth = 900;
constexpr int32_t kMaxCustomWidth = 3110;
constexpr int32_t kMinCustomLength = 1400;
constexpr int32_t kMaxCustomLength = 12000;
// Long paper: 457.3 mm and longer, 210 to 297 mm wide (thousandths of a millimetre).
constexpr LONG kLongPaperMinLength = 457300;
constexpr LONG kLongPaperMinWidth = 210000;
constexpr LONG kLongPaperMaxWidth = 297000;
constexpr LONG kStandardMaxLength = 1200000;

// The paper-table rows that count (paper id not 0).
size_t PaperRowCount(const PaperTable& papers) {
    size_t count = 0;
    while (count < kPaperTableRows && papers.Rows[count].Id != 0)
        ++count;
    return count;
}

bool MatchesPaperRow(const PaperTable& papers, size_t rows, LONG width, LONG length) {
    for (size_t i = 0; i < rows; ++i)
        if (width == papers.Rows[i].Width * 100 && length == papers.Rows[i].Length * 100)
            return true;
    return false;
}

// A user form the printer can take: within the custom sizes, long paper, or of a table size.
bool AcceptsForm(const FORM_INFO_1W& form, const PaperTable& papers, size_t rows) {
    if (form.Flags & (FORM_BUILTIN | FORM_PRINTER))
        return false;
    LONG width = form.Size.cx, length = form.Size.cy;
    if (length >= kMinCustomLength * 100 && length <= kStandardMaxLength &&
        width >= kMinCustomWidth * 100 && width <= kMaxCustomWidth * 100)
        return true;
    if (length >= kLongPaperMinLength && length <= kMaxCustomLength * 100 &&
        width >= kLongPaperMinWidth && width <= kLongPaperMaxWidth)
        return true;
    return MatchesPaperRow(papers, rows, width, length);
}

// The printer's forms (FORM_INFO_1W) in a block of its own.
struct PrinterForms {
    std::unique_ptr<BYTE[]> bytes;
    DWORD count = 0;

    const FORM_INFO_1W* Form(DWORD i) const {
        return reinterpret_cast<const FORM_INFO_1W*>(bytes.get()) + i;
    }
};

// The printer's forms; none when they cannot be enumerated. False when memory for them runs
// out.
bool EnumerateForms(HANDLE printer, PrinterForms& forms) {
    DWORD needed = 0, count = 0;
    if (EnumFormsW(printer, 1, nullptr, 0, &needed, &count) ||
        GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        return true;
    forms.bytes.reset(new (std::nothrow) BYTE[needed]);
    if (!forms.bytes)
        return false;
    if (EnumFormsW(printer, 1, forms.bytes.get(), needed, &needed, &count))
        forms.count = count;
    return true;
}

void WritePaperEntry(WORD capability, void* output, size_t index, int32_t id, LONG width,
                     LONG length, const WCHAR* name, size_t nameChars) {
    switch (capability) {
    case DC_PAPERS:
        static_cast<WORD*>(output)[index] = static_cast<WORD>(id);
        break;
    case DC_PAPERSIZE:
        static_cast<POINT*>(output)[index] = POINT{width, length};
        break;
    default:
        CopyBoundedText(static_cast<WCHAR*>(output) + index * kPaperNameSlot, kPaperNameSlot, name,
                        nameChars);
        break;
    }
}

size_t PaperEntryBytes(WORD capability) {
    switch (capability) {
    case DC_PAPERS:
        return sizeof(WORD);
    case DC_PAPERSIZE:
        return sizeof(POINT);
    default:
        return kPaperNameSlot * sizeof(WCHAR);
    }
}

// The paper table's rows, then the accepted user forms in the order of the printer's forms;
// only the rows when the forms cannot be enumerated. E_OUTOFMEMORY, *result untouched, when
// memory for the forms runs out.
HRESULT PaperList(HANDLE printer, WORD capability, void* output, DWORD* result) {
    EnsureDevCapTablesLoaded();
    const PaperTable& papers = ModuleUiTables.papers;
    size_t rows = PaperRowCount(papers);
    PrinterForms forms;
    if (!EnumerateForms(printer, forms))
        return E_OUTOFMEMORY;
    size_t total = rows;
    for (DWORD i = 0; i < forms.count; ++i)
        total += AcceptsForm(*forms.Form(i), papers, rows);
    *result = static_cast<DWORD>(total);
    if (!output)
        return S_OK;
    std::memset(output, 0, total * PaperEntryBytes(capability));
    for (size_t i = 0; i < rows; ++i) {
        const PaperTableRow& row = papers.Rows[i];
        WritePaperEntry(capability, output, i, row.Id, row.Width, row.Length, row.DisplayName,
                        kPaperNameChars);
    }
    size_t at = rows;
    for (DWORD i = 0; i < forms.count; ++i) {
        const FORM_INFO_1W& form = *forms.Form(i);
        if (!AcceptsForm(form, papers, rows))
            continue;
        size_t nameChars = form.pName ? static_cast<size_t>(lstrlenW(form.pName)) : 0;
        WritePaperEntry(capability, output, at++, static_cast<int32_t>(i + 1), form.Size.cx / 100,
                        form.Size.cy / 100, form.pName ? form.pName : u"", nameChars);
    }
    return S_OK;
}

// Whether the paper-source class leaves out a tray: class 0 has no Tray3, Tray4 or LCT, class
// 1 no Tray4 or LCT, class 2 no LCT, class 3 no Tray3 or Tray4.
bool LeavesOutTray(DWORD sourceClass, int32_t binId) {
    switch (sourceClass) {
    case 0:
        return binId == 259 || binId == 260 || binId == 261;
    case 1:
        return binId == 260 || binId == 261;
    case 2:
        return binId == 261;
    case 3:
        return binId == 259 || binId == 260;
    }
    return false;
}

DWORD TrayList(HANDLE printer, WORD capability, void* output) {
    EnsureDevCapTablesLoaded();
    DWORD sourceClass = ReadPrinterDword(printer, kValuePaperSources, 1);
    DWORD count = 0;
    for (const TrayTableRow& row : ModuleUiTables.trays.Rows) {
        if (!row.DisplayName[0])
            break;
        if (LeavesOutTray(sourceClass, row.BinId))
            continue;
        if (output && capability == DC_BINS)
            static_cast<WORD*>(output)[count] = static_cast<WORD>(row.BinId);
        else if (output)
            CopyBoundedText(static_cast<WCHAR*>(output) + count * kBinNameSlot, kBinNameSlot,
                            row.DisplayName, kTrayNameChars);
        ++count;
    }
    return count;
}

} // namespace

HRESULT AnswerDeviceCapability(HANDLE printer, WORD capability, PVOID output, DWORD old,
                               DWORD* result) {
    if (!result)
        return E_POINTER;
    switch (capability) {
    case DC_FIELDS:
        *result = old | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_DEFAULTSOURCE;
        return S_OK;
    case DC_PAPERS:
    case DC_PAPERSIZE:
    case DC_PAPERNAMES:
    case DC_MEDIAREADY:
        return PaperList(printer, capability, output, result);
    case DC_BINS:
    case DC_BINNAMES:
        *result = TrayList(printer, capability, output);
        return S_OK;
    case DC_COPIES:
        EnsureDevCapTablesLoaded();
        *result = ModuleUiTables.copiesMaximum;
        return output ? E_NOTIMPL : S_OK;
    case DC_COLLATE:
        *result = ReadPrinterDword(printer, kValueCollate, 0);
        return S_OK;
    case DC_STAPLE:
        *result = ReadPrinterDword(printer, kValueFinisher, 0);
        return S_OK;
    }
    return E_NOTIMPL;
}
