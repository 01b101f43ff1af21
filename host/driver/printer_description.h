// The installable options of the T610 family as the host's printer description gives them:
// each feature's keyword, the name its item has on the driver's printer tree, its option
// keywords in the order of that item's options, and the option a printer has by default.
#pragma once

#include "driver_services.h"

#include <span>
#include <string>
#include <vector>

namespace qdhost {

struct InstallableFeature {
    const char* keyword;
    const char16_t* itemName;
    std::vector<const char*> options;
    const char* defaultOption;
};

std::span<const InstallableFeature> InstallableFeatures();

// The printer's options: every feature of the description, at the option given for it or at
// its default.
InstallableOptions CompleteInstallableOptions(const InstallableOptions& given);

} // namespace qdhost
