// The draw journal: one record per drawing call, for tests to read.
#pragma once

#include "device_context.h"

#include <qd/gdi_control.h>

namespace qd::gdi {

using qd::DrawRecord;

// A record of a call on a DC with the DC, its window, its surface and its colours filled.
DrawRecord RecordFor(const char* call, const DeviceContext& dc);
// Adds the selected font (face, height, escapement) to a record of a text call.
void AddFont(DrawRecord& record, const DeviceContext& dc);
void Journal(DrawRecord record);

} // namespace qd::gdi
