// The capability file QDDEVCAP.VPD, read whole from the folder of a module into one block.
#pragma once

#include <common/cap_reader.h>
#include <windows.h>

struct DevCapFile {
    BYTE* bytes;
    DWORD size;
};

// FALSE, with the last error set, when the path cannot be formed or the file cannot be
// opened or read completely; nothing is kept then.
BOOL LoadDevCapFile(HMODULE module, DevCapFile* file);
void FreeDevCapFile(DevCapFile* file);
qd::CapImage DevCapImage(const DevCapFile& file);
