/*
 * Builds a CapKeywordIndex from a compiled capability file and checks each rule of a rule model
 * against it and against the feature table. IndexCapFile walks the file's sections, collecting the
 * keywords of each section's texts and option items and the numbers of its message sections.
 * CheckRules then goes rule by rule. It resolves the target and every condition's feature and
 * option, validates the postfix expression and its depth, and checks each action against its rule
 * kind and the indexed message numbers. The first failure throws a PlaceError whose place names
 * the rule, condition or action.
 */
#include "rule_check.h"

#include "json_fields.h"
#include "rule_expression.h"
#include "source_error.h"

#include "common/cap_reader.h"
#include "common/constraint_format.h"
#include "common/feature_keywords.h"
#include "common/message_tables.h"

#include <algorithm>
#include <cctype>

namespace vpdc {
namespace {

// Section names are compared case-insensitively by folding them to lower case. The cast to
// unsigned char keeps tolower defined for bytes above 0x7F.
std::string Folded(std::string text) {
    for (char& c : text)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string KeywordAt(qd::CapImage image, uint32_t offset) {
    char keyword[256];
    // A keyword that cannot be copied into the buffer becomes the empty string, which then enters
    // the sets like any other keyword.
    return qd::CopyCapKeyword(image, offset, keyword, sizeof keyword) ? keyword : "";
}

void IndexSection(qd::CapImage image, uint32_t offset, const std::string& name,
                  CapKeywordIndex& index) {
    // Sections whose names fold alike share one option set.
    std::set<std::string>& options = index.options[Folded(name)];
    const qd::MessageTableSpec* messages = nullptr;
    // If several tables match, the last one wins. Its own section spelling, not the file's, keys
    // index.messages.
    for (const qd::MessageTableSpec& table : qd::kMessageTables)
        if (qd::CapNamesEqual(table.section, name.c_str()))
            messages = &table;
    qd::CapTextWalk walk = qd::BeginCapTexts(image, offset);
    qd::CapTextItem text;
    while (qd::NextCapText(&walk, &text)) {
        std::string keyword = KeywordAt(image, text.keyword);
        options.insert(keyword);
        if (messages)
            index.messages[messages->section].insert(qd::FirstNumberInText(keyword.c_str()));
    }
    // Besides its texts, a section may have an option block whose items each begin with a u32
    // offset of their keyword. A section without a block contributes its texts only.
    qd::CapOptionBlock block;
    uint32_t item = 0;
    uint32_t keyword = 0;
    bool hasBlock = qd::ReadCapOptionBlock(image, offset, &block);
    for (uint32_t i = 0; hasBlock && qd::CapItemOffset(image, block, i, &item); ++i)
        if (qd::ReadCapU32(image, item, &keyword))
            options.insert(KeywordAt(image, keyword));
    // The section's whole folded set is copied into keywords, so every keyword seen in any section
    // counts for ResolveFeature.
    index.keywords.insert(options.begin(), options.end());
}

// Accepts an optional leading minus followed only by digits, within int32. The 11-character cap
// keeps stoll from overflowing. "-2147483648" passes, while "2147483648" has valid digits but
// exceeds INT32_MAX and fails. Empty text, "-", "+5" and " 7" all fail.
bool IsNumberText(const std::string& text) {
    size_t digits = text[0] == '-' ? 1 : 0;
    if (digits == text.size() || text.size() > 11)
        return false;
    if (!std::all_of(text.begin() + digits, text.end(), [](char c) { return isdigit(c); }))
        return false;
    long long value = std::stoll(text);
    return value >= INT32_MIN && value <= INT32_MAX;
}

std::string OptionList(const qd::FeatureKeywords& row) {
    std::string list;
    for (const char* option : row.options)
        list += (list.empty() ? "" : ", ") + std::string(option);
    return list;
}

// A feature must be in the feature table and also known to the capability file. It can be known as
// a section name, compared folded, or as an item keyword, compared exactly.
const qd::FeatureKeywords& ResolveFeature(const std::string& feature, const CapKeywordIndex& cap,
                                          const std::string& place) {
    const qd::FeatureKeywords* row = qd::FindFeatureKeywords(feature.c_str());
    if (!row)
        throw PlaceError(place, "\"" + feature + "\" is not a feature of the feature table");
    if (!cap.sections.count(Folded(feature)) && !cap.keywords.count(feature))
        throw PlaceError(place,
                         "the capability file does not know the feature \"" + feature + "\"");
    return *row;
}

void ResolveOption(const qd::FeatureKeywords& row, const std::string& option,
                   const CapKeywordIndex& cap, const std::string& place) {
    // Number features accept any whole number and skip the option lists.
    if (row.control == qd::FeatureControl::NumberEdit) {
        if (!IsNumberText(option))
            throw PlaceError(place, "the number feature \"" + std::string(row.keyword) +
                                        "\" compares with whole numbers, not \"" + option + "\"");
        return;
    }
    if (std::none_of(row.options.begin(), row.options.end(),
                     [&](const char* known) { return option == known; }))
        throw PlaceError(place, "\"" + option + "\" is not an option of \"" + row.keyword + "\" (" +
                                    OptionList(row) + ")");
    // Rows without an option section are settled by the feature table alone. The others also need
    // the option to be an item of that capability section.
    if (!row.optionSection)
        return;
    auto section = cap.options.find(Folded(row.optionSection));
    if (section == cap.options.end() || !section->second.count(option))
        throw PlaceError(place, "\"" + option + "\" is not an item of the capability section \"" +
                                    row.optionSection + "\"");
}

void CheckCondition(const RuleCondition& condition, const CapKeywordIndex& cap,
                    const std::string& place) {
    const qd::FeatureKeywords& row = ResolveFeature(condition.feature, cap, place);
    // A push button has no value, so no comparison with it can be evaluated.
    if (row.control == qd::FeatureControl::PushButton)
        throw PlaceError(place, "the button \"" + condition.feature + "\" has no value to compare");
    if (!OperatorSymbol(condition.op))
        throw PlaceError(place, "operator " + std::to_string(condition.op) + " never holds");
    ResolveOption(row, condition.option, cap, place);
}

// Gives the message section an action's argument numbers into, and the rule kinds in which the
// action has an effect.
struct ActionRule {
    int32_t code;
    const char* messageSection; // nullptr: no message
    std::initializer_list<int32_t> kinds;
};

const ActionRule kActionRules[] = {
    {qd::kActionDisable, nullptr, {qd::kRuleAutoChange, qd::kRuleConflict}},
    {qd::kActionNotice, "ChgMessageStr", {qd::kRuleAutoChange}},
    {qd::kActionConflict, "CstMessageStr", {qd::kRuleConflict}},
    {qd::kActionTooltip, "ToolChipStr", {qd::kRuleAutoChange}},
    {qd::kActionStatus, "HintStr", {qd::kRuleStatusHint}},
};

void CheckAction(const Rule& rule, const RuleAction& action, const CapKeywordIndex& cap,
                 const std::string& place) {
    const ActionRule* known = nullptr;
    for (const ActionRule& entry : kActionRules)
        if (entry.code == action.code)
            known = &entry;
    if (!known)
        throw PlaceError(place, "unknown action code " + std::to_string(action.code));
    // Rules of the two skipped kinds accept any known action without the kind check.
    bool skipped = rule.kind == qd::kRuleSkipped || rule.kind == qd::kRuleSkippedToo;
    if (!skipped &&
        std::find(known->kinds.begin(), known->kinds.end(), rule.kind) == known->kinds.end())
        throw PlaceError(place,
                         "this action does nothing in a rule of kind " + std::to_string(rule.kind));
    if (!known->messageSection) {
        if (action.argument != 0)
            throw PlaceError(place, "disabling takes no message");
        return;
    }
    // A negative argument is rejected before the cast, so it cannot wrap into a large unsigned
    // message number.
    auto numbers = cap.messages.find(known->messageSection);
    if (action.argument < 0 || numbers == cap.messages.end() ||
        !numbers->second.count(static_cast<uint32_t>(action.argument)))
        throw PlaceError(place, std::string("the capability file has no message ") +
                                    std::to_string(action.argument) + " in " +
                                    known->messageSection);
}

void CheckRule(const Rule& rule, const CapKeywordIndex& cap, const std::string& place) {
    // Kinds are compared as a range from kRuleSkipped to kRuleSkippedToo.
    if (rule.kind < qd::kRuleSkipped || rule.kind > qd::kRuleSkippedToo)
        throw PlaceError(MemberPlace(place, "kind"),
                         "a rule of kind " + std::to_string(rule.kind) + " would end every sweep");
    std::string target = MemberPlace(place, "target");
    const qd::FeatureKeywords& row = ResolveFeature(rule.targetFeature, cap, target);
    if (!rule.targetOption.empty())
        ResolveOption(row, rule.targetOption, cap, target);
    // The rule file stores condition and action counts in uint8_t, hence the bounds of 1 to 255.
    if (rule.conditions.empty() || rule.conditions.size() > UINT8_MAX)
        throw PlaceError(place, "a rule has 1 to 255 conditions");
    for (size_t i = 0; i < rule.conditions.size(); ++i)
        CheckCondition(rule.conditions[i], cap, IndexPlace(place, "conditions", i));
    // Conditions are checked first, so an expression error is reported only when every condition
    // has resolved. CheckPostfix returns the deepest stack the tokens reach, which must stay
    // within qd::kRuleStackDepth.
    if (CheckPostfix(rule.tokens, rule.conditions.size(), MemberPlace(place, "postfix")) >
        qd::kRuleStackDepth)
        throw PlaceError(place, "the expression holds more than 20 results at once");
    if (rule.actions.empty() || rule.actions.size() > UINT8_MAX)
        throw PlaceError(place, "a rule has 1 to 255 actions");
    for (size_t i = 0; i < rule.actions.size(); ++i)
        CheckAction(rule, rule.actions[i], cap, IndexPlace(place, "actions", i));
}

} // namespace

CapKeywordIndex IndexCapFile(const std::vector<unsigned char>& bytes) {
    qd::CapImage image{bytes.data(), static_cast<uint32_t>(bytes.size())};
    CapKeywordIndex index;
    // The walk stops after qd::kMaxCapSections sections.
    qd::CapSectionWalk walk = qd::BeginCapSections(image, qd::kMaxCapSections);
    uint32_t offset = 0;
    qd::CapSectionRecord record;
    while (qd::NextCapSection(&walk, &offset, &record)) {
        // One byte more than the name field, for the terminator.
        char name[qd::kCapSectionNameBytes + 1];
        qd::ReadCapSectionName(image, offset, name);
        index.sections.insert(Folded(name));
        IndexSection(image, offset, name, index);
    }
    return index;
}

void CheckRules(const RuleModel& model, const CapKeywordIndex& cap) {
    // Rules are checked in order, with places of the form rules[i].
    for (size_t i = 0; i < model.rules.size(); ++i)
        CheckRule(model.rules[i], cap, IndexPlace("", "rules", i));
}

} // namespace vpdc
