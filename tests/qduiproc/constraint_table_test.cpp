// The constraint rules read at attach: the T610 file, no file, and files whose counts promise
// more than they hold or give a rule a slice outside the arrays.
#include "settings_fixture.h"

#include "settings/constraint_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace qdtest;

// Loads rule files through LoadConstraintTable, the way they are read at attach, with no page
// involved.
class ConstraintTableTest : public SettingsCoreTest {
protected:
    // The table is freed before the carrier module; AShortFileReadsAsZerosBehindItsEnd frees and
    // clears carrier on its own.
    void TearDown() override {
        FreeConstraintTable();
        if (carrier)
            FreeLibrary(carrier);
    }

    // Loads the rules from these bytes as QDCSDATA.VPD beside a module (none: no file).
    void LoadRules(const std::string* bytes) {
        std::string folder = root.path() + "/c/Rules/";
        // The host folder root/c/Rules is the one loaded below as C:\Rules, so any rule file is
        // written beside CARRIER.DLL.
        CopyHostFile(DriverDir() + "/QDIMAGES.DLL", folder + "CARRIER.DLL");
        if (bytes)
            WriteHostFile(folder + "QDCSDATA.VPD", *bytes);
        carrier = LoadLibraryW(u"C:\\Rules\\CARRIER.DLL");
        ASSERT_NE(carrier, nullptr);
        // Cleared so that nothing from an earlier load in the same test shows through.
        header = {};
        LoadConstraintTable(carrier, &header);
    }

    HMODULE carrier = nullptr;
    qd::ConstraintFileHeader header = {};
};

template <typename Record> void Append(std::string& bytes, const Record& record) {
    // Writes the raw in-memory bytes of the record, the layout the loader reads.
    bytes.append(reinterpret_cast<const char*>(&record), sizeof record);
}

// The running sums check that each rule's conditions and tokens start right where the previous
// rule's end, and that together they fill the header's counts exactly.
TEST_F(ConstraintTableTest, TheT610RulesFollowOneAnother) {
    std::string bytes = ReadHostFile(DriverDir() + "/QDCSDATA.VPD");
    LoadRules(&bytes);
    ASSERT_GT(header.ruleCount, 10u);
    EXPECT_EQ(memcmp(&header, &Constraints.header, sizeof header), 0);
    uint32_t conditions = 0;
    uint32_t tokens = 0;
    for (uint32_t i = 0; i < header.ruleCount; ++i) {
        const ConstraintRule& rule = Constraints.rules[i];
        ASSERT_GT(rule.conditionCount, 0) << i;
        EXPECT_EQ(rule.conditions, Constraints.conditions + conditions) << i;
        EXPECT_EQ(rule.tokens, Constraints.tokens + tokens) << i;
        EXPECT_EQ(rule.tokens[rule.tokenCount - 1], qd::kTokenEnd) << i;
        conditions += rule.conditionCount;
        tokens += static_cast<uint32_t>(rule.tokenCount);
    }
    EXPECT_EQ(conditions, header.conditionCount);
    EXPECT_EQ(tokens, header.tokenCount);
}

// Even with no file, each array gets one zeroed entry, so reading index 0 works; freeing sets the
// rules pointer back to null.
TEST_F(ConstraintTableTest, NoFileGivesNoRulesAndOneZeroedEntryEach) {
    LoadRules(nullptr);
    EXPECT_EQ(header.ruleCount, 0u);
    ASSERT_TRUE(Constraints.rules && Constraints.conditions && Constraints.tokens &&
                Constraints.actions);
    EXPECT_EQ(Constraints.rules[0].kind, 0);
    EXPECT_EQ(Constraints.tokens[0], 0);
    FreeConstraintTable();
    EXPECT_EQ(Constraints.rules, nullptr);
}

// The file is a header plus one rule record; condition and token counts are cut to what the whole
// file could hold, for example tokenCount becomes bytes.size() / 4, while the three actions stay
// at an offset past the end.
TEST_F(ConstraintTableTest, CountsBeyondTheFileAreCutToIt) {
    qd::ConstraintFileHeader promised = {};
    promised.ruleCount = 0xFFFFFFFF;
    promised.ruleOffset = sizeof promised;
    promised.conditionCount = 0x40000000;
    promised.tokenCount = 0x7FFFFFFF;
    promised.tokenOffset = 0xFFFFFFF0;
    promised.actionCount = 3;
    promised.actionOffset = 1000000;
    std::string bytes;
    Append(bytes, promised);
    qd::ConstraintRuleRecord rule = {};
    rule.kind = qd::kRuleConflict;
    Append(bytes, rule);
    LoadRules(&bytes);
    EXPECT_EQ(header.ruleCount, 1u) << "the file holds one rule record";
    EXPECT_EQ(header.conditionCount, bytes.size() / sizeof(qd::ConstraintCondition));
    EXPECT_EQ(header.tokenCount, bytes.size() / sizeof(int32_t));
    EXPECT_EQ(header.actionCount, 3u);
    EXPECT_EQ(Constraints.rules[0].kind, qd::kRuleConflict);
    EXPECT_EQ(Constraints.actions[2].code, 0) << "what the file lacks reads as zeros";
}

// Rule 0 takes condition 0 and tokens 0 and 1; rule 1 asks for five conditions where one is left
// and gives a negative token count, so both of its slices come back null and zero.
TEST_F(ConstraintTableTest, ASliceOutsideItsArrayIsEmpty) {
    qd::ConstraintFileHeader h = {};
    h.ruleCount = 3;
    h.ruleOffset = sizeof h;
    h.conditionCount = 2;
    h.conditionOffset = sizeof h + 3 * sizeof(qd::ConstraintRuleRecord);
    h.tokenCount = 2;
    h.tokenOffset = h.conditionOffset + 2 * sizeof(qd::ConstraintCondition);
    std::string bytes;
    Append(bytes, h);
    qd::ConstraintRuleRecord rules[3] = {};
    rules[0].conditionCount = 1;
    rules[0].tokenCount = 2;
    rules[1].conditionCount = 5; // more than the array has left
    rules[1].tokenCount = -3;
    rules[2].conditionCount = 1; // behind the broken rule: outside the array too
    for (const auto& rule : rules)
        Append(bytes, rule);
    qd::ConstraintCondition conditions[2] = {};
    for (const auto& condition : conditions)
        Append(bytes, condition);
    const int32_t tokens[2] = {0, qd::kTokenEnd};
    for (int32_t token : tokens)
        Append(bytes, token);
    LoadRules(&bytes);
    const ConstraintRule* r = Constraints.rules;
    EXPECT_EQ(r[0].conditionCount, 1);
    EXPECT_EQ(r[0].tokenCount, 2);
    EXPECT_EQ(r[1].conditions, nullptr);
    EXPECT_EQ(r[1].conditionCount, 0);
    EXPECT_EQ(r[1].tokens, nullptr);
    EXPECT_EQ(r[1].tokenCount, 0);
    EXPECT_EQ(r[2].conditions, nullptr);
}

TEST_F(ConstraintTableTest, AShortFileReadsAsZerosBehindItsEnd) {
    std::string bytes = ReadHostFile(DriverDir() + "/QDCSDATA.VPD");
    // Cuts at 0, 20, 48 and half the file; whatever rule count survives, every token read must be
    // non-negative.
    for (size_t size : {size_t{0}, size_t{20}, size_t{48}, bytes.size() / 2}) {
        std::string cut = bytes.substr(0, size);
        LoadRules(&cut);
        for (uint32_t i = 0; i < header.ruleCount; ++i) {
            const ConstraintRule& rule = Constraints.rules[i];
            for (int t = 0; t < rule.tokenCount; ++t)
                EXPECT_GE(rule.tokens[t], 0);
        }
        // Frees the module each pass so that the next LoadRules loads it again; TearDown skips it
        // because carrier is null.
        FreeLibrary(carrier);
        carrier = nullptr;
    }
}

} // namespace
