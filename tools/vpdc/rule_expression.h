// Rule conditions in infix form ("PaperType == OHP or (Nup == Booklet and Staple != StapleOFF)")
// and their postfix tokens.
#pragma once

#include "rule_model.h"

#include <optional>
#include <string>
#include <vector>

namespace vpdc {

struct PostfixExpression {
    std::vector<RuleCondition> conditions; // in order of appearance
    std::vector<int32_t> tokens;           // ending with the end token
};

// `and` binds tighter than `or`; operators ==, !=, <, >, <=, >=. Throws PlaceError.
PostfixExpression ParseInfix(const std::string& text, const std::string& place);

// The infix text of a rule's conditions when its tokens use every condition once, in
// order, in a well-formed expression with one end token at the end, and its operators all
// have a symbol; nullopt otherwise.
std::optional<std::string> InfixText(const Rule& rule);

// The most results the tokens hold at once; throws PlaceError when they are not one
// well-formed expression over `conditionCount` conditions ending in the end token.
int CheckPostfix(const std::vector<int32_t>& tokens, size_t conditionCount,
                 const std::string& place);

// The symbol of an operator code, nullptr for the codes without one.
const char* OperatorSymbol(uint32_t op);

} // namespace vpdc
