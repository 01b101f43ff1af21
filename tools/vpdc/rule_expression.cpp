/*
 * Converts rule conditions between infix text and postfix tokens, and validates postfix tokens.
 * Tokenize splits text into parentheses, comparison symbols and words. InfixParser is a
 * recursive-descent parser in which or, and and comparisons bind in rising order. It emits each
 * condition's index as the condition is parsed and each operator after its operands, then the end
 * token. CheckPostfix simulates the evaluation stack, and InfixText rebuilds text from tokens,
 * adding only the parentheses that precedence needs.
 */
#include "rule_expression.h"

#include "source_error.h"

#include "common/constraint_format.h"

#include <algorithm>
#include <cctype>

namespace vpdc {
namespace {

struct OperatorName {
    uint32_t op;
    const char* symbol;
};
// OperatorSymbol and the parser share this table, so a code without a row has no symbol and cannot
// be parsed.
constexpr OperatorName kOperators[] = {
    {qd::kOpEqual, "=="},  {qd::kOpNotEqual, "!="},    {qd::kOpLess, "<"},
    {qd::kOpGreater, ">"}, {qd::kOpLessOrEqual, "<="}, {qd::kOpGreaterOrEqual, ">="},
};

// A word ends at a space, a parenthesis or any character that starts a comparison, so
// "Nup==Booklet" splits into three tokens.
bool IsWordChar(char c) {
    return !isspace(static_cast<unsigned char>(c)) && c != '(' && c != ')' && c != '=' &&
           c != '!' && c != '<' && c != '>';
}

std::vector<std::string> Tokenize(const std::string& text, const std::string& place) {
    std::vector<std::string> tokens;
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        if (isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '(' || c == ')') {
            tokens.emplace_back(1, c);
            ++i;
        } else if (c == '=' || c == '!' || c == '<' || c == '>') {
            // Each of = ! < > takes a following '=' when one is present. A lone "=" or "!" becomes
            // a token the parser rejects as no comparison.
            size_t length = i + 1 < text.size() && text[i + 1] == '=' ? 2 : 1;
            tokens.push_back(text.substr(i, length));
            i += length;
        } else {
            size_t start = i;
            while (i < text.size() && IsWordChar(text[i]))
                ++i;
            tokens.push_back(text.substr(start, i - start));
        }
    }
    (void)place;
    return tokens;
}

class InfixParser {
public:
    InfixParser(std::vector<std::string> tokens, std::string place)
        : tokens_(std::move(tokens)), place_(std::move(place)) {}

    // Any token left after the outermost or-expression, such as a stray ")", is an error.
    PostfixExpression Parse() {
        ParseOr();
        if (at_ < tokens_.size())
            Fail("unexpected \"" + tokens_[at_] + "\"");
        out_.tokens.push_back(qd::kTokenEnd);
        return out_;
    }

private:
    [[noreturn]] void Fail(const std::string& reason) const { throw PlaceError(place_, reason); }
    bool Peek(const char* word) const { return at_ < tokens_.size() && tokens_[at_] == word; }
    std::string Next(const char* what) {
        if (at_ >= tokens_.size())
            Fail(std::string("ends where ") + what + " is expected");
        return tokens_[at_++];
    }

    void ParseOr() {
        ParseAnd();
        // Keywords are matched case-sensitively. The loop makes or left-associative, so "a or b or
        // c" gives 0 1 or 2 or.
        while (Peek("or")) {
            ++at_;
            ParseAnd();
            out_.tokens.push_back(qd::kTokenOr);
        }
    }

    void ParseAnd() {
        ParseFactor();
        while (Peek("and")) {
            ++at_;
            ParseFactor();
            out_.tokens.push_back(qd::kTokenAnd);
        }
    }

    void ParseFactor() {
        if (Peek("(")) {
            ++at_;
            ParseOr();
            if (Next("\")\"") != ")")
                Fail("a \")\" is missing");
            return;
        }
        // Conditions are numbered in order of appearance, so the token emitted is the index the
        // condition gets in out_.conditions.
        RuleCondition condition;
        condition.feature = Word("a feature keyword");
        std::string symbol = Next("a comparison");
        // 0 marks that no symbol matched.
        condition.op = 0;
        for (const OperatorName& known : kOperators)
            if (symbol == known.symbol)
                condition.op = known.op;
        if (condition.op == 0)
            Fail("\"" + symbol + "\" is no comparison (==, !=, <, >, <=, >=)");
        condition.option = Word("an option keyword");
        out_.tokens.push_back(static_cast<int32_t>(out_.conditions.size()));
        out_.conditions.push_back(condition);
    }

    std::string Word(const char* what) {
        std::string word = Next(what);
        // Rejects the connectives, and tokens such as "(" or "==", where a keyword must stand.
        if (word == "and" || word == "or" || !IsWordChar(word[0]))
            Fail("\"" + word + "\" where " + what + " is expected");
        return word;
    }

    std::vector<std::string> tokens_;
    std::string place_;
    size_t at_ = 0;
    PostfixExpression out_;
};

struct Operand {
    std::string text;
    int precedence; // 3 comparison, 2 and, 1 or
};

std::string Wrapped(const Operand& operand, bool wrap) {
    return wrap ? "(" + operand.text + ")" : operand.text;
}

} // namespace

const char* OperatorSymbol(uint32_t op) {
    for (const OperatorName& known : kOperators)
        if (known.op == op)
            return known.symbol;
    return nullptr;
}

PostfixExpression ParseInfix(const std::string& text, const std::string& place) {
    return InfixParser(Tokenize(text, place), place).Parse();
}

int CheckPostfix(const std::vector<int32_t>& tokens, size_t conditionCount,
                 const std::string& place) {
    // depth counts the results on the evaluation stack. Each condition pushes one, and each and/or
    // pops two and pushes one. For 0 1 and end, depth goes 1, 2, 1, and the function returns 2.
    int depth = 0;
    int most = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        int32_t token = tokens[i];
        std::string at = place + "[" + std::to_string(i) + "]";
        if (token >= 0 && static_cast<size_t>(token) < conditionCount) {
            most = std::max(most, ++depth);
        } else if (token == qd::kTokenAnd || token == qd::kTokenOr) {
            if (depth < 2)
                throw PlaceError(at, "\"and\" and \"or\" need two results before them");
            --depth;
        } else if (token == qd::kTokenEnd) {
            // The end token must be the last token and must leave exactly one result.
            if (i + 1 != tokens.size() || depth != 1)
                throw PlaceError(at, "the expression must leave exactly one result at its end");
        } else {
            throw PlaceError(at, std::to_string(token) + " is no condition number, and, or");
        }
    }
    // Catches an empty token list and tokens that never reach an end token.
    if (tokens.empty() || tokens.back() != qd::kTokenEnd)
        throw PlaceError(place, "the expression has no end");
    return most;
}

std::optional<std::string> InfixText(const Rule& rule) {
    std::vector<Operand> stack;
    size_t nextCondition = 0;
    for (size_t i = 0; i < rule.tokens.size(); ++i) {
        int32_t token = rule.tokens[i];
        // Conditions must appear in index order, each once, which is the order in which ParseInfix
        // numbers them.
        if (token >= 0 && static_cast<size_t>(token) == nextCondition &&
            nextCondition < rule.conditions.size()) {
            const RuleCondition& c = rule.conditions[nextCondition++];
            const char* symbol = OperatorSymbol(c.op);
            if (!symbol)
                return std::nullopt;
            stack.push_back({c.feature + " " + symbol + " " + c.option, 3});
        } else if ((token == qd::kTokenAnd || token == qd::kTokenOr) && stack.size() >= 2) {
            int precedence = token == qd::kTokenAnd ? 2 : 1;
            Operand right = stack.back();
            stack.pop_back();
            Operand& left = stack.back();
            // A left operand is wrapped only when it binds looser; a right operand is also wrapped
            // when it binds equally, because the parser groups to the left. Tokens 0 1 or 2 and
            // give "(a or b) and c". Tokens 0 1 2 or or give "a or (b or c)", which parses back to
            // the same tokens.
            left.text = Wrapped(left, left.precedence < precedence) +
                        (token == qd::kTokenAnd ? " and " : " or ") +
                        Wrapped(right, right.precedence <= precedence);
            left.precedence = precedence;
        } else if (token == qd::kTokenEnd && i + 1 == rule.tokens.size() && stack.size() == 1 &&
                   nextCondition == rule.conditions.size()) {
            return stack.back().text;
        } else {
            return std::nullopt;
        }
    }
    // Tokens without an end token yield nullopt.
    return std::nullopt;
}

} // namespace vpdc
