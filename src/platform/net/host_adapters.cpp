// The machine's own network adapters, from the operating system's interface list. Kept apart
// from the Windows Sockets sources: the C library's socket headers and the Windows ones
// share names.
#include <qd/net_control.h>

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <net/if_arp.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace qd {

std::vector<HardwareAddress> HostAdapterAddresses() {
    std::vector<std::pair<int, HardwareAddress>> found;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return {};
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET ||
            !(entry->ifa_flags & IFF_UP) || (entry->ifa_flags & IFF_LOOPBACK))
            continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        HardwareAddress address{};
        if (link->sll_hatype != ARPHRD_ETHER || link->sll_halen != address.size())
            continue;
        std::memcpy(address.data(), link->sll_addr, address.size());
        if (address != HardwareAddress{})
            found.emplace_back(link->sll_ifindex, address);
    }
    freeifaddrs(list);
    std::sort(found.begin(), found.end());
    std::vector<HardwareAddress> addresses;
    for (auto& [index, address] : found)
        addresses.push_back(address);
    return addresses;
}

} // namespace qd
