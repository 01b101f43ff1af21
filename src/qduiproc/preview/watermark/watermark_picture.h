// The Watermark page's picture in the picture panel: the sheet's watermark preview.
#pragma once

#include "preview/page_pictures.h"

// Repaints the preview control 1026 of the page from the sheet's preview and the page's
// settings; nothing while the sheet has no preview.
void PaintWatermarkPicture(const PictureRequest& request);
