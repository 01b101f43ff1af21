#include "watermark_list_actions.h"

#include "watermark_list_box.h"
#include "watermark_page_steps.h"

#include "constraints/message_collection.h"
#include "pages/status_line.h"
#include "settings/watermark_tables.h"

#include <page_control_ids.h>
#include <page_template_ids.h>

#include <algorithm>
#include <initializer_list>
#include <string>

namespace {

constexpr int kCaptionMessage = 0;
constexpr int kDeleteQuestion = 1;
constexpr int kWatermarkNameLabel = 19;

std::u16string Message(int number) {
    const WCHAR* text = MessageText(kGeneralMessages, number);
    return text ? text : u"";
}

bool ConfirmDelete(HWND page, const WatermarkRecord& record) {
    WCHAR name[kNameChars] = {};
    lstrcpynW(name, record.Name, kNameChars);
    std::u16string question =
        Message(kDeleteQuestion) + u"\n" + Message(kWatermarkNameLabel) + u" : " + name;
    return MessageBoxW(page, question.c_str(), Message(kCaptionMessage).c_str(),
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

// After a change that touched the settings: the constraint pass, the status line and the
// sheet's notice.
void SettingsChanged(HWND page, const WatermarkPageRecords& records) {
    RunPageConstraintPass(page, WatermarkPageTooltip(), IDD_WATERMARK);
    ShowHintText(page, records.context, IDD_WATERMARK);
    MarkPageChanged(page, true);
}

// The Default record's watermark and options, where they differ; whether any did.
bool TakeDefaultWatermark(DocSettings& settings, const DocSettings& defaults) {
    bool copied = false;
    if (settings.Watermark != defaults.Watermark) {
        settings.Watermark = defaults.Watermark;
        settings.WatermarkRecord = defaults.WatermarkRecord;
        copied = true;
    }
    for (auto field :
         {&DocSettings::WM_FirstPage, &DocSettings::WM_Transparent, &DocSettings::WM_Repeat}) {
        if (settings.*field != defaults.*field) {
            settings.*field = defaults.*field;
            copied = true;
        }
    }
    return copied;
}

// The built-in watermarks over the first shared records, the list written back.
void RestoreBuiltInWatermarks(const WatermarkPageRecords& records) {
    WatermarkList shared = SharedWatermarkList(records.work);
    uint32_t builtIns = std::min(BuiltInWatermarkCount(), shared.room);
    if (!shared.records)
        return;
    if (*shared.count < builtIns)
        *shared.count = builtIns;
    for (uint32_t i = 0; i < builtIns; ++i)
        shared.records[i] = DefaultWatermarks.rows[i];
    WCHAR printerName[kPrinterNameChars];
    PagePrinterName(records.context, printerName);
    SaveWatermarkList(shared, printerName);
}

} // namespace

INT_PTR DeleteWatermark(HWND page) {
    WatermarkPageRecords records = WatermarkRecordsOf(page);
    int row = SelectedWatermarkRow(page);
    if (!records || row < 0)
        return 1;
    LPARAM data = SendDlgItemMessageW(page, IDC_WATERMARK_LIST, LB_GETITEMDATA, row, 0);
    WatermarkRow doomed = WatermarkRowOf(data);
    const WatermarkRecord* record = WatermarkRowRecord(records.work, doomed);
    if (!record || !ConfirmDelete(page, *record))
        return 1;
    WatermarkList list = WatermarkListOf(records.work, doomed.kind);
    RemoveWatermark(list, doomed.index);
    WCHAR printerName[kPrinterNameChars];
    PagePrinterName(records.context, printerName);
    SaveWatermarkList(list, printerName);
    FillWatermarkList(page, records.context);
    records.settings->Watermark = 0;
    SelectWatermarkRow(page, records.settings);
    FillNewWatermark(&records.settings->WatermarkRecord);
    UpdateWatermarkButtons(page, records);
    SettingsChanged(page, records);
    ShowChosenWatermark(page, records);
    SetFocus(GetDlgItem(page, IDC_WATERMARK_LIST));
    return 1;
}

INT_PTR WatermarkDefault(HWND page) {
    WatermarkPageRecords records = WatermarkRecordsOf(page);
    const DocSettings* defaults = GetDefaultDocSettings(records.context);
    if (!records || !defaults)
        return 1;
    bool copied = TakeDefaultWatermark(*records.settings, *defaults);
    RestoreBuiltInWatermarks(records);
    FillWatermarkList(page, records.context);
    SelectWatermarkRow(page, records.settings);
    ShowWatermarkOptions(page, *records.settings);
    UpdateWatermarkButtons(page, records);
    if (copied)
        SettingsChanged(page, records);
    ShowChosenWatermark(page, records);
    SetFocus(GetDlgItem(page, IDC_DEFAULT));
    return 1;
}
