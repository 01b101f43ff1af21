// The loopback addresses of the device tests: usable whatever the process id, and apart for
// every process and slot, so that parallel test runs never share an agent's address.
#include "support/snmp_agent.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <stdexcept>

namespace {

using qdtest::kLoopbackSlots;
using qdtest::LoopbackAddressOf;

constexpr unsigned kLargestPid = (1u << 22) - 1;

// The address as 32 bits; false when it is no dotted address of four octets.
bool ParseAddress(const std::string& text, uint32_t* address) {
    unsigned octets[4];
    char end = 0;
    if (std::sscanf(text.c_str(), "%3u.%3u.%3u.%3u%c", &octets[0], &octets[1], &octets[2],
                    &octets[3], &end) != 4)
        return false;
    *address = 0;
    for (unsigned octet : octets) {
        if (octet > 255)
            return false;
        *address = *address << 8 | octet;
    }
    return true;
}

TEST(LoopbackAddressTest, IsAUnicastLoopbackAddressWhateverTheProcessId) {
    // Around the octet boundaries, the ids that once ran past 255, and ids no system hands out.
    for (unsigned pid : {1u, 2u, 255u, 256u, 65535u, 65536u, 63u << 16, kLargestPid - 1,
                         kLargestPid, kLargestPid + 1, 0xFFFFFFFFu}) {
        for (int slot = 0; slot < kLoopbackSlots; ++slot) {
            std::string text = LoopbackAddressOf(pid, slot);
            SCOPED_TRACE(text + " for " + std::to_string(pid) + " in slot " + std::to_string(slot));
            uint32_t address = 0;
            ASSERT_TRUE(ParseAddress(text, &address));
            EXPECT_EQ(address >> 24, 127u);
            EXPECT_NE(address & 0xFFFFFF, 0u) << "the loopback net's own address";
            EXPECT_NE(address & 0xFFFFFF, 0xFFFFFFu) << "the loopback net's broadcast address";
        }
    }
}

TEST(LoopbackAddressTest, KeepsProcessesAndSlotsApart) {
    std::set<std::string> seen;
    int made = 0;
    for (unsigned pid : {1u, 2u, 65536u, 63u << 16, kLargestPid - 1, kLargestPid}) {
        for (int slot = 0; slot < kLoopbackSlots; ++slot) {
            seen.insert(LoopbackAddressOf(pid, slot));
            ++made;
        }
    }
    EXPECT_EQ(seen.size(), size_t(made));
}

TEST(LoopbackAddressTest, RefusesASlotItHasNoRoomFor) {
    EXPECT_THROW(LoopbackAddressOf(1, kLoopbackSlots), std::out_of_range);
    EXPECT_THROW(LoopbackAddressOf(1, -1), std::out_of_range);
}

} // namespace
