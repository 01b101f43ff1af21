// The JSON texts of a store's snapshot and of one change in its journal (see
// qd/state_journal.h), read for the sources that apply them to printers and registry hives.
#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

namespace qd::machine {

// Parses a change's text. A change as the writers write it, one flat object of plain texts
// and whole numbers without spaces or escapes, is taken apart directly, many times faster
// than the general parser reads it; any other text goes to the general parser, so every
// text reads as the general parser reads it. Discarded (is_discarded()) when it is no JSON.
nlohmann::json ParseChangeText(std::string_view text);

// Parses a snapshot's text: discarded when it is no JSON, `wrong` then saying where
// ("is not valid JSON (at byte 17)").
nlohmann::json ParseSnapshotText(std::string_view text, std::string& wrong);

} // namespace qd::machine
