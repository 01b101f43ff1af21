// The system's stock icons (IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION,
// IDI_ASTERISK, IDI_WINLOGO), drawn by the layer at 32 x 32.
#pragma once

#include "drawing_objects.h"

namespace qd::gdi {

// The shared stock icon of an id, or null for an id that names none.
std::shared_ptr<Icon> StockIcon(WORD id);

} // namespace qd::gdi
