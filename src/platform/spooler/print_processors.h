// The print processors the spooler knows and the datatypes each takes: the built-in
// processor "winprint", always there, and the processors installed with AddPrintProcessorW,
// whose libraries lie in the print processor folder of their environment and which are
// persisted under <root>/spool. Callers hold SpoolerLock().
#pragma once

#include <string>

namespace qd::spooler {

inline constexpr char16_t kDefaultPrintProcessor[] = u"winprint";
inline constexpr char16_t kDefaultDatatype[] = u"RAW";

// Of this machine's environment.
bool IsKnownPrintProcessor(std::u16string_view processor);
bool TakesDatatype(std::u16string_view processor, std::u16string_view datatype);

} // namespace qd::spooler
