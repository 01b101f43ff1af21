/*
 * Provides the compiler's entry points. Each one parses or reads its input, builds a model, checks
 * it and writes the result. Model work runs inside InFile, so a PlaceError raised by the per-value
 * readers leaves as a SourceError naming the file.
 */
#include "vpdc.h"

#include "cap_dump.h"
#include "cap_source.h"
#include "cap_writer.h"
#include "reader_limits.h"
#include "rule_check.h"
#include "rule_file.h"
#include "rule_source.h"
#include "source_error.h"

namespace vpdc {
namespace {

// Runs `work`, naming `file` in any PlaceError it raises.
template <typename Work> auto InFile(const std::string& file, Work work) {
    // The return type follows whatever `work` returns. Only PlaceError is converted; any other
    // exception passes through unchanged.
    try {
        return work();
    } catch (const PlaceError& e) {
        throw SourceError(file, e.place(), e.what());
    }
}

} // namespace

std::vector<unsigned char> CompileCapSource(const std::string& file, const std::string& text,
                                            CapChecks checks) {
    Json source = ParseSource(file, text);
    return InFile(file, [&] {
        CapModel model = CapModelFromJson(source);
        // With CapChecks::FormatOnly, CheckReaderLimits is skipped and only the file format is
        // enforced.
        if (checks == CapChecks::Readers)
            CheckReaderLimits(model);
        return WriteCapFile(model);
    });
}

std::vector<unsigned char> CompileRuleSource(const std::string& file, const std::string& text,
                                             const std::string& capFile,
                                             const std::vector<unsigned char>& capBytes) {
    Json source = ParseSource(file, text);
    // The capability bytes are fully read first, only to validate them; the result is discarded.
    // Errors found there are reported against capFile rather than the rule source.
    InFile(capFile, [&] { return ReadCapFile(capBytes); });
    CapKeywordIndex cap = IndexCapFile(capBytes);
    return InFile(file, [&] {
        RuleModel model = RuleModelFromJson(source);
        CheckRules(model, cap);
        return WriteRuleFile(model);
    });
}

Json DumpVpd(const std::string& file, const std::vector<unsigned char>& bytes, VpdKind kind) {
    // Detection picks rules only when the bytes have the rule-file shape, and treats everything
    // else as a capability file.
    if (kind == VpdKind::Detect)
        kind = LooksLikeRuleFile(bytes) ? VpdKind::Rules : VpdKind::Capability;
    return InFile(file, [&] {
        return kind == VpdKind::Rules ? RuleModelToJson(ReadRuleFile(bytes))
                                      : CapModelToJson(ReadCapFile(bytes));
    });
}

} // namespace vpdc
