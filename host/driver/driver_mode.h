// The two PostScript drivers the host can play: the user-mode driver (driver version 3) and
// the kernel-mode driver (version 2), each with its folder of driver files.
#pragma once

#include <string>

namespace qdhost {

enum class DriverMode { User, Kernel };

// C:\WINDOWS\System32\spool\drivers\<processor>\3 or ...\2.
std::u16string DriverFolder(DriverMode mode);

// Copies a host file into the driver folder of the mode under its own name, replacing the
// file there at once (ReplaceInstalledFile, under the lock of installs); false with a message
// when it cannot.
bool InstallDriverFile(const std::string& hostFile, DriverMode mode, std::string& error);

} // namespace qdhost
