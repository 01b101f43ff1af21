#include "watermark_from_cap.h"

void WatermarkFromCapItem(qd::CapImage image, const qd::CapWatermarkItem& item,
                          WatermarkRecord& record) {
    qd::CopyCapText(image, item.name, record.Name, ARRAYSIZE(record.Name));
    qd::CopyCapText(image, item.text, record.Text, ARRAYSIZE(record.Text));
    qd::CopyCapText(image, item.font, record.FontFace, ARRAYSIZE(record.FontFace));
    record.Style = item.style;
    record.PointSize = item.size;
    record.Color = item.color;
    record.Angle = item.angle;
    record.PositionX = item.x;
    record.PositionY = item.y;
    record.Frame = item.frame;
}
