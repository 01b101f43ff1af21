// A watermark record made from a WaterMark item of the capability file: its name, text and
// font face (cut to their fields) and its style, size, colour, angle, position and frame.
#pragma once

#include "cap_reader.h"
#include "watermark_record.h"

// Sets the record's fields from the item; a text that cannot be read leaves its field empty,
// and the record's other bytes stay as they are.
void WatermarkFromCapItem(qd::CapImage image, const qd::CapWatermarkItem& item,
                          WatermarkRecord& record);
