// The JSON source form of a capability file, read and written.
#pragma once

#include "cap_model.h"
#include "json_fields.h"

namespace vpdc {

// Throws PlaceError for a source that does not describe a valid file.
CapModel CapModelFromJson(const Json& source);
Json CapModelToJson(const CapModel& model);

} // namespace vpdc
