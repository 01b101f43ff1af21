/*
 * Writes a rule model as a binary constraint file and reads one back. The file is a header
 * followed by four arrays, rules, conditions, tokens and actions, each filled in rule order. A
 * rule's record therefore only counts its entries, and the reader recovers them by taking the next
 * run of each array. ReadRuleFile first checks that every array the header names lies inside the
 * file. It then claims each rule's runs against the header totals, so every record it reads stays
 * within its array.
 */
#include "rule_file.h"

#include "byte_image.h"
#include "json_fields.h"
#include "source_error.h"

#include "common/constraint_format.h"

#include <cstring>

namespace vpdc {
namespace {

void PutKeyword(char16_t (&out)[qd::kRuleKeywordChars], const std::string& keyword) {
    // Each byte widens to one char16_t, and keywords longer than the field are cut. The record is
    // zero-initialised, so a shorter keyword ends at a zero and a full-length one fills the field
    // without one.
    for (size_t i = 0; i < keyword.size() && i < qd::kRuleKeywordChars; ++i)
        out[i] = static_cast<unsigned char>(keyword[i]);
}

std::string GetKeyword(const char16_t (&in)[qd::kRuleKeywordChars], const std::string& place) {
    std::string keyword;
    // Stops at the first zero or at the field's end, matching both ways PutKeyword leaves a
    // keyword.
    for (size_t i = 0; i < qd::kRuleKeywordChars && in[i]; ++i) {
        if (in[i] > 0x7F)
            throw PlaceError(place, "a keyword holds a character outside ASCII");
        keyword += static_cast<char>(in[i]);
    }
    return keyword;
}

// Every array lies behind the header and inside the file.
bool ArrayFits(size_t fileSize, uint32_t offset, uint32_t count, size_t size) {
    // offset <= fileSize is tested before fileSize - offset, so the subtraction cannot wrap, and
    // the product is formed in 64 bits. In a 100-byte file at offset 40, three records of 20 bytes
    // fit exactly.
    return offset >= sizeof(qd::ConstraintFileHeader) && offset <= fileSize &&
           uint64_t{count} * size <= fileSize - offset;
}

bool HeaderFits(const qd::ConstraintFileHeader& h, size_t fileSize) {
    return ArrayFits(fileSize, h.ruleOffset, h.ruleCount, sizeof(qd::ConstraintRuleRecord)) &&
           ArrayFits(fileSize, h.conditionOffset, h.conditionCount,
                     sizeof(qd::ConstraintCondition)) &&
           ArrayFits(fileSize, h.tokenOffset, h.tokenCount, sizeof(int32_t)) &&
           ArrayFits(fileSize, h.actionOffset, h.actionCount, sizeof(qd::ConstraintAction));
}

template <typename Record>
Record RecordAt(const std::vector<unsigned char>& bytes, uint32_t offset, size_t index) {
    Record record;
    memcpy(&record, bytes.data() + offset + index * sizeof record, sizeof record);
    return record;
}

// Takes `count` entries from an array whose next unused entry is `*used`.
void Claim(uint32_t* used, uint32_t count, uint32_t total, const std::string& place,
           const char* what) {
    // used never exceeds total, so total - *used cannot wrap. With a total of 10, 7 already used
    // and a count of 4, the rule is rejected.
    if (count > total - *used)
        throw PlaceError(place, std::string("its ") + what + " pass the header's total");
    *used += count;
}

} // namespace

std::vector<unsigned char> WriteRuleFile(const RuleModel& model) {
    ByteImage image;
    qd::ConstraintFileHeader header{};
    // Header space is reserved first, and the header is written at offset 0 once all offsets and
    // counts are known.
    image.Reserve(sizeof header);
    header.ruleCount = static_cast<uint32_t>(model.rules.size());
    header.ruleOffset = image.size();
    for (const Rule& rule : model.rules) {
        qd::ConstraintRuleRecord record{};
        record.kind = rule.kind;
        // The casts keep counts only up to 255, the bound CheckRule enforces.
        record.conditionCount = static_cast<uint8_t>(rule.conditions.size());
        record.tokenCount = static_cast<int32_t>(rule.tokens.size());
        PutKeyword(record.targetFeature.feature, rule.targetFeature);
        PutKeyword(record.targetOption.option, rule.targetOption);
        record.actionCount = static_cast<uint8_t>(rule.actions.size());
        image.Append(record);
    }
    header.conditionOffset = image.size();
    for (const Rule& rule : model.rules)
        for (const RuleCondition& condition : rule.conditions) {
            qd::ConstraintCondition out{};
            PutKeyword(out.feature, condition.feature);
            PutKeyword(out.option, condition.option);
            out.op = condition.op;
            image.Append(out);
            ++header.conditionCount;
        }
    header.tokenOffset = image.size();
    for (const Rule& rule : model.rules)
        for (int32_t token : rule.tokens) {
            image.Append(token);
            ++header.tokenCount;
        }
    header.actionOffset = image.size();
    for (const Rule& rule : model.rules)
        for (const RuleAction& action : rule.actions) {
            image.Append(qd::ConstraintAction{action.code, action.argument});
            ++header.actionCount;
        }
    image.Put(0, header);
    return image.bytes();
}

bool LooksLikeRuleFile(const std::vector<unsigned char>& bytes) {
    if (bytes.size() < sizeof(qd::ConstraintFileHeader))
        return false;
    // Only array bounds are checked.
    auto header = RecordAt<qd::ConstraintFileHeader>(bytes, 0, 0);
    return HeaderFits(header, bytes.size());
}

RuleModel ReadRuleFile(const std::vector<unsigned char>& bytes) {
    if (!LooksLikeRuleFile(bytes))
        throw PlaceError("", "not a rule file: its header names arrays outside the file");
    auto header = RecordAt<qd::ConstraintFileHeader>(bytes, 0, 0);
    RuleModel model;
    uint32_t conditions = 0, tokens = 0, actions = 0;
    for (uint32_t i = 0; i < header.ruleCount; ++i) {
        std::string place = IndexPlace("", "rules", i);
        auto record = RecordAt<qd::ConstraintRuleRecord>(bytes, header.ruleOffset, i);
        Rule rule;
        rule.kind = record.kind;
        rule.targetFeature = GetKeyword(record.targetFeature.feature, place);
        rule.targetOption = GetKeyword(record.targetOption.option, place);
        // first..conditions is this rule's run in the condition array. Claim ensures the run ends
        // within the header's total, which HeaderFits has bounded by the file size.
        uint32_t first = conditions;
        Claim(&conditions, record.conditionCount, header.conditionCount, place, "conditions");
        for (uint32_t c = first; c < conditions; ++c) {
            auto in = RecordAt<qd::ConstraintCondition>(bytes, header.conditionOffset, c);
            rule.conditions.push_back(
                {GetKeyword(in.feature, place), GetKeyword(in.option, place), in.op});
        }
        // A negative count is rejected before the cast to uint32_t would turn it into a huge
        // claim.
        if (record.tokenCount < 0)
            throw PlaceError(place, "its token count is negative");
        first = tokens;
        Claim(&tokens, static_cast<uint32_t>(record.tokenCount), header.tokenCount, place,
              "tokens");
        for (uint32_t t = first; t < tokens; ++t)
            rule.tokens.push_back(RecordAt<int32_t>(bytes, header.tokenOffset, t));
        first = actions;
        Claim(&actions, record.actionCount, header.actionCount, place, "actions");
        for (uint32_t a = first; a < actions; ++a) {
            auto in = RecordAt<qd::ConstraintAction>(bytes, header.actionOffset, a);
            rule.actions.push_back({in.code, in.argument});
        }
        model.rules.push_back(std::move(rule));
    }
    return model;
}

} // namespace vpdc
