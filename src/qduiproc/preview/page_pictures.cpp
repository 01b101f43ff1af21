#include "page_pictures.h"

#include "page_setting/page_preview.h"
#include "quality/quality_picture.h"
#include "watermark/watermark_picture.h"

#include <page_template_ids.h>

namespace {

struct PagePicture {
    int templateId; // 0: every other page
    PicturePainter painter;
};

// Each picture joins with its painter; the last row serves every other page.
constexpr PagePicture kPagePictures[] = {
    {IDD_QUALITY, [](const PictureRequest& r) { PaintQualityPicture(r.dc, r.item, r.context); }},
    {IDD_WATERMARK, PaintWatermarkPicture},
    {0, [](const PictureRequest& r) { PaintPagePreview(r.dc, r.item, r.context); }},
};

} // namespace

PicturePainter PagePictureOf(int templateId) {
    for (const PagePicture& picture : kPagePictures)
        if (picture.templateId == templateId || picture.templateId == 0)
            return picture.painter;
    return nullptr;
}
