// A rule's truth: its postfix tokens, the condition operators over signed values, numbers in
// option keywords, conditions that do not resolve, and rules that do not concern the changed
// control. The rules come from the data compiler; those it refuses are written as they stand.
#include "constraint_fixture.h"

#include "constraints/hint_helpers.h"
#include "constraints/rule_evaluation.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <qd/platform.h>

#include <climits>

namespace {

using namespace qdtest;

// Short names for the two operator tokens and the end token, so that the token lists below read as
// written.
constexpr int32_t And = qd::kTokenAnd;
constexpr int32_t Or = qd::kTokenOr;
constexpr int32_t End = qd::kTokenEnd;

// One conflict rule over three check boxes.
constexpr const char* kSwitchRule = R"([
    {"kind": "conflict", "target": {"feature": "Staple", "option": "Staple1"},
     "conditions": [
        {"feature": "Collate", "op": "equal", "option": "CollateON"},
        {"feature": "JobOffset", "op": "equal", "option": "OffsetON"},
        {"feature": "Rotate180", "op": "equal", "option": "Rotate180ON"}],
     "postfix": [0, 1, "and", 2, "or"],
     "actions": [{"conflict": 5}]}])";

class RuleEvaluationTest : public ConstraintTest {
protected:
    // Builds the check from the fixture's page and records.
    ConstraintCheck Scope() const { return ConstraintCheck{page, nullptr, 0, records}; }

    uint32_t Evaluate(bool* result) const {
        // Evaluates the first loaded rule as a whole, returning the evaluator's status and writing
        // its truth into result.
        return EvaluateWholeRule(Scope(), Constraints.rules[0], result);
    }
    bool Holds() const {
        bool result = false;
        // Holds also requires the status kRuleEvaluated. Because result starts false, a result the
        // evaluator never writes reads as false.
        EXPECT_EQ(Evaluate(&result), kRuleEvaluated);
        return result;
    }
    void SetSwitches(bool collate, bool offset, bool rotate) {
        settings.Collate = collate;
        settings.JobOffset = offset;
        settings.Rotate180 = rotate;
    }
    // A rule of one condition on ZoomNum.
    static void LoadZoomRule(uint32_t op, const std::string& number) {
        vpdc::RuleModel model = ReadRules(R"([
            {"kind": "conflict", "target": {"feature": "Staple", "option": "Staple1"},
             "conditions": [{"feature": "ZoomNum", "op": "equal", "option": "0"}],
             "postfix": [0], "actions": [{"conflict": 5}]}])");
        // The op and the number are written into the model after it has been read, so any operator
        // code and any number text reach LoadModel exactly as given.
        model.rules[0].conditions[0].op = op;
        model.rules[0].conditions[0].option = number;
        LoadModel(model);
    }
};

TEST_F(RuleEvaluationTest, TheTokensArePostfix) {
    LoadRules(kSwitchRule);
    const ConstraintRule& rule = Constraints.rules[0];
    ASSERT_EQ(rule.tokenCount, 6);
    // The compiled list is the postfix 0, 1, and, 2, or with an End token appended, six tokens in
    // all.
    EXPECT_EQ(std::vector<int32_t>(rule.tokens, rule.tokens + 6),
              (std::vector<int32_t>{0, 1, And, 2, Or, End}));
    // The three low bits cover all 8 switch settings. For example, bits = 3 turns on collate and
    // offset, so (c0 && c1) makes the rule hold even with rotate off.
    for (int bits = 0; bits < 8; ++bits) {
        bool c0 = bits & 1, c1 = bits & 2, c2 = bits & 4;
        SetSwitches(c0, c1, c2);
        EXPECT_EQ(Holds(), (c0 && c1) || c2) << c0 << c1 << c2;
    }
}

TEST_F(RuleEvaluationTest, MalformedTokenListsAreFalse) {
    struct Case {
        const char* what;
        std::vector<int32_t> tokens;
        bool holds;
    };
    // Twenty condition pushes fit the result stack and twenty-one do not, which bounds the stack
    // at 20 results.
    std::vector<int32_t> twenty(20, 0), twentyOne(21, 0);
    twenty.push_back(End);
    twentyOne.push_back(End);
    const Case cases[] = {
        {"well formed", {0, 1, And, 2, Or, End}, true},
        {"no end token", {0, 1, And, 2, Or}, false},
        {"no tokens at all", {}, false},
        {"end of an empty stack", {End}, false},
        {"a condition the rule does not have", {3, End}, false},
        {"a negative condition number", {-1, End}, false},
        {"an unknown token", {0, 1005, End}, false},
        {"AND of one result", {0, And, End}, false},
        {"OR of no result", {Or, 0, End}, false},
        {"twenty results at once", twenty, true},
        {"twenty-one results at once", twentyOne, false},
        {"tokens behind the end are not read", {0, End, 3, And}, true},
    };
    // With every switch on, each condition is true, so any false result comes from the malformed
    // list alone.
    SetSwitches(true, true, true);
    for (const Case& c : cases) {
        // Each case starts from a freshly read rule in which only the tokens are replaced.
        vpdc::RuleModel model = ReadRules(kSwitchRule);
        model.rules[0].tokens = c.tokens;
        LoadModel(model);
        EXPECT_EQ(Holds(), c.holds) << c.what;
    }
}

TEST_F(RuleEvaluationTest, OperatorsCompareSignedValues) {
    struct Case {
        uint32_t op;
        const char* number;
        bool below, equal, above; // at the number minus one, the number, the number plus one
    };
    const Case cases[] = {
        {qd::kOpEqual, "150", false, true, false},
        {qd::kOpNotEqual, "150", true, false, true},
        {qd::kOpLess, "150", true, false, false},
        {qd::kOpGreater, "150", false, false, true},
        {qd::kOpLessOrEqual, "150", true, true, false},
        {qd::kOpLessOrEqualToo, "150", true, true, false},
        {qd::kOpGreaterOrEqual, "150", false, true, true},
        {qd::kOpGreaterOrEqualToo, "150", false, true, true},
        {1007, "150", false, false, false},
        {1008, "150", false, false, false},
        {qd::kOpGreater, "-5", false, false, true},
        {qd::kOpLess, "-5", true, false, false},
    };
    for (const Case& c : cases) {
        LoadZoomRule(c.op, c.number);
        // For each case ZoomNum takes the number minus one, the number and the number plus one.
        // For "-5" that is -6, -5 and -4, and kOpGreater holds only at -4, which shows the
        // comparison is signed. The op values 1007 and 1008 hold at none of the three.
        int16_t number = static_cast<int16_t>(atoi(c.number));
        const bool expected[] = {c.below, c.equal, c.above};
        for (int step = 0; step < 3; ++step) {
            settings.ZoomNum = static_cast<int16_t>(number - 1 + step);
            EXPECT_EQ(Holds(), expected[step])
                << c.op << " " << c.number << " at " << settings.ZoomNum;
        }
    }
}

TEST_F(RuleEvaluationTest, RuleNumbersKeepTheirIntegerPart) {
    struct Case {
        const char16_t* text;
        int32_t number;
    };
    const Case cases[] = {
        {u"150", 150},
        {u"-20", -20},
        {u"12.5", 12},
        {u"-12.5", -12},
        {u"7.", 7},
        {u"0.9", 0},
        {u"", 0},
        {u"abc", 0},
        {u"12-3", 12},
        {u"2147483647", INT32_MAX},
        {u"99999999999", INT32_MAX},
        {u"-99999999999", INT32_MIN},
    };
    for (const Case& c : cases) {
        char16_t text[qd::kRuleKeywordChars] = {};
        // The buffer is zero-filled and the copy stops one short of its size, so the text always
        // ends in a zero.
        std::u16string(c.text).copy(text, qd::kRuleKeywordChars - 1);
        // Parsing keeps the sign and the leading digits and stops at the first other character, so
        // "12.5" and "12-3" both give 12. Text with no leading digits gives 0, and values beyond
        // 32 bits stop at INT32_MAX or INT32_MIN.
        EXPECT_EQ(ParseRuleNumber(text), c.number) << qd::ToUtf8(c.text);
    }
    LoadZoomRule(qd::kOpEqual, "12.5");
    settings.ZoomNum = 12;
    EXPECT_TRUE(Holds()) << "a rule on 12.5 compares with 12";
    settings.ZoomNum = 17;
    EXPECT_FALSE(Holds());
}

TEST_F(RuleEvaluationTest, ConditionsThatDoNotResolve) {
    // A capability file whose media table lacks the transparency.
    LoadSource({{{"name", "PaperType"},
                 {"default", "Plain"},
                 {"items", {{{"keyword", "Plain"}, {"text", "Plain"}, {"id", 257}}}}}});
    struct Case {
        const char* feature;
        const char* option;
        uint32_t answer;
        bool holds; // when evaluated
    };
    // An unknown feature, or an option the feature lacks, gives kRuleUnknownKeyword; "staple1"
    // fails too, so option names must match in case. An option missing from the loaded paper table
    // gives kRuleUnknownValue.
    const Case cases[] = {
        {"NoSuchFeature", "On", kRuleUnknownKeyword, false},
        {"Staple", "Staple9", kRuleUnknownKeyword, false},
        {"Staple", "staple1", kRuleUnknownKeyword, false},
        {"PaperType", "OHP", kRuleUnknownValue, false},
        {"PaperType", "Plain", kRuleEvaluated, true},
        {"PaperType", "", kRuleEvaluated, false},   // compares with 0xFFFC
        {"UserSetting", "", kRuleEvaluated, false}, // a button has no field
    };
    // 257 is the id the loaded table gives "Plain", so only the Plain condition holds.
    settings.PaperType = 257;
    for (const Case& c : cases) {
        vpdc::RuleModel model = ReadRules(kSwitchRule);
        // Each case replaces the rule with a single equal condition and the token list 0, End.
        model.rules[0].conditions = {{c.feature, c.option, qd::kOpEqual}};
        model.rules[0].tokens = {0, End};
        LoadModel(model);
        // result starts as the opposite of the expected truth, so a case passes only if the
        // evaluator actually writes it.
        bool result = !c.holds;
        EXPECT_EQ(Evaluate(&result), c.answer) << c.feature << " " << c.option;
        if (c.answer == kRuleEvaluated) {
            EXPECT_EQ(result, c.holds) << c.feature << " " << c.option;
        }
    }
}

TEST_F(RuleEvaluationTest, AnInteractiveCheckLooksOnlyAtRulesOfTheChangedFeature) {
    LoadRules(kSwitchRule);
    OpenPage();
    SetSwitches(true, true, false);
    const ConstraintRule& rule = Constraints.rules[0];
    bool result = false;
    // With collate and offset on, the rule is evaluated and holds when the changed control is
    // named by a condition the check looks at. A control named only by the last condition, or only
    // by the target, leaves the rule not concerned, and an id no feature has gives
    // kRuleUnknownKeyword.
    ConstraintCheck check = Scope();
    check.control = 1012; // Collate
    EXPECT_EQ(EvaluateRule(check, rule, 3, true, &result), kRuleEvaluated);
    EXPECT_TRUE(result);
    check.control = 1092; // Rotate180, named only by the last condition
    EXPECT_EQ(EvaluateRule(check, rule, 2, true, &result), kRuleNotConcerned);
    check.control = 1183; // Staple: the target, but no condition names it
    EXPECT_EQ(EvaluateRule(check, rule, 3, true, &result), kRuleNotConcerned);
    check.control = 4711;
    EXPECT_EQ(EvaluateRule(check, rule, 3, true, &result), kRuleUnknownKeyword);
}

TEST_F(RuleEvaluationTest, TheCauseCountsTheLastConditionAsTrue) {
    LoadRules(kSwitchRule);
    SetSwitches(false, true, false);
    bool result = true;
    // With only offset on, the true value is (false and true) or false, which is false. The cause
    // evaluation counts the last condition as true, so it reports true while Holds stays false.
    EXPECT_EQ(EvaluateRuleCause(Scope(), Constraints.rules[0], &result), kRuleEvaluated);
    EXPECT_TRUE(result) << "(false and true) or [true]";
    EXPECT_FALSE(Holds());
}

} // namespace
