// The printer's installable options as the PostScript driver knows them: the driver's
// feature keywords the plug-ins ask for, the option keywords each takes, and where a printer
// keeps its choice (its printer data).
#pragma once

#include "host_printer.h"

#include <driver_services.h>

#include <string>
#include <vector>

namespace qdhost {

struct InstallableFeature {
    std::string keyword;              // "Finisher"
    std::vector<std::string> options; // the option keywords, the default first
};

// PrnModel, PaperSources, Finisher, PunchUnit, PunchHole, MailBinKit, SaddleKit,
// OptionalDuplexer and HardDisk.
const std::vector<InstallableFeature>& InstallableFeatures();

// Every feature with its default; PrnModel is the model ("T610" or "T610P").
InstallableOptions DefaultInstallableOptions(const std::string& model);

// Takes "KEYWORD=OPTION" into the options; throws a usage error naming the nearest feature
// or option keywords for one that does not exist.
void TakeInstallableOption(const std::string& text, InstallableOptions& options);

// The options the printer's data records; the defaults of its model for what it lacks.
InstallableOptions ReadInstallableOptions(const HostPrinter& printer);
void WriteInstallableOptions(const HostPrinter& printer, const InstallableOptions& options);

} // namespace qdhost
