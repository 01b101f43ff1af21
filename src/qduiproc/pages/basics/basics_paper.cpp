/*
 * Keeps the Basics page's paper choice in step across the page's combo box, the document record,
 * the driver's form-name item and the public DEVMODE. BuildBasicsPaperList makes the list that
 * FillPaperSizeList shows and FindPaperEntry searches. WritePaperSize takes the combo's selection
 * through SelectDriverForm, WritePublicPaper and NoteFormPaper, and only then runs
 * UpdatePaperGeometry. SelectPaperSize goes the other way, from record to combo. The page state's
 * list is also published as the process's current paper list, so a rebuild must withdraw the old
 * list before freeing it.
 */
#include "basics_paper.h"

#include "dialog_controls.h"

#include "pages/current_paper_list.h"
#include "pages/driver_items.h"
#include "settings/option_tables.h"
#include "settings/paper_area.h"
#include "settings/paper_ids.h"
#include "stores/printer_name.h"

#include <common/bounded_text.h>
#include <page_control_ids.h>

#include <iterator>

namespace {

// Size of the printer-name buffer, counted in characters as GetPrinterName is given it.
constexpr DWORD kPrinterNameChars = 260;

// Linear search by id. A null list or a zero count gives nullptr, and the first match wins when
// ids repeat.
const PaperListEntry* FindPaperEntry(const BasicsPageState& state, int32_t id) {
    for (int i = 0; state.papers && i < state.paperCount; ++i)
        if (state.papers[i].id == id)
            return &state.papers[i];
    return nullptr;
}

const CustomPaperEntry* FindCustomPaper(const PageContext* context, int32_t id) {
    // Without a work area there is no custom paper data to search.
    UiWorkArea* work = GetUiWorkArea(context);
    if (!work)
        return nullptr;
    const auto* custom = reinterpret_cast<const CustomPaperData*>(work->CustomPaperData);
    for (int i = 0; i < CustomPaperCount(custom); ++i)
        if (custom->papers[i].id == id)
            return &custom->papers[i];
    return nullptr;
}

// A server form or custom paper lends its name to the captions and its size to the record.
void NoteFormPaper(const BasicsRecords& records, int32_t id) {
    DocSettings& settings = *records.settings;
    if (IsServerFormId(id)) {
        const PaperListEntry* entry = FindPaperEntry(*records.state, id);
        if (!entry)
            return;
        // The copy is bounded by both buffers' sizes. The entry's width and length go unchanged
        // into CurrentServerForm and the record.
        CopyBoundedText(CurrentServerForm.name, std::size(CurrentServerForm.name), entry->name,
                        std::size(entry->name));
        CurrentServerForm.width = entry->width;
        CurrentServerForm.length = entry->length;
        settings.FormWidth = static_cast<int16_t>(entry->width);
        settings.FormLength = static_cast<int16_t>(entry->length);
    } else if (IsCustomPaperId(id)) {
        const CustomPaperEntry* paper = FindCustomPaper(records.context, id);
        if (!paper)
            return;
        WCHAR name[kCustomPaperNameChars + 1];
        CustomPaperName(*paper, name);
        CopyBoundedText(CurrentCustomPaperName, std::size(CurrentCustomPaperName), name,
                        std::size(name));
        // Custom sizes are divided by 100 before they reach the record, and integer division
        // truncates: a width of 21000 and one of 21099 both give FormWidth 210.
        settings.FormWidth = static_cast<int16_t>(paper->width / 100);
        settings.FormLength = static_cast<int16_t>(paper->length / 100);
    }
}

void SelectDriverForm(const BasicsRecords& records, int32_t id) {
    // The user paper selects the driver item's last option. Other ids select the option named like
    // their list entry, and an id missing from the list leaves the driver item as it was.
    if (id == kPaperUser) {
        SelectDriverItemLast(records.context, DMPUB_FORMNAME);
    } else if (const PaperListEntry* entry = FindPaperEntry(*records.state, id)) {
        SelectDriverItemOption(records.context, DMPUB_FORMNAME, entry->name);
    }
}

void WritePublicPaper(const BasicsRecords& records, int32_t id) {
    DEVMODEW* devmode = records.devmode;
    // With no public DEVMODE nothing is written.
    if (!devmode)
        return;
    devmode->dmPaperSize = static_cast<short>(id);
    devmode->dmFields |= DM_PAPERSIZE;
    // Only the user paper carries explicit length and width, taken from the record's user sizes
    // and flagged in dmFields.
    if (id == kPaperUser) {
        devmode->dmPaperLength = records.settings->UserPaper_Length;
        devmode->dmPaperWidth = records.settings->UserPaper_Width;
        devmode->dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
    } else {
        // Other papers zero both sizes and clear their field bits, so the paper is given by
        // dmPaperSize alone.
        devmode->dmPaperLength = 0;
        devmode->dmPaperWidth = 0;
        devmode->dmFields &= ~(DM_PAPERLENGTH | DM_PAPERWIDTH);
    }
}

} // namespace

void BuildBasicsPaperList(const BasicsRecords& records) {
    BasicsPageState& state = *records.state;
    // The published pointer is cleared before the free, so the current list never refers to freed
    // memory.
    if (state.papers && CurrentPaperList() == state.papers)
        SetCurrentPaperList(nullptr);
    FreePaperList(state.papers);
    state.papers = nullptr;
    WCHAR printer[kPrinterNameChars] = {};
    GetPrinterName(GetPrinterHandle(records.context), printer, kPrinterNameChars);
    const DeviceOptions* options = GetDeviceOptions(records.context);
    BOOL serverForms = options && options->UseServerForm != 0;
    UiWorkArea* work = GetUiWorkArea(records.context);
    const auto* custom =
        work ? reinterpret_cast<const CustomPaperData*>(work->CustomPaperData) : nullptr;
    // When GetPrinterName leaves the first character zero, nullptr is passed instead of the name.
    state.paperCount =
        BuildPaperList(printer[0] ? printer : nullptr, custom, serverForms, &state.papers);
    SetCurrentPaperList(state.papers);
}

void FillPaperSizeList(HWND page, const BasicsPageState& state) {
    SendDlgItemMessageW(page, IDC_PAPER_SIZE, CB_RESETCONTENT, 0, 0);
    // The user entry is skipped in the loop and added after it, so it closes the list. Its caption
    // and id come from PaperTable's row at the same index.
    int userIndex = -1;
    for (int i = 0; state.papers && i < state.paperCount; ++i) {
        const PaperListEntry& entry = state.papers[i];
        if (entry.id == kPaperUser)
            userIndex = i;
        else
            AddComboItem(page, IDC_PAPER_SIZE, entry.name, entry.id);
    }
    if (userIndex >= 0 && static_cast<size_t>(userIndex) < PaperTable.Count()) {
        const PaperRow& row = PaperTable.rows[userIndex];
        AddComboItem(page, IDC_PAPER_SIZE, row.name, row.id);
    }
}

void SelectPaperSize(const BasicsRecords& records) {
    int32_t id = records.settings->PaperSize;
    // A record paper missing from the combo leaves the selection unchanged and skips the form
    // bookkeeping.
    if (SelectItemByData(records.page, IDC_PAPER_SIZE, id) < 0)
        return;
    NoteFormPaper(records, id);
}

int WritePaperSize(const BasicsRecords& records) {
    // Starts from the record's paper, which SelectedItemData leaves in place when nothing is
    // chosen.
    LRESULT chosen = records.settings->PaperSize;
    SelectedItemData(records.page, IDC_PAPER_SIZE, &chosen);
    auto id = static_cast<int32_t>(chosen);
    SelectDriverForm(records, id);
    records.settings->PaperSize = static_cast<int16_t>(id);
    WritePublicPaper(records, id);
    NoteFormPaper(records, id);
    // Runs last, because it reads the PaperSize stored just above.
    UpdatePaperGeometry(records.context);
    return 1;
}

void UpdatePaperGeometry(const PageContext* context) {
    DocSettings* settings = GetDocSettings(context);
    if (!settings)
        return;
    PaperArea area{};
    // When the area lookup fails, the previous width, length and all four margins stay.
    if (GetPaperPrintableArea(*settings, settings->PaperSize, false, &area)) {
        settings->PaperWidth = static_cast<int16_t>(area.width);
        settings->PaperLength = static_cast<int16_t>(area.length);
        for (int i = 0; i < 4; ++i)
            settings->PaperMargins[i] = static_cast<int16_t>(area.margins[i]);
    }
    int16_t out = settings->OutPaperSize;
    PaperArea output{};
    // The two original-size codes, or a failed lookup, make the output sizes copy the original
    // paper's sizes.
    if (out == kOutPaperOriginal || out == kOutPaperOriginalAlt ||
        !GetPaperPrintableArea(*settings, out, true, &output)) {
        settings->OutPaperWidth = settings->PaperWidth;
        settings->OutPaperLength = settings->PaperLength;
    } else {
        settings->OutPaperWidth = static_cast<int16_t>(output.width);
        settings->OutPaperLength = static_cast<int16_t>(output.length);
    }
    // These writes replace the length and width WritePublicPaper left, whenever a public DEVMODE
    // is reachable.
    if (DEVMODEW* devmode = GetPublicDevMode(context)) {
        devmode->dmPaperLength = settings->PaperLength;
        devmode->dmPaperWidth = settings->PaperWidth;
    }
}
