// Files and libraries that lie beside a module: their path is the module's own file name with
// its file-name part (everything after the last separator) replaced, and they are opened and
// loaded by that full path only.
#pragma once

#include "cap_reader.h"

#include <windows.h>

inline constexpr WCHAR kDevCapFileName[] = u"QDDEVCAP.VPD";
inline constexpr WCHAR kImageLibraryName[] = u"QDIMAGES.DLL";

// The path of `fileName` in the folder of `module`. FALSE, with the last error set, when the
// module's name cannot be read or the path does not fit.
BOOL SiblingPath(HMODULE module, LPCWSTR fileName, WCHAR (&path)[MAX_PATH]);

// Loads the library of that name beside the module, by its full path; null when the path
// cannot be formed or the library cannot be loaded.
HMODULE LoadSiblingLibrary(HMODULE module, LPCWSTR fileName);

// A whole file in one block.
struct FileBlock {
    BYTE* bytes;
    DWORD size;
};

// Reads the file of that name beside the module whole. FALSE, with the last error set, when
// the path cannot be formed or the file cannot be opened or read completely; nothing is
// kept then.
BOOL ReadSiblingFile(HMODULE module, LPCWSTR fileName, FileBlock* file);
void FreeFileBlock(FileBlock* file);
qd::CapImage CapImageOf(const FileBlock& file);
