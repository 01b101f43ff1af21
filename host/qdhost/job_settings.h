// The settings of one print command, taken into the document DEVMODE the way a user's
// choices reach it: a user-defined paper's size into the record, the public choices (paper,
// orientation, copies, duplex) through the settings library's merge, then the private
// record's fields (N-up, watermark, job retention, user authentication, department, each
// --set), the identities the job header needs checked, then the public part written from the
// record.
#pragma once

#include "capability_file.h"
#include "command_line.h"
#include "host_printer.h"
#include "settings_library.h"

#include <devmode_buffer.h>
#include <driver_services.h>

#include <vector>

namespace qdhost {

struct JobSettingsContext {
    const HostPrinter& printer;
    const CapabilityFile& capabilities;
    const InstallableOptions& installed;
    const SettingsLibrary& library;
};

void ApplyJobSettings(const ParsedCommand& command, const JobSettingsContext& context,
                      DevModeBuffer& devmode);

// The document's DEVMODE as an application gets it from the driver's interface: the
// interface plug-in (the driver's interface module) loaded, its defaults, the command's
// settings, and the driver's merge of the DEVMODE the application hands back.
DevModeBuffer DocumentDevMode(const ParsedCommand& command, const JobSettingsContext& context,
                              const DriverFiles& files);

// The print command's options that ApplyJobSettings takes.
std::vector<OptionSyntax> JobSettingOptions();

} // namespace qdhost
