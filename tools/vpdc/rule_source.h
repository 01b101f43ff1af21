// The JSON source form of a constraint rule file, read and written.
#pragma once

#include "json_fields.h"
#include "rule_model.h"

namespace vpdc {

// Throws PlaceError for a source whose form is wrong; the keywords and message numbers
// are checked separately (rule_check.h).
RuleModel RuleModelFromJson(const Json& source);
Json RuleModelToJson(const RuleModel& model);

} // namespace vpdc
