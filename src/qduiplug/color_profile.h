// The colour profile the plug-in names for the device: "ZAW-PS.ICM", on disk.
#pragma once

#include <windows.h>
#include <winddi.h>

// QCP_DEVICEPROFILE only; the buffer must hold 24 bytes (the size is answered either way).
HRESULT AnswerColorProfile(ULONG queryMode, VOID* profile, ULONG* size, FLONG* flags);
