// Addresses and names: dotted-address text, host lookup, byte order.
#include "posix_calls.h"
#include "winsock_state.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace qd::net;

namespace {

// The host entry gethostbyname answers: one per thread, valid until the thread's next call.
struct HostEntryStore {
    hostent entry{};
    HostAddresses host;
    // Pointers into host.addresses followed by a null, as h_addr_list needs. They are rebuilt
    // after each lookup because ResolveIpv4 refills that vector.
    std::vector<char*> addressPointers;
    // An empty alias list that holds only the terminating null.
    char* noAliases[1] = {nullptr};
};

int WsaErrorOf(ResolveResult result) {
    switch (result) {
    case ResolveResult::NotFound:
        return WSAHOST_NOT_FOUND;
    case ResolveResult::TryAgain:
        return WSATRY_AGAIN;
    case ResolveResult::NoData:
        return WSANO_DATA;
    default:
        // Failed, and any other result, becomes WSANO_RECOVERY.
        return WSANO_RECOVERY;
    }
}

uint16_t Swap16(uint16_t value) {
    // Swaps the two bytes, so 0x1234 becomes 0x3412; the same swap serves both directions.
    return static_cast<uint16_t>(value << 8 | value >> 8);
}

} // namespace

extern "C" {

u_long WINAPI inet_addr(const char* text) {
    uint32_t address;
    return ParseIpv4(text, &address) ? address : INADDR_NONE;
}

char* WINAPI inet_ntoa(in_addr address) {
    thread_local char text[16];
    // The bytes are read in memory order, which for an address in network byte order is dotted
    // order.
    const auto& b = address.S_un.S_un_b;
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", b.s_b1, b.s_b2, b.s_b3, b.s_b4);
    return text;
}

hostent* WINAPI gethostbyname(const char* name) {
    if (!RequireStarted())
        return nullptr;
    thread_local HostEntryStore store;
    ResolveResult result = ResolveIpv4(name, &store.host);
    if (result != ResolveResult::Found) {
        Fail(WsaErrorOf(result));
        return nullptr;
    }
    store.addressPointers.clear();
    for (auto& address : store.host.addresses)
        store.addressPointers.push_back(reinterpret_cast<char*>(&address));
    store.addressPointers.push_back(nullptr);
    // h_name points into canonicalName and stays valid until this thread's next call.
    store.entry.h_name = store.host.canonicalName.data();
    store.entry.h_aliases = store.noAliases;
    store.entry.h_addrtype = AF_INET;
    store.entry.h_length = 4;
    store.entry.h_addr_list = store.addressPointers.data();
    return &store.entry;
}

u_short WINAPI htons(u_short value) {
    return Swap16(value);
}
u_short WINAPI ntohs(u_short value) {
    return Swap16(value);
}
u_long WINAPI htonl(u_long value) {
    return __builtin_bswap32(value);
}
u_long WINAPI ntohl(u_long value) {
    return __builtin_bswap32(value);
}

} // extern "C"
