// How a platform library that stands in for a Windows system library answers GetProcAddress
// for a Windows name its link name differs from (the sockets calls carry a prefix, so that
// they never stand in for the C library's calls of the same name). Shared by the loader and
// the platform libraries; the deliverables never see it.
#pragma once

#include <winbase.h>

struct QdExportAlias {
    const char* windowsName;
    FARPROC entry;
};

template <typename Call> FARPROC QdAliasEntry(Call* call) {
    return reinterpret_cast<FARPROC>(call);
}

// One row of an alias table: the call's Windows name and its entry.
#define QD_EXPORT_ALIAS(name)                                                                      \
    { #name, QdAliasEntry(&name) }

// The library's table, ended by a row with a null name. GetProcAddress on a system module
// looks a name up here before it looks for a symbol of that name.
extern "C" const QdExportAlias QdExportAliases[];
