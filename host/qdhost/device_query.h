// QDDEVPRC loaded from the built driver files as the settings library loads it: its entry
// routine binds the SNMP layer (the SNMP manager libraries of the machine's system folder
// when they are there, else its own client), and its device queries found by name.
#pragma once

#include <windows.h>

#include "mib_records.h"

#include <string>

namespace qdhost {

class DeviceQuery {
public:
    // Loads the library from the folder; throws when it or one of its exports is missing.
    explicit DeviceQuery(const std::string& driverFolder);
    ~DeviceQuery();
    DeviceQuery(const DeviceQuery&) = delete;
    DeviceQuery& operator=(const DeviceQuery&) = delete;

    BOOL(WINAPI* IsAccessOK)(LPCSTR) = nullptr;
    BOOL(WINAPI* IsModelOK)(LPCSTR) = nullptr;
    BOOL(WINAPI* OptionRequest)(LPCSTR, DWORD, MibOptionEntry*) = nullptr;
    BOOL(WINAPI* MrkSupRequest)(LPCSTR, DWORD, MibSupplyEntry*) = nullptr;
    MibOverlayList*(WINAPI* OverlayRequest)(LPCSTR, DWORD) = nullptr;
    MibOverlayList*(WINAPI* FreeOverlayInfo)(MibOverlayList*) = nullptr;
    MibProfileLists*(WINAPI* ProfileRequest)(LPCSTR) = nullptr;
    MibProfileLists*(WINAPI* FreeProfileInfo)(MibProfileLists*) = nullptr;
    const MibOptionTable*(WINAPI* OptionReqInfo)() = nullptr;
    const MibSupplyTable*(WINAPI* MrkSupReqInfo)() = nullptr;

private:
    template <typename Function> void Find(const char* name, Function& function);

    HMODULE module_ = nullptr;
};

} // namespace qdhost
