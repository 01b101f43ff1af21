// What both plug-ins answer to the driver's GetInfo for their signature and version.
#pragma once

#include "com_module.h"
#include "doc_settings.h"

#include <printoem.h>

#include <cstring>

inline constexpr DWORD kPluginVersion = 1;

// OEMGI_GETSIGNATURE writes the record's signature "SPLX", OEMGI_GETVERSION the version 1;
// *needed is 4, and a buffer of fewer bytes fails with ERROR_INSUFFICIENT_BUFFER.
inline HRESULT AnswerPluginInfo(DWORD mode, PVOID buffer, DWORD size, PDWORD needed) {
    *needed = sizeof(DWORD);
    if (size < sizeof(DWORD) || !buffer) {
        ReportError(ERROR_INSUFFICIENT_BUFFER);
        return E_FAIL;
    }
    if (mode == OEMGI_GETSIGNATURE)
        std::memcpy(buffer, kDocSettingsSignature, sizeof(DWORD));
    else
        std::memcpy(buffer, &kPluginVersion, sizeof(DWORD));
    return S_OK;
}
