// The numbers that readers take from a section's items: the message numbers of the message
// sections and the values that a reader keeps in a narrower field than the file's.
#pragma once

#include "cap_model.h"

#include <string>

namespace vpdc {

// Each message number within its table's slots and given once (a reader keeps only the last
// text of a number). Throws PlaceError; other sections pass.
void CheckMessageNumbers(const CapSection& section, const std::string& place);
// Paper, tray, media, collation, output tray, folding and resolution values within the
// settings-record fields they are kept in. Throws PlaceError; other sections pass.
void CheckNarrowedValues(const CapSection& section, const std::string& place);

} // namespace vpdc
