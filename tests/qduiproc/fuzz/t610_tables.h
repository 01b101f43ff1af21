// The T610 capability file of the build, loaded into the settings library's tables as the
// library loads it at attach.
#pragma once

#include "settings/cap_loader.h"

#include <temp_root.h>

#include <string>

namespace qdtest {

inline void LoadT610Tables() {
    std::string caps = ReadHostFile(DriverDir() + "/QDDEVCAP.VPD");
    LoadDevCapImage(qd::CapImage{reinterpret_cast<const uint8_t*>(caps.data()),
                                 static_cast<uint32_t>(caps.size())},
                    &PaperTable);
}

} // namespace qdtest
