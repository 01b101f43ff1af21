// The device-query library QDDEVPRC, loaded beside this library and bound by name: the
// printer picture and the SNMP queries. A missing library or export leaves its reference
// null, and its callers treat the function as unavailable.
#pragma once

#include <windows.h>

struct PrinterFigureParams;
struct MibOptionEntry;
struct MibSupplyEntry;
struct MibOverlayList;
struct MibProfileLists;

struct DeviceLibrary {
    HMODULE module;
    BOOL(WINAPI* DrawPrinterView)
    (HDC target, const RECT* rectangle, const PrinterFigureParams* block);
    BOOL(WINAPI* IsAccessOK)(LPCSTR agent);
    BOOL(WINAPI* IsModelOK)(LPCSTR agent);
    BOOL(WINAPI* OptionRequest)(LPCSTR agent, DWORD count, MibOptionEntry* entries);
    BOOL(WINAPI* MrkSupRequest)(LPCSTR agent, DWORD count, MibSupplyEntry* entries);
    MibOverlayList*(WINAPI* OverlayRequest)(LPCSTR agent, DWORD kind);
    MibOverlayList*(WINAPI* FreeOverlayInfo)(MibOverlayList* block);
    MibProfileLists*(WINAPI* ProfileRequest)(LPCSTR agent);
    MibProfileLists*(WINAPI* FreeProfileInfo)(MibProfileLists* block);
};

const DeviceLibrary& DeviceQueries();

// Loads QDDEVPRC beside the given module once and binds its exports.
void BindDeviceLibrary(HINSTANCE ownInstance);
// Frees QDDEVPRC and clears every reference.
void UnbindDeviceLibrary();
