// The printer data values of the plug-in and the driver settings they follow: the paper-source
// class of the driver's "PaperSources" option, the 4-byte values, and the two 2-byte values of
// the Settings page ("AutoFitMsg", "UseServerPaper").
#pragma once

#include "common/device_options.h"

#include <windows.h>

inline constexpr WCHAR kValuePaperSources[] = u"PaperSources";
inline constexpr WCHAR kValueCollate[] = u"LDCol";
inline constexpr WCHAR kValueFinisher[] = u"Finisher";
inline constexpr WCHAR kValueAutoFitMsg[] = u"AutoFitMsg";
inline constexpr WCHAR kValueUseServerPaper[] = u"UseServerPaper";

// The paper-source class of a "PaperSources" option keyword (compared exactly): RK140 and
// RK150 1, RK240 and RK250 2, RK440 and RK450 3, anything else 0.
DWORD PaperSourceClassOf(const char* keyword);

// REG_BINARY values; nothing is done for a null name or data (ERROR_INVALID_PARAMETER). The
// writer answers SetPrinterDataW's result, the reader TRUE when the call succeeded.
DWORD SetPrinterBinary(HANDLE printer, LPCWSTR name, const void* data, DWORD size);
BOOL GetPrinterBinary(HANDLE printer, LPCWSTR name, void* data, DWORD size);
// A REG_DWORD value; failures are not reported.
void SetPrinterDword(HANDLE printer, LPCWSTR name, DWORD value);
// A 4-byte value whatever its stored type; `fallback` when it cannot be read.
DWORD ReadPrinterDword(HANDLE printer, LPCWSTR name, DWORD fallback);

// The Settings page's two values to and from their DeviceOptions fields; a write answers
// SetPrinterDataW's result, a read that fails leaves the field as it was.
DWORD WriteAutoFitMsg(const DeviceOptions* options, HANDLE printer);
void ReadAutoFitMsg(DeviceOptions* options, HANDLE printer);
DWORD WriteUseServerPaper(const DeviceOptions* options, HANDLE printer);
void ReadUseServerPaper(DeviceOptions* options, HANDLE printer);
