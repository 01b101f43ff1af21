/*
 * Builds the capability file path by appending its pieces into one MAX_PATH buffer. Each append
 * keeps the buffer terminated and stops with false once a further character and the terminator
 * would no longer fit.
 */
#include "cap_file_path.h"

#include "common/driver_folder.h"

namespace {

bool Append(WCHAR (&path)[MAX_PATH], size_t& length, const WCHAR* text) {
    for (; *text; ++text) {
        if (length + 1 >= MAX_PATH)
            return false;
        path[length++] = *text;
    }
    path[length] = 0;
    return true;
}

} // namespace

bool CapFilePath(const WCHAR* systemFolder, const WCHAR* version, WCHAR (&path)[MAX_PATH]) {
    size_t length = 0;
    path[0] = 0;
    return Append(path, length, systemFolder) && Append(path, length, u"\\spool\\drivers\\") &&
           Append(path, length, kDriverProcessorFolder) && Append(path, length, u"\\") &&
           Append(path, length, version) && Append(path, length, u"\\QDDEVCAP.VPD");
}
