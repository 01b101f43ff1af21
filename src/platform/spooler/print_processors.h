// The print processors the spooler knows and the datatypes each takes. The built-in
// processor "winprint" is always there.
#pragma once

#include <string>

namespace qd::spooler {

inline constexpr char16_t kDefaultPrintProcessor[] = u"winprint";
inline constexpr char16_t kDefaultDatatype[] = u"RAW";

bool IsKnownPrintProcessor(std::u16string_view processor);
bool TakesDatatype(std::u16string_view processor, std::u16string_view datatype);

} // namespace qd::spooler
