// The content of a constraint rule file: rules in file order, each with its conditions,
// its postfix tokens (condition numbers, AND, OR, end) and its actions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vpdc {

struct RuleCondition {
    std::string feature;
    std::string option;
    uint32_t op = 0;
};

struct RuleAction {
    int32_t code = 0;
    int32_t argument = 0;
};

struct Rule {
    int32_t kind = 0;
    std::string targetFeature;
    std::string targetOption;
    std::vector<RuleCondition> conditions;
    std::vector<int32_t> tokens; // ends with the end token
    std::vector<RuleAction> actions;
};

struct RuleModel {
    std::vector<Rule> rules;
};

} // namespace vpdc
