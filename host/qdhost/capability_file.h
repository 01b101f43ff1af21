// The capability file of a printer's driver as the host reads it for the command line: the
// option keywords of a section with the values a settings record stores for them, the
// ranges of the number settings, and the texts of the printer's messages.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qdhost {

struct OptionValue {
    std::string keyword;
    int32_t value;
};

struct ValueRange {
    int32_t minimum;
    int32_t maximum;
};

class CapabilityFile {
public:
    // Reads the file; throws when it cannot be read.
    explicit CapabilityFile(const std::string& hostPath);

    // The items of a section whose items carry their ids (papers and the general option
    // items), in the file's order; empty when the section is missing.
    std::vector<OptionValue> PaperOptions(const char* section) const;
    std::vector<OptionValue> ItemOptions(const char* section) const;
    // The range of a number section; none when the section is missing.
    std::optional<ValueRange> Range(const char* section) const;
    // The display text of a section's text item (a message of "MessageStr", "Msg20"), in
    // UTF-8; none when the section or the item is missing.
    std::optional<std::string> Text(const char* section, const char* keyword) const;

private:
    template <typename Item> std::vector<OptionValue> Options(const char* section) const;

    std::vector<uint8_t> bytes_;
};

} // namespace qdhost
