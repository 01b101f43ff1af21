// Replacing a file of the driver's folders (a driver file, the print processor library) with
// a host file, so that a reader finds the old file or the new one, never a part.
#pragma once

#include <string>

namespace qdhost {

// Copies the host file over the file at the Windows path: written beside it and renamed over
// it (CopyFileW), after removing the temporary files that copies killed on the way left
// beside it. The caller holds the lock that every install of the driver holds (qdhost
// install's install.lock), so that no copy of the file is under way. False with a message
// naming the host file when it cannot.
bool ReplaceInstalledFile(const std::string& hostFile, const std::u16string& target,
                          std::string& error);

} // namespace qdhost
