/*
 * Loads the constraint rule file into the global Constraints table. The file's header is copied
 * in, then the condition, token and action arrays are read at the header's offsets. BuildRules
 * then turns the rule records into ConstraintRule entries that point into those three arrays, so
 * the arrays must be read before it runs. A rule's slices stay valid only until
 * FreeConstraintTable frees the arrays. Each header count is lowered to what was actually
 * allocated, so readers of the table may rely on it.
 */
#include "constraint_table.h"

#include "checked_size.h"
#include "sibling_file.h"

#include <cstring>

ConstraintTable Constraints;

namespace {

// The entries of one array as far as the file holds them; what the file lacks reads as
// zeros. At least one entry is allocated so that the array exists.
template <typename Entry>
Entry* ReadArray(const FileBlock& file, uint32_t offset, uint32_t* count) {
    // The count is capped at how many entries the whole file could hold, e.g. a 1000-byte file
    // with 12-byte entries allows 83, so a large header count cannot force a huge allocation.
    uint32_t most = file.size / sizeof(Entry);
    if (*count > most)
        *count = most;
    auto* entries = static_cast<Entry*>(AllocZeroedArray(*count ? *count : 1, sizeof(Entry)));
    if (!entries) {
        *count = 0;
        return nullptr;
    }
    // Entries past the end of the file keep the allocation's zeros; an offset at or past the end
    // copies nothing.
    if (offset < file.size) {
        size_t available = file.size - offset;
        memcpy(entries, file.bytes + offset,
               *count * sizeof(Entry) < available ? *count * sizeof(Entry) : available);
    }
    return entries;
}

// The slice [first, first + count) of an array of `total` entries, or null when it leaves it.
template <typename Entry>
const Entry* Slice(const Entry* array, uint64_t first, int64_t count, uint32_t total) {
    // The sum is done in 64 bits so first plus count cannot wrap.
    if (!array || count <= 0 || first + static_cast<uint64_t>(count) > total)
        return nullptr;
    return array + first;
}

void BuildRules(const FileBlock& file, ConstraintTable& t) {
    qd::ConstraintFileHeader& h = t.header;
    auto* records = ReadArray<qd::ConstraintRuleRecord>(file, h.ruleOffset, &h.ruleCount);
    t.rules = static_cast<ConstraintRule*>(
        AllocZeroedArray(h.ruleCount ? h.ruleCount : 1, sizeof(ConstraintRule)));
    // If either allocation fails, every rule is dropped and the count is set to 0, so the count
    // never claims entries that were not built.
    if (!records || !t.rules) {
        h.ruleCount = 0;
        LocalFree(records);
        return;
    }
    // These running starts place each rule's slices right after the previous rule's, so the
    // records must come in the same order as the arrays.
    uint64_t condition = 0, token = 0, action = 0;
    for (uint32_t i = 0; i < h.ruleCount; ++i) {
        const qd::ConstraintRuleRecord& record = records[i];
        ConstraintRule& rule = t.rules[i];
        rule.kind = record.kind;
        rule.targetFeature = record.targetFeature;
        rule.targetOption = record.targetOption;
        rule.conditions = Slice(t.conditions, condition, record.conditionCount, h.conditionCount);
        rule.tokens = Slice(t.tokens, token, record.tokenCount, h.tokenCount);
        rule.actions = Slice(t.actions, action, record.actionCount, h.actionCount);
        rule.conditionCount = rule.conditions ? record.conditionCount : 0;
        rule.tokenCount = rule.tokens ? record.tokenCount : 0;
        rule.actionCount = rule.actions ? record.actionCount : 0;
        condition += record.conditionCount;
        // A negative token count gets no slice, since Slice rejects counts of 0 or less, and it
        // does not move the start of the next rule's tokens.
        token += record.tokenCount > 0 ? static_cast<uint64_t>(record.tokenCount) : 0;
        action += record.actionCount;
    }
    LocalFree(records);
}

} // namespace

void LoadConstraintTable(HINSTANCE module, qd::ConstraintFileHeader* header) {
    FileBlock file{nullptr, 0};
    ReadSiblingFile(module, kConstraintFileName, &file);
    LoadConstraintBlock(file, header);
    FreeFileBlock(&file);
}

void LoadConstraintBlock(const FileBlock& file, qd::ConstraintFileHeader* header) {
    // Arrays from an earlier load are freed first, so loading twice leaks nothing.
    FreeConstraintTable();
    qd::ConstraintFileHeader& h = Constraints.header;
    // A file shorter than the header copies only the bytes it has, and the rest of the header
    // keeps the zeros that FreeConstraintTable left.
    if (file.bytes)
        memcpy(&h, file.bytes, file.size < sizeof h ? file.size : sizeof h);
    Constraints.conditions =
        ReadArray<qd::ConstraintCondition>(file, h.conditionOffset, &h.conditionCount);
    Constraints.tokens = ReadArray<int32_t>(file, h.tokenOffset, &h.tokenCount);
    Constraints.actions = ReadArray<qd::ConstraintAction>(file, h.actionOffset, &h.actionCount);
    BuildRules(file, Constraints);
    *header = h;
}

void FreeConstraintTable() {
    LocalFree(Constraints.rules);
    LocalFree(Constraints.conditions);
    LocalFree(Constraints.tokens);
    LocalFree(Constraints.actions);
    // Resetting the table nulls every pointer, so a later free only passes nulls.
    Constraints = ConstraintTable{};
}
