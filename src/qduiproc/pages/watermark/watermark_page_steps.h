// The steps the Watermark page's handlers share: the page's tooltip, its records, the
// enabling of its buttons and the repaint of its pictures.
#pragma once

#include "watermark_lists.h"

#include "pages/page_frame.h"

#include <common/doc_settings.h>

// The page's tooltip window, one for the Watermark page procedure, and the place the
// page's set-up makes it in.
HWND& WatermarkPageTooltip();
// The frame's view of the page: template, texts and the controls locked without permission.
const PageFrame& WatermarkPageFrame();

// The page's records; the handlers do nothing while either is missing.
struct WatermarkPageRecords {
    PageContext* context;
    DocSettings* settings;
    UiWorkArea* work;

    explicit operator bool() const { return settings && work; }
};
WatermarkPageRecords WatermarkRecordsOf(HWND page);

// The check boxes from the settings.
void ShowWatermarkOptions(HWND page, const DocSettings& settings);
// Options while a watermark is chosen; Add while a list the user may write has room; Edit
// on a watermark; Delete on a personal watermark, or on a shared one past the built-in ones
// for an administrator of the page's printer.
void UpdateWatermarkButtons(HWND page, const WatermarkPageRecords& records);
// The preview takes the settings' watermark; the preview and the summary are repainted.
void ShowChosenWatermark(HWND page, const WatermarkPageRecords& records);
// Disables the page's controls when the sheet gives no permission.
void LockWatermarkPage(HWND page);
