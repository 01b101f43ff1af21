// Control of the headless network layer (no Windows interface): the adapters NetBIOS
// answers and its faults. Used by the host and the tests, never by the deliverables. The
// settings are process-wide and outlive qd::ResetProcessState(), as a machine's network
// cards outlive a restart of a program; ResetNetbios() puts back the defaults.
#pragma once

#include <windef.h>

#include <array>
#include <vector>

namespace qd {

using HardwareAddress = std::array<BYTE, 6>;

// The machine's own network adapters, as the operating system lists them: Ethernet-type
// interfaces that are up, with a non-zero hardware address, in the order of their index.
std::vector<HardwareAddress> HostAdapterAddresses();

// The adapters NetBIOS answers, adapter number 0 first: NCBENUM lists one adapter number a
// fixed address, NCBASTAT answers it. An empty list is a machine without adapters. By
// default NetBIOS answers HostAdapterAddresses() as they were at its first command after
// the start of the process or the last ResetNetbios().
void SetNetbiosAdapters(const std::vector<HardwareAddress>& adapters);

// Makes NCBRESET fail on every adapter with this return code (NRC_GOODRET: succeed again).
void FailNetbiosReset(UCHAR returnCode);

// The machine's own adapters again, resets that succeed, and no adapter reset yet.
void ResetNetbios();

} // namespace qd
