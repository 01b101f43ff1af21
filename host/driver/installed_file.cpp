/*
 * Removes the temporaries that interrupted copies left beside the target, then copies the host
 * file over the target with CopyFileW (FALSE allows overwriting). On failure it turns the last
 * error into a message that names the host file.
 */
#include "installed_file.h"

#include "error_text.h"

#include <qd/persistence.h>
#include <qd/platform.h>
#include <windows.h>

namespace qdhost {

bool ReplaceInstalledFile(const std::string& hostFile, const std::u16string& target,
                          std::string& error) {
    qd::RemoveLeftTemporaries(qd::HostPathFromWindows(target));
    std::u16string source = qd::WindowsPathFromHost(hostFile);
    if (CopyFileW(source.c_str(), target.c_str(), FALSE))
        return true;
    error = "cannot install " + hostFile + ": " + ErrorText(GetLastError());
    return false;
}

} // namespace qdhost
