// vpdc on rule sources: every keyword and message number is checked against the feature
// table and the T610 capability file, conditions are compiled to postfix and dumped back.
#include <atomic_file.h>
#include <source_error.h>
#include <temp_root.h>
#include <vpdc.h>

#include "common/constraint_format.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>

namespace {

// Compiles rule sources with vpdc against the driver's built capability file, then checks both
// what it refuses and what it emits. Compile wraps rule objects in a {"rules": [...]} document
// named rules.json, so every refusal message starts with "rules.json: rules[0]". ErrorOf turns a
// thrown SourceError into its message. The parameterised suite pairs each faulty rule with the
// exact path and reason expected. The form tests check that infix "when" text and an explicit
// postfix list compile to the same bytes, and that dumping and recompiling reproduces them.
std::vector<unsigned char> T610Capabilities() {
    return vpdc::ReadWholeFile(qdtest::DriverDir() + "/QDDEVCAP.VPD");
}

// The capability file is reread from disk on every call. The rules text is spliced in raw, so it
// must be one or more comma-separated JSON rule objects. The name QDDEVCAP.VPD is the one that
// capability-file errors start with.
std::vector<unsigned char> Compile(const std::string& rules) {
    return vpdc::CompileRuleSource("rules.json", "{\"rules\": [" + rules + "]}", "QDDEVCAP.VPD",
                                   T610Capabilities());
}

// The message of the SourceError that `work` raises.
template <typename Work> std::string ErrorOf(Work work) {
    // Only SourceError is caught; any other exception propagates and fails the test outright.
    try {
        work();
    } catch (const vpdc::SourceError& e) {
        return e.what();
    }
    // When nothing is thrown, the result is a readable string, so an accepted rule shows up as a
    // failed equality rather than a crash.
    return "accepted";
}

// The message is the text after "rules.json: rules[0]". It begins with the path inside the rule
// (".target", ".when", ".postfix[3]") or, for a fault of the whole expression, with ": ".
struct RuleRefusal {
    const char* rule;
    const char* message;
};

class RuleRefusalTest : public ::testing::TestWithParam<RuleRefusal> {};

TEST_P(RuleRefusalTest, NamesThePlaceAndTheReason) {
    EXPECT_EQ(ErrorOf([] { Compile(GetParam().rule); }),
              std::string("rules.json: rules[0]") + GetParam().message);
}

// Worked example of the depth case: 21 pushes of condition 0 come before 20 "and"s, so the stack
// peaks at 21 results, one above the limit of 20, and the error carries no index. In [0, 0, "and",
// "or"], "and" leaves one result, so "or" at index 3 lacks a second. With one condition, 1 is out
// of range. The notice case shows that "conflict" is reported as kind 1021.
INSTANTIATE_TEST_SUITE_P(
    Rules, RuleRefusalTest,
    ::testing::Values(
        RuleRefusal{
            R"({"kind": "conflict", "target": {"feature": "Stapler", "option": "Staple1"}, "when": "OpHDD == DisOpHDD", "actions": [{"conflict": 5}]})",
            ".target: \"Stapler\" is not a feature of the feature table"},
        RuleRefusal{
            R"({"kind": "conflict", "target": {"feature": "Staple", "option": "Staple3"}, "when": "OpHDD == DisOpHDD", "actions": [{"conflict": 5}]})",
            ".target: \"Staple3\" is not an option of \"Staple\" (StapleOFF, Staple1, Staple2, "
            "Staple1Left, Staple1Right)"},
        RuleRefusal{
            R"({"kind": "conflict", "target": {"feature": "Staple", "option": "Staple1"}, "when": "OpMemory == 512MB", "actions": [{"conflict": 5}]})",
            ".conditions[0]: \"512MB\" is not an option of \"OpMemory\" (0MB, 256MB)"},
        RuleRefusal{
            R"({"kind": "conflict", "target": {"feature": "Staple", "option": "Staple1"}, "when": "Copies > many", "actions": [{"conflict": 5}]})",
            ".conditions[0]: the number feature \"Copies\" compares with whole numbers, not "
            "\"many\""},
        RuleRefusal{
            R"({"kind": "conflict", "target": {"feature": "Staple", "option": "Staple1"}, "when": "WM_Add == On", "actions": [{"conflict": 5}]})",
            ".conditions[0]: the button \"WM_Add\" has no value to compare"},
        RuleRefusal{
            R"({"kind": "conflict", "target": {"feature": "Staple", "option": "Staple1"}, "when": "OpHDD == DisOpHDD", "actions": [{"conflict": 99}]})",
            ".actions[0]: the capability file has no message 99 in CstMessageStr"},
        RuleRefusal{
            R"({"kind": "conflict", "target": {"feature": "Staple", "option": "Staple1"}, "when": "OpHDD == DisOpHDD", "actions": [{"notice": 1}]})",
            ".actions[0]: this action does nothing in a rule of kind 1021"},
        RuleRefusal{
            R"({"kind": "conflict", "target": {"feature": "Staple", "option": "Staple1"}, "when": "OpHDD == DisOpHDD and", "actions": [{"conflict": 5}]})",
            ".when: ends where a feature keyword is expected"},
        RuleRefusal{
            R"({"kind": "conflict", "target": {"feature": "Staple", "option": "Staple1"}, "when": "(OpHDD == DisOpHDD", "actions": [{"conflict": 5}]})",
            ".when: ends where \")\" is expected"},
        RuleRefusal{
            R"({"kind": "conflict", "target": {"feature": "Staple", "option": "Staple1"}, "when": "OpHDD = DisOpHDD", "actions": [{"conflict": 5}]})",
            ".when: \"=\" is no comparison (==, !=, <, >, <=, >=)"},
        RuleRefusal{
            R"({"kind": "conflict", "target": {"feature": "Staple", "option": "Staple1"}, "conditions": [{"feature": "OpHDD", "op": "equal", "option": "DisOpHDD"}], "postfix": [0, 0, "and", "or"], "actions": [{"conflict": 5}]})",
            ".postfix[3]: \"and\" and \"or\" need two results before them"},
        RuleRefusal{
            R"({"kind": "conflict", "target": {"feature": "Staple", "option": "Staple1"}, "conditions": [{"feature": "OpHDD", "op": "equal", "option": "DisOpHDD"}], "postfix": [0, 1], "actions": [{"conflict": 5}]})",
            ".postfix[1]: 1 is no condition number, and, or"},
        RuleRefusal{
            R"({"kind": "conflict", "target": {"feature": "Staple", "option": "Staple1"}, "conditions": [{"feature": "OpHDD", "op": "equal", "option": "DisOpHDD"}], "postfix": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "and", "and", "and", "and", "and", "and", "and", "and", "and", "and", "and", "and", "and", "and", "and", "and", "and", "and", "and", "and"], "actions": [{"conflict": 5}]})",
            ": the expression holds more than 20 results at once"},
        RuleRefusal{
            R"({"kind": "conflict", "target": {"feature": "Staple", "option": "Staple1"}, "conditions": [{"feature": "OpHDD", "op": 1007, "option": "DisOpHDD"}], "postfix": [0], "actions": [{"conflict": 5}]})",
            ".conditions[0]: operator 1007 never holds"},
        RuleRefusal{
            R"({"kind": 0, "target": {"feature": "Staple", "option": "Staple1"}, "when": "OpHDD == DisOpHDD", "actions": [{"conflict": 5}]})",
            ".kind: a rule of kind 0 would end every sweep"},
        RuleRefusal{
            R"({"kind": "conflict", "target": {"feature": "Staple", "option": "Staple1"}, "when": "OpHDD == DisOpHDD", "actions": ["vanish"]})",
            ".actions[0]: unknown \"vanish\" (disable, notice, conflict, tooltip, status)"},
        RuleRefusal{
            R"({"kind": "auto-change", "target": {"feature": "ColorMatch", "option": "Auto"}, "when": "SelectColor == Grayscale", "actions": [{"notice": 14}]})",
            ".target: \"Auto\" is not an option of \"ColorMatch\" (ColorMatch_Auto, "
            "ColorMatch_Vivid, ColorMatch_Photo, ColorMatch_Colorimetric)"}));

// Uses a three-section capability file built in memory instead of the driver's. A condition option
// must be an item of the section named by its feature, and the target feature must appear
// somewhere in the file.
TEST(RuleCheckTest, KeywordsMustBeInTheCapabilityFile) {
    std::vector<unsigned char> cap = vpdc::CompileCapSource("cap.json", R"({"sections": [
        {"name": "OpHDD", "items": [{"keyword": "DisOpHDD", "text": "Not Installed", "id": 0}]},
        {"name": "Property_2", "items": [{"keyword": "Staple", "text": "Staple:"}]},
        {"name": "CstMessageStr", "items": [{"keyword": "Cst5", "text": "Stapling needs a finisher."}]}]})");
    // Only the target feature and the "when" text vary. The action stays conflict 5, which the
    // accepted case resolves through the single CstMessageStr item Cst5.
    auto compile = [&](const char* when, const char* feature) {
        std::string rules =
            std::string(R"({"rules": [{"kind": "conflict", "target": {"feature": ")") + feature +
            R"(", "option": ""}, "when": ")" + when + R"(", "actions": [{"conflict": 5}]}]})";
        return vpdc::CompileRuleSource("rules.json", rules, "cap.VPD", cap);
    };
    EXPECT_FALSE(compile("OpHDD == DisOpHDD", "Staple").empty());
    // EnaOpHDD is absent from the OpHDD section, although the feature itself exists.
    EXPECT_EQ(ErrorOf([&] { compile("OpHDD == EnaOpHDD", "Staple"); }),
              "rules.json: rules[0].conditions[0]: \"EnaOpHDD\" is not an item of the "
              "capability section \"OpHDD\"");
    // Punch appears in no section of this small file, so the target is refused.
    EXPECT_EQ(ErrorOf([&] { compile("OpHDD == DisOpHDD", "Punch"); }),
              "rules.json: rules[0].target: the capability file does not know the feature "
              "\"Punch\"");
}

// Writes the same rule twice: once as infix text with the name "conflict", and once as numbered
// conditions with postfix and the number 1021.
TEST(RuleFormsTest, InfixAndPostfixConditionsCompileAlike) {
    std::string infix =
        R"({"kind": "conflict", "target": {"feature": "Staple", "option": "Staple1"},
        "when": "(OpHDD == DisOpHDD or Copies >= 10) and not_there != OffsetON", "actions": [{"conflict": 5}]})";
    EXPECT_THROW(Compile(infix), vpdc::SourceError); // not_there is no feature
    infix = R"({"kind": "conflict", "target": {"feature": "Staple", "option": "Staple1"},
        "when": "(OpHDD == DisOpHDD or Copies >= 10) and JobOffset != OffsetON", "actions": [{"conflict": 5}]})";
    // The conditions are numbered in the order the infix mentions them, so "(0 or 1) and 2"
    // becomes [0, 1, "or", 2, "and"]. Equal bytes show that the infix compiler numbers conditions
    // by first appearance.
    std::string postfix = R"({"kind": 1021, "target": {"feature": "Staple", "option": "Staple1"},
        "conditions": [{"feature": "OpHDD", "op": "equal", "option": "DisOpHDD"},
                       {"feature": "Copies", "op": "greater-or-equal", "option": "10"},
                       {"feature": "JobOffset", "op": "not-equal", "option": "OffsetON"}],
        "postfix": [0, 1, "or", 2, "and"], "actions": [{"conflict": 5}]})";
    std::vector<unsigned char> bytes = Compile(infix);
    EXPECT_EQ(Compile(postfix), bytes);

    // The header is copied out with memcpy because the byte vector gives no alignment for the
    // struct.
    qd::ConstraintFileHeader header;
    memcpy(&header, bytes.data(), sizeof header);
    EXPECT_EQ(header.ruleCount, 1u);
    EXPECT_EQ(header.conditionCount, 3u);
    // Six tokens: the five postfix entries plus one more token, 1017, at the end.
    EXPECT_EQ(header.tokenCount, 6u);
    std::vector<int32_t> tokens(header.tokenCount);
    memcpy(tokens.data(), bytes.data() + header.tokenOffset, tokens.size() * 4);
    // Traced: conditions stay 0, 1, 2, "or" becomes 1004, "and" becomes 1003, and 1017 closes the
    // list.
    EXPECT_EQ(tokens, (std::vector<int32_t>{0, 1, 1004, 2, 1003, 1017}));
    qd::ConstraintRuleRecord rule;
    memcpy(&rule, bytes.data() + header.ruleOffset, sizeof rule);
    // The target option is stored as a null-terminated UTF-16 array inside the rule record.
    EXPECT_EQ(std::u16string(rule.targetOption.option), u"Staple1");
    EXPECT_EQ(rule.kind, qd::kRuleConflict);
}

// Each postfix list is compiled, dumped back, and recompiled. The dump gives infix text only when
// that text would compile to the same bytes.
TEST(RuleFormsTest, DumpsInfixWhenItCanAndPostfixOtherwise) {
    struct Case {
        const char* postfix;
        const char* expected; // the "when" text, or nullptr for the postfix form
    };
    // "and" binds tighter than "or", so the first case needs no parentheses. A right-nested "and"
    // keeps its parentheses, because without them it would recompile left-nested, as the fourth
    // case does. The last case starts with condition 1, which infix numbering by first appearance
    // cannot reproduce, so it dumps as postfix.
    const Case cases[] = {
        {R"([0, 1, "and", 2, "or"])",
         "OpHDD == DisOpHDD and JobOffset != OffsetON or Copies >= 10"},
        {R"([0, 1, 2, "or", "and"])",
         "OpHDD == DisOpHDD and (JobOffset != OffsetON or Copies >= 10)"},
        {R"([0, 1, 2, "and", "and"])",
         "OpHDD == DisOpHDD and (JobOffset != OffsetON and Copies >= 10)"},
        {R"([0, 1, "and", 2, "and"])",
         "OpHDD == DisOpHDD and JobOffset != OffsetON and Copies >= 10"},
        {R"([1, 0, "and", 2, "or"])", nullptr},
    };
    for (const Case& c : cases) {
        std::string rule =
            std::string(
                R"({"kind": "conflict", "target": {"feature": "Staple", "option": "Staple1"},
            "conditions": [{"feature": "OpHDD", "op": "equal", "option": "DisOpHDD"},
                           {"feature": "JobOffset", "op": "not-equal", "option": "OffsetON"},
                           {"feature": "Copies", "op": "greater-or-equal", "option": "10"}],
            "postfix": )") +
            c.postfix + R"(, "actions": [{"conflict": 5}]})";
        std::vector<unsigned char> bytes = Compile(rule);
        // DumpVpd returns the whole document; only the first rule is compared.
        vpdc::Json dumped = vpdc::DumpVpd("out", bytes)["rules"][0];
        if (c.expected)
            EXPECT_EQ(dumped["when"], c.expected) << c.postfix;
        else
            EXPECT_EQ(dumped["postfix"].dump(), nlohmann::json::parse(c.postfix).dump());
        // The round trip must give identical bytes whichever form the dump chose.
        EXPECT_EQ(Compile(dumped.dump()), bytes) << c.postfix;
    }
}

// Cutting the file to 100 bytes breaks its section data. The empty rule list means only the
// capability file is read.
TEST(RuleFormsTest, ACapabilityFileThatCannotBeReadIsNamed) {
    std::vector<unsigned char> broken = T610Capabilities();
    broken.resize(100);
    std::string error = ErrorOf(
        [&] { vpdc::CompileRuleSource("rules.json", R"({"rules": []})", "QDDEVCAP.VPD", broken); });
    // rfind with start 0 checks that the error starts with the file name and the first section's
    // path.
    EXPECT_EQ(error.rfind("QDDEVCAP.VPD: sections[0]", 0), 0u) << error;
}

} // namespace
