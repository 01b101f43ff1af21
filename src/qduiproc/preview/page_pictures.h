// The document pages' own pictures: the painter of each page's picture, which
// PaintPicturePanel calls while the page shows its own picture.
#pragma once

#include "pages/page_context.h"

struct PictureRequest {
    int templateId;
    HWND page;
    HDC dc;
    RECT item;
    const PageContext* context;
};

using PicturePainter = void (*)(const PictureRequest& request);

// The painter of the page's picture: the quality picture (Quality), the watermark preview
// (Watermark) or the page-setting preview (any other page).
PicturePainter PagePictureOf(int templateId);
