// The JSON text of one change in a store's journal (see qd/state_journal.h), read for the
// sources that apply changes to printers and registry hives.
#pragma once

#include "shaped_json.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace qd::machine {

// Parses a change's text of this shape, whose handed-over values are none. A change as the
// writers write it, one flat object of plain texts and whole numbers without spaces or
// escapes, is taken apart directly, many times faster than the general parser reads it; any
// other text is read by its shape (ReadShapedJson), nested at most `mostDepth` deep, so
// every text reads as the general parser reads it but for what the shape does not keep.
// Discarded (is_discarded()) when it is no JSON or nests too deep.
nlohmann::json ParseChangeText(std::string_view text, const JsonShape& shape, size_t mostDepth);

} // namespace qd::machine
