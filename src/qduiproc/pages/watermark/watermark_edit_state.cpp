/*
 * Helpers that the watermark edit dialog's handlers share. They gather the page context, settings
 * and work area of a dialog into WatermarkEditRecords, hold the dialog's single tooltip window,
 * wrap the constraint engine's verdict on a control change, and refresh the status line and the
 * preview.
 */
#include "watermark_edit_state.h"

#include "constraints/constraint_engine.h"
#include "pages/status_line.h"
#include "preview/watermark/watermark_preview.h"

#include <common/watermark_dialog_ids.h>

namespace {

// One tooltip window for every instance of the dialog, kept at file scope and handed out by
// reference.
HWND Tooltip = nullptr;

} // namespace

WatermarkEditRecords WatermarkEditRecordsOf(HWND dialog) {
    PageContext* context = StoredPageContext(dialog);
    // The settings and the work area both come from the stored context. A missing one makes the
    // records test false, and each handler checks that before using them.
    return WatermarkEditRecords{context, GetDocSettings(context), GetUiWorkArea(context)};
}

void SetWatermarkKind(const WatermarkEditRecords& records, uint32_t kind) {
    // Clears the kind bits and then ORs in `kind`. A `kind` with bits outside kWatermarkKindBits
    // would also set those other mode bits.
    records.work->ModeBits = (records.work->ModeBits & ~kWatermarkKindBits) | kind;
}

HWND& WatermarkEditTooltip() {
    return Tooltip;
}

bool WatermarkEditAccepted(HWND dialog, int control) {
    uint32_t answer =
        OnConstrainedControlChange(0, dialog, Tooltip, static_cast<uint32_t>(control));
    // Every answer other than a decline or a conflict counts as accepted.
    return answer != kConstraintDeclined && answer != kConstraintConflict;
}

void ShowWatermarkEditHints(HWND dialog) {
    ShowHintText(dialog, StoredPageContext(dialog), kWatermarkEditDialog);
}

void ShowEditedWatermark(HWND dialog, const WatermarkEditRecords& records) {
    SetPreviewWatermark(records.work->Preview, records.Record());
    RepaintEditPreview(dialog);
}

void RepaintEditPreview(HWND dialog) {
    // The preview is only invalidated, with FALSE so its background is not erased; it is drawn on
    // the next paint.
    InvalidateRect(GetDlgItem(dialog, IDC_WME_PREVIEW), nullptr, FALSE);
}
