// QDDEVPRC's device-query exports.
#pragma once

#include "mib_records.h"

extern "C" {
// TRUE when the agent answers a GET of the first model-check record's OID, using the access
// timeout and retries.
QD_EXPORT BOOL WINAPI MIB_IsAccessOK(LPCSTR agent);
// TRUE when the agent's model OID matches an enabled model-check record, or when the first record
// disables the check.
QD_EXPORT BOOL WINAPI MIB_IsModelOK(LPCSTR agent);
QD_EXPORT BOOL WINAPI MIB_OptionRequest(LPCSTR agent, DWORD count, MibOptionEntry* entries);
QD_EXPORT BOOL WINAPI MIB_MrkSupRequest(LPCSTR agent, DWORD count, MibSupplyEntry* entries);
QD_EXPORT MibOverlayList* WINAPI MIB_OverlayRequest(LPCSTR agent, DWORD kind);
QD_EXPORT MibOverlayList* WINAPI MIB_FreeOverlayInfo(MibOverlayList* block);
QD_EXPORT MibProfileLists* WINAPI MIB_ProfileRequest(LPCSTR agent);
QD_EXPORT MibProfileLists* WINAPI MIB_FreeProfileInfo(MibProfileLists* block);
QD_EXPORT const MibModelCheckRecord* WINAPI MIB_ModelCheckInfo(void);
QD_EXPORT const MibOptionTable* WINAPI MIB_OptionReqInfo(void);
QD_EXPORT const MibSupplyTable* WINAPI MIB_MrkSupReqInfo(void);
QD_EXPORT const MibOverlayTable* WINAPI MIB_OvlReqInfo(void);
QD_EXPORT const MibProfileTable* WINAPI MIB_CMProfReqInfo(void);
}
