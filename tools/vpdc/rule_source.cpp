/*
 * Converts constraint rules between their JSON source form and RuleModel, in both directions. Each
 * numeric code (rule kind, condition operator, action, postfix token) has a table pairing it with
 * a source word. Reading accepts either the word or a plain number, and writing gives the word
 * when the code is in its table and the number otherwise. A rule's logic is read either from an
 * infix "when" string, parsed by ParseInfix, or from explicit "conditions" plus "postfix". Writing
 * prefers infix text whenever InfixText yields one. Every failure is a PlaceError carrying the
 * member path built with MemberPlace and IndexPlace.
 */
#include "rule_source.h"

#include "rule_expression.h"
#include "source_error.h"

#include "common/constraint_format.h"

namespace vpdc {
namespace {

// A code paired with its source word; the tables below are searched linearly in both directions.
struct Named {
    int64_t code;
    const char* name;
};

constexpr Named kKinds[] = {
    {qd::kRuleAutoChange, "auto-change"},
    {qd::kRuleConflict, "conflict"},
    {qd::kRuleStatusHint, "status-hint"},
};
constexpr Named kOperatorNames[] = {
    {qd::kOpEqual, "equal"},
    {qd::kOpNotEqual, "not-equal"},
    {qd::kOpLess, "less"},
    {qd::kOpGreater, "greater"},
    {qd::kOpLessOrEqual, "less-or-equal"},
    {qd::kOpGreaterOrEqual, "greater-or-equal"},
};
constexpr Named kActions[] = {
    {qd::kActionDisable, "disable"},   {qd::kActionNotice, "notice"},
    {qd::kActionConflict, "conflict"}, {qd::kActionTooltip, "tooltip"},
    {qd::kActionStatus, "status"},
};
constexpr Named kTokenWords[] = {
    {qd::kTokenAnd, "and"}, {qd::kTokenOr, "or"}, {qd::kTokenEnd, "end"}};

// Exact, case-sensitive match on the word; returns the first matching entry, or null when none
// matches.
template <size_t N> const Named* ByName(const Named (&table)[N], const std::string& name) {
    for (const Named& entry : table)
        if (name == entry.name)
            return &entry;
    return nullptr;
}

// Returns the first entry with this code, or null, which sends CodeToJson to its numeric fallback.
template <size_t N> const Named* ByCode(const Named (&table)[N], int64_t code) {
    for (const Named& entry : table)
        if (code == entry.code)
            return &entry;
    return nullptr;
}

// A code given by name or as a number.
template <size_t N>
int64_t CodeFromJson(const Json& value, const Named (&table)[N], int64_t minimum, int64_t maximum,
                     const std::string& place) {
    // Numbers bypass the table entirely and are only range-checked, so codes with no word can
    // still be written in a source.
    if (!value.is_string())
        return IntegerValue(value, minimum, maximum, place);
    if (const Named* entry = ByName(table, value.get<std::string>()))
        return entry->code;
    // The error lists every accepted word in table order, for example: unknown "xor" (and, or,
    // end).
    std::string names;
    for (const Named& entry : table)
        names += (names.empty() ? "" : ", ") + std::string(entry.name);
    throw PlaceError(place, "unknown \"" + value.get<std::string>() + "\" (" + names + ")");
}

// Known codes become their word, and any other code stays a number, which CodeFromJson reads back
// through its numeric path.
template <size_t N> Json CodeToJson(int64_t code, const Named (&table)[N]) {
    const Named* entry = ByCode(table, code);
    return entry ? Json(entry->name) : Json(code);
}

std::string KeywordText(const Json& object, const char* member, const std::string& place) {
    std::string keyword = StringField(object, member, place);
    // The limit is in bytes of the UTF-8 source text, since std::string::size counts bytes; a
    // keyword must be strictly shorter than qd::kRuleKeywordChars.
    if (keyword.size() >= qd::kRuleKeywordChars)
        throw PlaceError(MemberPlace(place, member),
                         "\"" + keyword + "\" is longer than 31 characters");
    return keyword;
}

RuleCondition ConditionFromJson(const Json& json, const std::string& place) {
    RequireObject(json, place, {"feature", "op", "option"});
    RuleCondition condition;
    condition.feature = KeywordText(json, "feature", place);
    // The operator may be any word in kOperatorNames or any number from 0 to UINT32_MAX.
    condition.op = static_cast<uint32_t>(
        CodeFromJson(json.at("op"), kOperatorNames, 0, UINT32_MAX, MemberPlace(place, "op")));
    condition.option = KeywordText(json, "option", place);
    return condition;
}

std::vector<int32_t> TokensFromJson(const Json& list, const std::string& place) {
    std::vector<int32_t> tokens;
    for (size_t i = 0; i < list.size(); ++i)
        tokens.push_back(static_cast<int32_t>(CodeFromJson(
            list[i], kTokenWords, INT32_MIN, INT32_MAX, place + "[" + std::to_string(i) + "]")));
    // A missing final end token is appended, so a source may omit it; an empty list becomes just
    // the end token. ConditionsToJson drops that final end again, which keeps a round trip stable.
    if (tokens.empty() || tokens.back() != qd::kTokenEnd)
        tokens.push_back(qd::kTokenEnd);
    return tokens;
}

void ReadConditions(const Json& json, Rule& rule, const std::string& place) {
    // "when" excludes both "conditions" and "postfix"; without it, both arrays are required by
    // RequireArray.
    if (HasMember(json, "when")) {
        if (HasMember(json, "conditions") || HasMember(json, "postfix"))
            throw PlaceError(place, "give either \"when\" or \"conditions\" with \"postfix\"");
        PostfixExpression expression =
            ParseInfix(StringField(json, "when", place), MemberPlace(place, "when"));
        rule.conditions = expression.conditions;
        rule.tokens = expression.tokens;
        return;
    }
    const Json& conditions = RequireArray(json, "conditions", place);
    for (size_t i = 0; i < conditions.size(); ++i)
        rule.conditions.push_back(
            ConditionFromJson(conditions[i], IndexPlace(place, "conditions", i)));
    rule.tokens =
        TokensFromJson(RequireArray(json, "postfix", place), MemberPlace(place, "postfix"));
}

RuleAction ActionFromJson(const Json& json, const std::string& place) {
    // A bare action word gets argument 0; numbers are not accepted in this form.
    if (json.is_string())
        return RuleAction{static_cast<int32_t>(CodeFromJson(json, kActions, 0, 0, place)), 0};
    // The object form must have exactly one member: the action word as key and its integer
    // argument as value. Only words are looked up here, not numeric codes.
    if (!json.is_object() || json.size() != 1)
        throw PlaceError(place, "an action is a name or an object of one name and its message");
    auto member = json.begin();
    const Named* action = ByName(kActions, member.key());
    if (!action)
        throw PlaceError(place, "unknown action \"" + member.key() +
                                    "\" (disable, notice, conflict, tooltip, status)");
    return RuleAction{static_cast<int32_t>(action->code),
                      static_cast<int32_t>(IntegerValue(member.value(), INT32_MIN, INT32_MAX,
                                                        MemberPlace(place, member.key().c_str())))};
}

Rule RuleFromJson(const Json& json, const std::string& place) {
    RequireObject(json, place, {"kind", "target", "when", "conditions", "postfix", "actions"});
    Rule rule;
    // "kind" and "target" are required here with their own messages; "when", "conditions" and
    // "postfix" are settled by ReadConditions.
    if (!HasMember(json, "kind"))
        throw PlaceError(place, "missing member \"kind\"");
    rule.kind = static_cast<int32_t>(
        CodeFromJson(json.at("kind"), kKinds, INT32_MIN, INT32_MAX, MemberPlace(place, "kind")));
    if (!HasMember(json, "target"))
        throw PlaceError(place, "missing member \"target\"");
    std::string target = MemberPlace(place, "target");
    RequireObject(json.at("target"), target, {"feature", "option"});
    rule.targetFeature = KeywordText(json.at("target"), "feature", target);
    rule.targetOption = KeywordText(json.at("target"), "option", target);
    ReadConditions(json, rule, place);
    const Json& actions = RequireArray(json, "actions", place);
    for (size_t i = 0; i < actions.size(); ++i)
        rule.actions.push_back(ActionFromJson(actions[i], IndexPlace(place, "actions", i)));
    return rule;
}

Json ActionToJson(const RuleAction& action) {
    const Named* named = ByCode(kActions, action.code);
    if (!named)
        return Json{{"code", action.code}, {"argument", action.argument}};
    // Only a disable with argument 0 collapses to a bare word, which ActionFromJson reads back as
    // the same action; every other known action keeps its argument in a one-member object.
    if (action.code == qd::kActionDisable && action.argument == 0)
        return named->name;
    return Json{{named->name, action.argument}};
}

void ConditionsToJson(const Rule& rule, Json& out) {
    Json conditions = Json::array();
    for (const RuleCondition& c : rule.conditions)
        conditions.push_back({{"feature", c.feature},
                              {"op", CodeToJson(c.op, kOperatorNames)},
                              {"option", c.option}});
    Json postfix = Json::array();
    for (size_t i = 0; i < rule.tokens.size(); ++i)
        if (i + 1 < rule.tokens.size() || rule.tokens[i] != qd::kTokenEnd)
            postfix.push_back(CodeToJson(rule.tokens[i], kTokenWords));
    out["conditions"] = conditions;
    out["postfix"] = postfix;
}

Json RuleToJson(const Rule& rule) {
    Json out = {{"kind", CodeToJson(rule.kind, kKinds)},
                {"target", {{"feature", rule.targetFeature}, {"option", rule.targetOption}}}};
    // When no infix text is produced for the rule, the explicit conditions and postfix tokens are
    // written instead.
    if (std::optional<std::string> when = InfixText(rule))
        out["when"] = *when;
    else
        ConditionsToJson(rule, out);
    Json actions = Json::array();
    for (const RuleAction& action : rule.actions)
        actions.push_back(ActionToJson(action));
    out["actions"] = actions;
    return out;
}

} // namespace

RuleModel RuleModelFromJson(const Json& source) {
    // The top level is an object whose "rules" array is turned into rules in file order; the empty
    // place names the root in messages.
    RequireObject(source, "", {"rules"});
    const Json& rules = RequireArray(source, "rules", "");
    RuleModel model;
    for (size_t i = 0; i < rules.size(); ++i)
        model.rules.push_back(RuleFromJson(rules[i], IndexPlace("", "rules", i)));
    return model;
}

Json RuleModelToJson(const RuleModel& model) {
    Json rules = Json::array();
    for (const Rule& rule : model.rules)
        rules.push_back(RuleToJson(rule));
    return Json{{"rules", rules}};
}

} // namespace vpdc
