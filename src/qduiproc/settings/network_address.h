// The network address of the device behind a printer, taken from the printer's port: first
// from the port monitor through the spooler's XcvDataW, then from the configuration that the
// common port monitors keep in the registry.
//
// The buffer contract of all four: when an address was found and the buffer holds it as
// 8-bit text with its terminating zero, it is written, *length (when given) receives the
// bytes written with the zero, and the answer is TRUE. When the buffer is none or too small,
// nothing is written to it, *length receives the size needed, the last error is
// ERROR_INSUFFICIENT_BUFFER and the answer is FALSE. When no address was found the answer is
// FALSE. Only a host name or an IPv4 or IPv6 literal counts as an address.
#pragma once

#include <windows.h>

BOOL GetPrinterIpAddress(LPCWSTR printerName, LPSTR buffer, DWORD size, LPDWORD length);
BOOL QueryPortIpAddress(LPCWSTR printerName, LPCWSTR portName, LPSTR buffer, DWORD size,
                        LPDWORD length);
// `objectName` is ",XcvPort <port>".
BOOL QueryXcvIpAddress(LPCWSTR objectName, LPSTR buffer, DWORD size, LPDWORD length);
// The monitors in their order; `printerName` is not used.
BOOL QueryMonitorRegistryIp(LPCWSTR printerName, LPCWSTR portName, LPSTR buffer, DWORD size,
                            LPDWORD length);
