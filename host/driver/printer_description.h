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

// An option of the description's Duplex feature: its keyword, which the driver's Duplex item
// shows, and the PostScript that selects it on the device.
struct DuplexOption {
    const char16_t* keyword;
    const char* invocation;
};

// The Duplex options in the order of the DEVMODE's dmDuplex: one-sided, long edge ("NoTumble"),
// short edge ("Tumble").
std::span<const DuplexOption> DuplexOptions();
// The position of a dmDuplex value's option; a value outside them takes the nearest.
LONG DuplexOptionIndex(short dmDuplex);

// The description's custom page size, which the driver selects for the user-defined paper
// (dmPaperSize DMPAPER_USER; the other papers are the rendering plug-in's to select): the
// PostScript that follows its five numbers, width and length in points (portrait), the two
// offsets and the orientation, and sets the page.
const char* CustomPageSizeInvocation();

// The printer's options: every feature of the description, at the option given for it or at
// its default.
InstallableOptions CompleteInstallableOptions(const InstallableOptions& given);

} // namespace qdhost
