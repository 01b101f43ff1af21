/*
 * Hands the Watermark page's preview control to PaintWatermarkPreview, with the sheet's preview
 * and the context's document settings.
 */
#include "watermark_picture.h"

#include "watermark_preview.h"

#include <page_control_ids.h>

void PaintWatermarkPicture(const PictureRequest& request) {
    UiWorkArea* work = GetUiWorkArea(request.context);
    if (!work)
        return;
    PaintWatermarkPreview(work->Preview, request.page, IDC_WATERMARK_PREVIEW,
                          GetDocSettings(request.context), request.context);
}
