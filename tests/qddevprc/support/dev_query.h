// QDDEVPRC.DLL loaded through the platform loader, as its callers load it, with the SNMP
// manager library stand-ins in the system folder of the state root or not.
#pragma once

#include <windows.h>

#include "mib_records.h"

namespace qdtest {

// Copies the stand-ins of SNMPAPI.DLL and MGMTAPI.DLL (each when asked) into
// C:\WINDOWS\System32 of the current state root.
void InstallManagerLibraries(bool snmpApi, bool mgmtApi);
// Sets the machine setting of the SNMP community in the current state root.
void SetCommunitySetting(const char* community);

struct DevQuery {
    HMODULE module = nullptr;
    BOOL(WINAPI* IsAccessOK)(LPCSTR);
    BOOL(WINAPI* IsModelOK)(LPCSTR);
    BOOL(WINAPI* OptionRequest)(LPCSTR, DWORD, MibOptionEntry*);
    BOOL(WINAPI* MrkSupRequest)(LPCSTR, DWORD, MibSupplyEntry*);
    MibOverlayList*(WINAPI* OverlayRequest)(LPCSTR, DWORD);
    MibOverlayList*(WINAPI* FreeOverlayInfo)(MibOverlayList*);
    MibProfileLists*(WINAPI* ProfileRequest)(LPCSTR);
    MibProfileLists*(WINAPI* FreeProfileInfo)(MibProfileLists*);
    const MibModelCheckRecord*(WINAPI* ModelCheckInfo)();
    const MibOptionTable*(WINAPI* OptionReqInfo)();
    const MibSupplyTable*(WINAPI* MrkSupReqInfo)();
    const MibOverlayTable*(WINAPI* OvlReqInfo)();
    const MibProfileTable*(WINAPI* CMProfReqInfo)();
};

// Loads QDDEVPRC.DLL from the driver folder (its entry routine binds the SNMP layer) and
// finds every export; FreeLibrary(module) unloads it again.
DevQuery LoadDevQuery();

} // namespace qdtest
