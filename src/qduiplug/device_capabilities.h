// The plug-in's answers to the driver's DeviceCapabilities questions: papers (the paper table
// and the printer's accepted user forms), bins (the tray table filtered by the paper-source
// class), copies, collation and stapling; other questions are left to the driver.
#pragma once

#include <windows.h>

// The answers that come from the capability file read it first (once per process). The
// answer goes into *result; E_NOTIMPL for a question the plug-in leaves to the driver
// (and for DC_COPIES with an output buffer, whose result is set all the same), E_OUTOFMEMORY
// with *result untouched when a paper question finds no memory for the printer's forms.
HRESULT AnswerDeviceCapability(HANDLE printer, WORD capability, PVOID output, DWORD old,
                               DWORD* result);
