#include "watermark_from_cap.h"

#include <cstring>

namespace {

// The record is packed: its texts of 32 characters are copied into place through a buffer of
// their own.
void CopyText(qd::CapImage image, uint32_t offset, void* field) {
    WCHAR text[32] = {};
    qd::CopyCapText(image, offset, text, ARRAYSIZE(text));
    std::memcpy(field, text, sizeof text);
}

} // namespace

void WatermarkFromCapItem(qd::CapImage image, const qd::CapWatermarkItem& item,
                          WatermarkRecord& record) {
    CopyText(image, item.name, record.Name);
    CopyText(image, item.text, record.Text);
    CopyText(image, item.font, record.FontFace);
    record.Style = item.style;
    record.PointSize = item.size;
    record.Color = item.color;
    record.Angle = item.angle;
    record.PositionX = item.x;
    record.PositionY = item.y;
    record.Frame = item.frame;
}
