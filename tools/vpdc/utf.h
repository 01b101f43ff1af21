// Strict conversions between the UTF-8 of the sources and the UTF-16 of the files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vpdc {

// nullopt for malformed UTF-8 (overlong forms, surrogates, truncated sequences).
std::optional<std::u16string> Utf16FromUtf8(std::string_view text);
// nullopt for unpaired surrogates.
std::optional<std::string> Utf8FromUtf16(std::u16string_view text);

} // namespace vpdc
