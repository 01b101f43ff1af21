// The words of the Windows error codes and HRESULTs the platform answers the host.
#pragma once

#include <windows.h>

namespace qdhost {

// The words of a Windows error code (last errors, the results of the registry and printer
// data calls, Windows Sockets and SNMP manager errors); null for a code without words.
const char* ErrorWords(DWORD error);
// The words of an HRESULT that is no Windows error code; null for one without words.
const char* HresultWords(HRESULT result);

} // namespace qdhost
