// What the readers of a capability file keep of it: the sections they visit, the items each
// table has room for and the fields that texts and values are copied into. A source that
// offers more would compile into a file whose readers silently cut or drop it.
#pragma once

#include "cap_model.h"

namespace vpdc {

// Throws PlaceError at the first section, item or value that a reader would cut or drop.
void CheckReaderLimits(const CapModel& model);

} // namespace vpdc
