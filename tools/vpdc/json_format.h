// The layout of the JSON that vpdc writes: objects and arrays that hold only plain values
// (or arrays of plain values) on one line, everything else one member per line, the way the
// sources are written.
#pragma once

#include "json_fields.h"

#include <string>

namespace vpdc {

std::string FormatJson(const Json& value);

} // namespace vpdc
