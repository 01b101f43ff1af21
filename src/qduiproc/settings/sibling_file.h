// The files and libraries beside QDUIPROC.
#pragma once

#include <common/sibling_file.h>

inline constexpr WCHAR kConstraintFileName[] = u"QDCSDATA.VPD";
inline constexpr WCHAR kDeviceLibraryName[] = u"QDDEVPRC.DLL";
