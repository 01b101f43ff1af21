// The printer's installable options as the host keeps them: chosen on the command line from
// the printer description's features and options, and recorded in the printer's data.
#pragma once

#include "host_printer.h"

#include <driver_services.h>

#include <string>

namespace qdhost {

// Every feature of the description at its default; PrnModel is the model.
InstallableOptions DefaultInstallableOptions(const std::string& model);

// Takes "KEYWORD=OPTION" into the options; throws a usage error naming the nearest feature
// or option keywords for one the description does not have.
void TakeInstallableOption(const std::string& text, InstallableOptions& options);

// The options the printer's data records, completed with the defaults of what it lacks.
InstallableOptions ReadInstallableOptions(const HostPrinter& printer);
void WriteInstallableOptions(const HostPrinter& printer, const InstallableOptions& options);

// "KEYWORD: OPTION OPTION ..." for each feature, the default first.
std::string InstallableOptionsHelp();

} // namespace qdhost
