// The driver of the T610 printers on the machine: the deliverables and data files of the
// build installed through the spooler as one printer driver, whose rendering module, data
// file and interface module are the rendering plug-in, the capability file and the
// interface plug-in; the kernel-mode renderer beside the kernel-mode driver's files.
#pragma once

#include <string>

namespace qdhost {

inline constexpr char16_t kDriverName[] = u"T610 PostScript";

// Installs, or installs again, the driver from the build's folder; throws when a file is
// missing or cannot be copied.
void InstallDriver(const std::string& buildFolder);

} // namespace qdhost
