// What the watermark edit dialog's handlers share: the records it edits, its tooltip, the
// constraint check of a change and the repaint of its preview.
#pragma once

#include "watermark_lists.h"

#include <common/doc_settings.h>

// The dialog's id for hints and constraint passes.
inline constexpr int kWatermarkEditDialog = 113;

struct WatermarkEditRecords {
    PageContext* context;
    DocSettings* settings;
    UiWorkArea* work;

    explicit operator bool() const { return settings && work; }
    WatermarkRecord& Record() const { return settings->WatermarkRecord; }
    // The mode's list kind: kWatermarkShared or kWatermarkPersonal (or 0 before it is set).
    uint32_t Kind() const { return work->ModeBits & kWatermarkKindBits; }
    bool Editing() const { return work->ModeBits & kWatermarkEditing; }
    uint32_t EditedIndex() const { return work->ModeBits >> kWatermarkIndexShift; }
};
WatermarkEditRecords WatermarkEditRecordsOf(HWND dialog);
// Sets the mode's list kind, the other bits kept.
void SetWatermarkKind(const WatermarkEditRecords& records, uint32_t kind);

// The dialog's tooltip window, one for the dialog procedure.
HWND& WatermarkEditTooltip();

// Whether the constraint check of a change of the control lets it stand.
bool WatermarkEditAccepted(HWND dialog, int control);
// The dialog's status line.
void ShowWatermarkEditHints(HWND dialog);

// The constraint check of a change of the control: when it is refused, `restore` puts the
// old value back; then the status line. False when refused.
template <typename Restore> bool CheckWatermarkEdit(HWND dialog, int control, Restore restore) {
    bool accepted = WatermarkEditAccepted(dialog, control);
    if (!accepted)
        restore();
    ShowWatermarkEditHints(dialog);
    return accepted;
}
// The preview takes the record's whole watermark and is repainted.
void ShowEditedWatermark(HWND dialog, const WatermarkEditRecords& records);
// Repaints the preview after a setter changed one of its fields.
void RepaintEditPreview(HWND dialog);
