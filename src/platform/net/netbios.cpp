// NetBIOS as far as a program asks a machine about its own network adapters: the adapter
// list (NCBENUM), the reset that opens an adapter to the process (NCBRESET) and the local
// adapter status with its hardware address and registered name (NCBASTAT). Commands finish
// before the call returns; a request for background completion is refused.
#include <nb30.h>
#include <qd/net_control.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>
#include <set>

namespace {

struct NetbiosState {
    std::optional<std::vector<qd::HardwareAddress>> fixedAdapters;
    // The machine's own adapters, listed once: a program asks NetBIOS several times about
    // each job, and the operating system's list is not read anew at every command.
    std::optional<std::vector<qd::HardwareAddress>> hostAdapters;
    UCHAR resetFailure = NRC_GOODRET;
    std::set<UCHAR> resetAdapters;
};

std::mutex lock;

NetbiosState& State() {
    static NetbiosState state;
    return state;
}

// The adapters that get a number: the first MAX_LANA + 1.
std::vector<qd::HardwareAddress> Numbered(std::vector<qd::HardwareAddress> adapters) {
    if (adapters.size() > MAX_LANA + 1)
        adapters.resize(MAX_LANA + 1);
    return adapters;
}

const std::vector<qd::HardwareAddress>& Adapters(NetbiosState& state) {
    if (state.fixedAdapters)
        return *state.fixedAdapters;
    if (!state.hostAdapters)
        state.hostAdapters = Numbered(qd::HostAdapterAddresses());
    return *state.hostAdapters;
}

UCHAR Enumerate(NCB& ncb, size_t count) {
    if (!ncb.ncb_buffer || ncb.ncb_length < count + 1)
        return NRC_BUFLEN;
    ncb.ncb_buffer[0] = static_cast<UCHAR>(count);
    for (size_t i = 0; i < count; ++i)
        ncb.ncb_buffer[1 + i] = static_cast<UCHAR>(i);
    return NRC_GOODRET;
}

UCHAR Reset(NCB& ncb, NetbiosState& state, size_t count) {
    if (ncb.ncb_lana_num >= count)
        return NRC_BRIDGE;
    if (state.resetFailure != NRC_GOODRET)
        return state.resetFailure;
    state.resetAdapters.insert(ncb.ncb_lana_num);
    return NRC_GOODRET;
}

// The one name the machine registers on each adapter: its computer name, blank-padded to 15
// characters, with the workstation service's suffix 0x00.
NAME_BUFFER MachineName() {
    NAME_BUFFER entry{};
    std::memset(entry.name, ' ', NCBNAMSZ - 1);
    char name[MAX_PATH] = {};
    DWORD size = sizeof name;
    if (GetComputerNameA(name, &size))
        std::memcpy(entry.name, name, std::min<size_t>(size, NCBNAMSZ - 1));
    entry.name[NCBNAMSZ - 1] = 0x00;
    entry.name_num = 1;
    entry.name_flags = REGISTERED | UNIQUE_NAME;
    return entry;
}

UCHAR Status(NCB& ncb, const NetbiosState& state,
             const std::vector<qd::HardwareAddress>& adapters) {
    if (ncb.ncb_lana_num >= adapters.size())
        return NRC_BRIDGE;
    if (!state.resetAdapters.count(ncb.ncb_lana_num))
        return NRC_ENVNOTDEF;
    if (ncb.ncb_callname[0] != '*')
        return NRC_CMDTMO; // no other station answers on this machine's network
    if (!ncb.ncb_buffer || ncb.ncb_length < sizeof(ADAPTER_STATUS))
        return NRC_BUFLEN;
    ADAPTER_STATUS status{};
    std::memcpy(status.adapter_address, adapters[ncb.ncb_lana_num].data(), 6);
    status.rev_major = 3;
    status.adapter_type = ETHERNET_ADAPTER;
    bool nameFits = ncb.ncb_length >= sizeof(ADAPTER_STATUS) + sizeof(NAME_BUFFER);
    status.name_count = nameFits ? 1 : 0;
    std::memcpy(ncb.ncb_buffer, &status, sizeof status);
    ncb.ncb_length = sizeof status;
    if (!nameFits)
        return NRC_INCOMP;
    NAME_BUFFER name = MachineName();
    std::memcpy(ncb.ncb_buffer + sizeof status, &name, sizeof name);
    ncb.ncb_length += sizeof name;
    return NRC_GOODRET;
}

UCHAR Run(NCB& ncb) {
    std::lock_guard guard(lock);
    NetbiosState& state = State();
    const std::vector<qd::HardwareAddress>& adapters = Adapters(state);
    switch (ncb.ncb_command) {
    case NCBENUM:
        return Enumerate(ncb, adapters.size());
    case NCBRESET:
        return Reset(ncb, state, adapters.size());
    case NCBASTAT:
        return Status(ncb, state, adapters);
    default:
        return NRC_ILLCMD;
    }
}

} // namespace

namespace qd {

void SetNetbiosAdapters(const std::vector<HardwareAddress>& adapters) {
    std::lock_guard guard(lock);
    State().fixedAdapters = Numbered(adapters);
    State().resetAdapters.clear();
}

void FailNetbiosReset(UCHAR returnCode) {
    std::lock_guard guard(lock);
    State().resetFailure = returnCode;
}

void ResetNetbios() {
    std::lock_guard guard(lock);
    State() = NetbiosState{};
}

} // namespace qd

extern "C" UCHAR APIENTRY Netbios(PNCB ncb) {
    if (!ncb)
        return NRC_INVADDRESS;
    UCHAR result = (ncb->ncb_command & ASYNCH) ? NRC_ILLCMD : Run(*ncb);
    ncb->ncb_retcode = result;
    ncb->ncb_cmd_cplt = result;
    return result;
}
