// The data compiler: JSON sources to the binary capability and rule files, and any of
// those files back to JSON. Every failure is a SourceError naming the file, the place and
// the reason.
#pragma once

#include "json_type.h"

#include <string>
#include <vector>

namespace vpdc {

// What a capability source must meet besides being a well-formed file.
enum class CapChecks {
    Readers,    // nothing in it that a reader of the file would cut or drop
    FormatOnly, // nothing more: fixtures that show how the readers bound a file
};

// `file` names the source in messages; `text` is its content.
std::vector<unsigned char> CompileCapSource(const std::string& file, const std::string& text,
                                            CapChecks checks = CapChecks::Readers);
// The rules are checked against the feature table and the built capability file.
std::vector<unsigned char> CompileRuleSource(const std::string& file, const std::string& text,
                                             const std::string& capFile,
                                             const std::vector<unsigned char>& capBytes);

enum class VpdKind { Detect, Capability, Rules };
Json DumpVpd(const std::string& file, const std::vector<unsigned char>& bytes,
             VpdKind kind = VpdKind::Detect);

} // namespace vpdc
