#include "watermark_edit_state.h"

#include "constraints/constraint_engine.h"
#include "pages/status_line.h"
#include "preview/watermark/watermark_preview.h"

#include <common/watermark_dialog_ids.h>

namespace {

HWND Tooltip = nullptr;

} // namespace

WatermarkEditRecords WatermarkEditRecordsOf(HWND dialog) {
    PageContext* context = StoredPageContext(dialog);
    return WatermarkEditRecords{context, GetDocSettings(context), GetUiWorkArea(context)};
}

HWND& WatermarkEditTooltip() {
    return Tooltip;
}

bool CheckWatermarkEdit(HWND dialog, int control, const std::function<void()>& restore) {
    uint32_t answer =
        OnConstrainedControlChange(0, dialog, Tooltip, static_cast<uint32_t>(control));
    bool refused = answer == kConstraintDeclined || answer == kConstraintConflict;
    if (refused)
        restore();
    ShowHintText(dialog, StoredPageContext(dialog), kWatermarkEditDialog);
    return !refused;
}

void ShowEditedWatermark(HWND dialog, const WatermarkEditRecords& records) {
    SetPreviewWatermark(records.work->Preview, records.Record());
    RepaintEditPreview(dialog);
}

void RepaintEditPreview(HWND dialog) {
    InvalidateRect(GetDlgItem(dialog, IDC_WME_PREVIEW), nullptr, FALSE);
}
