// Where the renderer finds the capability file: the printer driver folder of its driver
// version below a system folder.
#pragma once

#include <windef.h>

// <systemFolder>\spool\drivers\<processor folder>\<version>\QDDEVCAP.VPD; false when it does
// not fit the buffer.
bool CapFilePath(const WCHAR* systemFolder, const WCHAR* version, WCHAR (&path)[MAX_PATH]);
