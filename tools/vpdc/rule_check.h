// The checks of a rule set against the feature table and the capability file: every
// feature and option keyword must resolve, every message number must have its text, and
// every rule must be one the constraint engine can evaluate.
#pragma once

#include "rule_model.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vpdc {

// What a capability file offers the rules, as its readers find it.
struct CapKeywordIndex {
    std::set<std::string> sections;                       // names, lower case
    std::set<std::string> keywords;                       // every item keyword
    std::map<std::string, std::set<std::string>> options; // section (lower case) -> keywords
    std::map<std::string, std::set<uint32_t>> messages;   // message section -> numbers
};

CapKeywordIndex IndexCapFile(const std::vector<unsigned char>& bytes);

// Throws PlaceError at the first rule that does not pass.
void CheckRules(const RuleModel& model, const CapKeywordIndex& cap);

} // namespace vpdc
