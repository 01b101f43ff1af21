// Lays a capability model out as the bytes of QDDEVCAP.VPD.
#pragma once

#include "cap_model.h"

#include <vector>

namespace vpdc {

std::vector<unsigned char> WriteCapFile(const CapModel& model);

} // namespace vpdc
