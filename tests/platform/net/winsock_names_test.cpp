// Dotted addresses, host lookup and byte order of Windows Sockets.
#include <winsock.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A text for inet_addr and the value it must give.
struct AddressCase {
    const char* text;
    u_long address; // network order, as inet_addr answers
};

TEST(WinsockNamesTest, InetAddrReadsTheClassicForms) {
    const AddressCase cases[] = {
        {"127.0.0.1", 0x0100007Fu},
        {"10.1.2.3", 0x0302010Au},
        {"1.2.3", 0x03000201u},      // the last part fills 16 bits
        {"1.65535", 0xFFFF0001u},    // the last part fills 24 bits
        {"0x7f.1", 0x0100007Fu},     // hexadecimal parts
        {"0177.0.0.1", 0x0100007Fu}, // octal parts
        {"", INADDR_NONE},
        {"256.1.1.1", INADDR_NONE},
        {"1.2.3.4x", INADDR_NONE},
        {"printer", INADDR_NONE},
        {"255.255.255.255", INADDR_NONE}, // the broadcast address reads as the error value
    };
    for (auto& c : cases)
        EXPECT_EQ(inet_addr(c.text), c.address) << c.text;
    // A null text is refused like a malformed one.
    EXPECT_EQ(inet_addr(nullptr), INADDR_NONE);
}

TEST(WinsockNamesTest, InetNtoaWritesDottedText) {
    in_addr address;
    address.s_addr = inet_addr("192.168.10.254");
    EXPECT_STREQ(inet_ntoa(address), "192.168.10.254");
}

TEST(WinsockNamesTest, ByteOrder) {
    // On a little-endian host each conversion swaps the bytes, and converting back restores the
    // value.
    EXPECT_EQ(htons(0x1234), 0x3412);
    EXPECT_EQ(ntohs(0x3412), 0x1234);
    EXPECT_EQ(htonl(0x12345678u), 0x78563412u);
    EXPECT_EQ(ntohl(0x78563412u), 0x12345678u);
}

class HostLookupTest : public ::testing::Test {
protected:
    // gethostbyname fails with WSANOTINITIALISED unless WSAStartup has run, so every lookup test
    // starts and cleans up.
    void SetUp() override { ASSERT_EQ(WSAStartup(MAKEWORD(1, 1), &data), 0); }
    void TearDown() override { WSACleanup(); }
    WSADATA data;
};

TEST_F(HostLookupTest, FindsLocalhostAndDottedNames) {
    hostent* host = gethostbyname("localhost");
    ASSERT_NE(host, nullptr) << WSAGetLastError();
    EXPECT_EQ(host->h_addrtype, AF_INET);
    EXPECT_EQ(host->h_length, 4);
    ASSERT_NE(host->h_addr_list[0], nullptr);
    u_long first;
    std::memcpy(&first, host->h_addr_list[0], 4);
    EXPECT_EQ(first, inet_addr("127.0.0.1"));

    // A dotted name is answered without a lookup, as its own address and the only entry in the
    // null-terminated h_addr_list.
    host = gethostbyname("127.0.0.2");
    ASSERT_NE(host, nullptr);
    std::memcpy(&first, host->h_addr, 4);
    EXPECT_EQ(first, inet_addr("127.0.0.2"));
    EXPECT_EQ(host->h_addr_list[1], nullptr);
}

TEST_F(HostLookupTest, AnUnknownNameIsReported) {
    EXPECT_EQ(gethostbyname("no-such-host.invalid"), nullptr);
    int error = WSAGetLastError();
    // Resolvers differ in how they report a missing name, and an unreachable DNS server gives
    // WSATRY_AGAIN, so all three codes are accepted.
    EXPECT_TRUE(error == WSAHOST_NOT_FOUND || error == WSANO_DATA || error == WSATRY_AGAIN)
        << error;
}

} // namespace
