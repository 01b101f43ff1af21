// On-disk records of the constraint rule file QDCSDATA.VPD: a header, then the rule
// records, the conditions, the tokens and the actions of all rules, each array in rule
// order. Integers are little-endian; keywords are UTF-16, compared case-sensitively over at
// most 32 characters, ending at their first zero.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little,
              "the rule file is read in place as little-endian");

namespace qd {

constexpr uint32_t kRuleKeywordChars = 32;

#pragma pack(push, 1)

struct ConstraintFileHeader {
    uint32_t ruleCount;
    uint32_t ruleOffset;
    uint32_t reserved0;
    uint32_t conditionCount; // all rules together
    uint32_t conditionOffset;
    uint32_t reserved1;
    uint32_t tokenCount;
    uint32_t tokenOffset;
    uint32_t reserved2;
    uint32_t actionCount;
    uint32_t actionOffset;
    uint32_t reserved3;
};

// A condition: the feature's current value compared with the option's value. The target
// blocks of a rule record share this layout.
struct ConstraintCondition {
    char16_t feature[kRuleKeywordChars];
    char16_t option[kRuleKeywordChars]; // for a number feature the number as text
    uint32_t op;
};

struct ConstraintRuleRecord {
    int32_t kind;
    uint8_t conditionCount;
    uint8_t reserved0[7];
    int32_t tokenCount;
    uint8_t reserved1[4];
    ConstraintCondition targetFeature; // only its feature keyword is used
    ConstraintCondition targetOption;  // only its option keyword is used
    uint8_t actionCount;
    uint8_t reserved2[7];
};

struct ConstraintAction {
    int32_t code;
    int32_t argument; // a message number
};

#pragma pack(pop)

static_assert(sizeof(ConstraintFileHeader) == 48);
static_assert(offsetof(ConstraintFileHeader, conditionCount) == 12);
static_assert(offsetof(ConstraintFileHeader, tokenCount) == 24);
static_assert(offsetof(ConstraintFileHeader, actionCount) == 36);
static_assert(offsetof(ConstraintFileHeader, actionOffset) == 40);
static_assert(sizeof(ConstraintCondition) == 132);
static_assert(offsetof(ConstraintCondition, option) == 64);
static_assert(offsetof(ConstraintCondition, op) == 128);
static_assert(sizeof(ConstraintRuleRecord) == 292);
static_assert(offsetof(ConstraintRuleRecord, conditionCount) == 4);
static_assert(offsetof(ConstraintRuleRecord, tokenCount) == 12);
static_assert(offsetof(ConstraintRuleRecord, targetFeature) == 20);
static_assert(offsetof(ConstraintRuleRecord, targetOption) +
                  offsetof(ConstraintCondition, option) ==
              216);
static_assert(offsetof(ConstraintRuleRecord, actionCount) == 284);
static_assert(sizeof(ConstraintAction) == 8);

// Rule kinds. 1019 and 1023 are skipped by every sweep; any other value ends the sweeps.
enum ConstraintRuleKind : int32_t {
    kRuleSkipped = 1019,
    kRuleAutoChange = 1020,
    kRuleConflict = 1021,
    kRuleStatusHint = 1022,
    kRuleSkippedToo = 1023,
};

// Condition operators; 1011/1012 and 1013/1014 are two codes of one comparison each.
enum ConstraintOperator : uint32_t {
    kOpEqual = 1005,
    kOpNotEqual = 1006,
    kOpLess = 1009,
    kOpGreater = 1010,
    kOpLessOrEqual = 1011,
    kOpLessOrEqualToo = 1012,
    kOpGreaterOrEqual = 1013,
    kOpGreaterOrEqualToo = 1014,
};

// Tokens of a rule's postfix expression besides condition numbers (0-based).
enum ConstraintToken : int32_t {
    kTokenAnd = 1003,
    kTokenOr = 1004,
    kTokenEnd = 1017,
};

// The engine's evaluation stack holds this many results.
constexpr int kRuleStackDepth = 20;

enum ConstraintActionCode : int32_t {
    kActionDisable = 1025,  // grey the target feature's controls while the rule holds
    kActionNotice = 1026,   // change notice, ChgMessageStr
    kActionConflict = 1027, // conflict message, CstMessageStr
    kActionTooltip = 1028,  // hint mark with a tooltip, ToolChipStr
    kActionStatus = 1029,   // status hint, HintStr
};

} // namespace qd
