// Reads the bytes of a capability file back into its model, strictly: any offset, record
// or string that does not lie in the file, and a chain that loops, is an error.
#pragma once

#include "cap_model.h"

#include <vector>

namespace vpdc {

// Throws PlaceError naming the offset or the section.
CapModel ReadCapFile(const std::vector<unsigned char>& bytes);

} // namespace vpdc
