// The bytes of QDCSDATA.VPD: written from a rule model, and read back strictly.
#pragma once

#include "rule_model.h"

#include <vector>

namespace vpdc {

std::vector<unsigned char> WriteRuleFile(const RuleModel& model);
// Throws PlaceError when the header, an array or a rule's counts leave the file.
RuleModel ReadRuleFile(const std::vector<unsigned char>& bytes);
// Whether the bytes have the shape of a rule file: a header whose four arrays lie behind
// it, inside the file.
bool LooksLikeRuleFile(const std::vector<unsigned char>& bytes);

} // namespace vpdc
