// The JSON value of the sources and of the dumps, declared without the JSON library itself, for
// headers that only pass it along.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace vpdc {

using Json = nlohmann::ordered_json;

} // namespace vpdc
