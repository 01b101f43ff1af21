// Windows Sockets over POSIX sockets: start-up, datagrams between two sockets, select with
// the Windows fd_set, pending-byte counts and the errors reported for misuse.
#include <winsock.h>
#include <winbase.h>

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

namespace {

// Every socket made through Udp is recorded in sockets and closed in TearDown before WSACleanup.
class WinsockTest : public ::testing::Test {
protected:
    void SetUp() override {
        WSADATA data;
        ASSERT_EQ(WSAStartup(MAKEWORD(1, 1), &data), 0);
    }
    void TearDown() override {
        for (SOCKET s : sockets)
            closesocket(s);
        WSACleanup();
    }

    SOCKET Udp() {
        SOCKET s = socket(AF_INET, SOCK_DGRAM, 0);
        EXPECT_NE(s, INVALID_SOCKET) << WSAGetLastError();
        sockets.push_back(s);
        return s;
    }

    static sockaddr_in Loopback(u_short port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        // The port is given in host order and stored in network order.
        address.sin_port = htons(port);
        address.sin_addr.s_addr = inet_addr("127.0.0.1");
        return address;
    }

    // A UDP socket bound to an ephemeral loopback port, and that port.
    SOCKET BoundUdp(sockaddr_in* where) {
        SOCKET s = Udp();
        // Port 0 lets the system choose a free port, and getsockname reads back the chosen one.
        sockaddr_in address = Loopback(0);
        EXPECT_EQ(bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        int length = sizeof *where;
        EXPECT_EQ(getsockname(s, reinterpret_cast<sockaddr*>(where), &length), 0);
        return s;
    }

    std::vector<SOCKET> sockets;
};

struct VersionCase {
    WORD requested;
    int result;
    WORD granted;
};

// A version up to 2.2 is granted as asked, a higher one is lowered to 2.2, and 0.9 is refused.
// wHighVersion is 2.2 in every successful case, and each successful start-up is paired with a
// cleanup.
TEST(WinsockStartupTest, GrantsTheVersionAskedUpToTwoTwo) {
    const VersionCase cases[] = {
        {MAKEWORD(1, 1), 0, MAKEWORD(1, 1)},     {MAKEWORD(2, 0), 0, MAKEWORD(2, 0)},
        {MAKEWORD(2, 2), 0, MAKEWORD(2, 2)},     {MAKEWORD(3, 0), 0, MAKEWORD(2, 2)},
        {MAKEWORD(0, 9), WSAVERNOTSUPPORTED, 0},
    };
    for (auto& c : cases) {
        WSADATA data{};
        EXPECT_EQ(WSAStartup(c.requested, &data), c.result) << std::hex << c.requested;
        if (c.result == 0) {
            EXPECT_EQ(data.wVersion, c.granted);
            EXPECT_EQ(data.wHighVersion, MAKEWORD(2, 2));
            EXPECT_EQ(WSACleanup(), 0);
        }
    }
}

TEST(WinsockStartupTest, CallsOutsideAStartedUseFail) {
    EXPECT_EQ(WSACleanup(), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);
    // Clearing the last error first shows that socket itself reports WSANOTINITIALISED.
    SetLastError(0);
    EXPECT_EQ(socket(AF_INET, SOCK_DGRAM, 0), INVALID_SOCKET);
    EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);
    EXPECT_EQ(gethostbyname("localhost"), nullptr);
    EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);
}

TEST_F(WinsockTest, DatagramRoundTripWithSelectAndPendingCount) {
    sockaddr_in serverAddress;
    SOCKET server = BoundUdp(&serverAddress);
    SOCKET client = Udp();
    // Connecting the UDP client sets its default destination, so send needs no address.
    ASSERT_EQ(connect(client, reinterpret_cast<sockaddr*>(&serverAddress), sizeof serverAddress),
              0);
    ASSERT_EQ(send(client, "hello", 5, 0), 5);

    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(server, &readable);
    FD_SET(client, &readable);
    timeval wait = {5, 0};
    // The first argument of select is ignored, as in Windows Sockets. On return the set holds only
    // the ready sockets, so fd_count drops from 2 to 1.
    ASSERT_EQ(select(0, &readable, nullptr, nullptr, &wait), 1);
    EXPECT_TRUE(FD_ISSET(server, &readable));
    EXPECT_FALSE(FD_ISSET(client, &readable));
    EXPECT_EQ(readable.fd_count, 1u);

    u_long pending = 0;
    // FIONREAD reports the 5 bytes of the waiting datagram.
    ASSERT_EQ(ioctlsocket(server, FIONREAD, &pending), 0);
    EXPECT_EQ(pending, 5u);

    char buffer[16];
    sockaddr_in from{};
    int fromLength = sizeof from;
    ASSERT_EQ(
        recvfrom(server, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromLength),
        5);
    EXPECT_EQ(std::string(buffer, 5), "hello");
    EXPECT_EQ(from.sin_family, AF_INET);
    EXPECT_EQ(from.sin_addr.s_addr, inet_addr("127.0.0.1"));

    // The sender's address from recvfrom is enough to answer the connected client.
    ASSERT_EQ(sendto(server, "back", 4, 0, reinterpret_cast<sockaddr*>(&from), fromLength), 4);
    ASSERT_EQ(recv(client, buffer, sizeof buffer, 0), 4);
    EXPECT_EQ(std::string(buffer, 4), "back");
}

TEST_F(WinsockTest, SelectTimesOutWithEmptySets) {
    sockaddr_in address;
    SOCKET quiet = BoundUdp(&address);
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(quiet, &readable);
    // 20000 microseconds is 20 ms. With no data, select returns 0 and empties the set.
    timeval wait = {0, 20000};
    EXPECT_EQ(select(0, &readable, nullptr, nullptr, &wait), 0);
    EXPECT_EQ(readable.fd_count, 0u);

    fd_set writable;
    FD_ZERO(&writable);
    FD_SET(quiet, &writable);
    // An unconnected UDP socket is writable at once, so the same wait returns 1.
    EXPECT_EQ(select(0, nullptr, &writable, nullptr, &wait), 1);
    EXPECT_TRUE(FD_ISSET(quiet, &writable));
}

TEST_F(WinsockTest, ADatagramLongerThanTheBufferIsCut) {
    sockaddr_in serverAddress;
    SOCKET server = BoundUdp(&serverAddress);
    SOCKET client = Udp();
    ASSERT_EQ(sendto(client, "0123456789", 10, 0, reinterpret_cast<sockaddr*>(&serverAddress),
                     sizeof serverAddress),
              10);
    char buffer[4] = {};
    // A 10-byte datagram read into a 4-byte buffer fails with WSAEMSGSIZE, yet the buffer still
    // receives the first 4 bytes.
    EXPECT_EQ(recv(server, buffer, sizeof buffer, 0), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEMSGSIZE);
    EXPECT_EQ(std::string(buffer, 4), "0123");
}

TEST_F(WinsockTest, FdSetKeepsEachSocketOnceAndAtMostSixtyFour) {
    fd_set set;
    FD_ZERO(&set);
    // The Windows fd_set is a list with a count: adding a socket twice keeps one entry, and FD_CLR
    // removes it.
    FD_SET(5, &set);
    FD_SET(5, &set);
    FD_SET(7, &set);
    EXPECT_EQ(set.fd_count, 2u);
    FD_CLR(5, &set);
    EXPECT_EQ(set.fd_count, 1u);
    EXPECT_FALSE(FD_ISSET(5, &set));
    EXPECT_TRUE(FD_ISSET(7, &set));
    // Of these 100 additions, only those that fit below FD_SETSIZE are kept.
    for (SOCKET s = 100; s < 200; ++s)
        FD_SET(s, &set);
    EXPECT_EQ(set.fd_count, static_cast<u_int>(FD_SETSIZE));
}

TEST_F(WinsockTest, MisuseReportsWindowsSocketsCodes) {
    SOCKET udp = Udp();
    // An unconnected UDP send without a destination needs an address, so it fails with
    // WSAEDESTADDRREQ.
    EXPECT_EQ(send(udp, "x", 1, 0), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEDESTADDRREQ);

    u_long argument = 0;
    EXPECT_EQ(ioctlsocket(udp, 0x1234, &argument), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEINVAL);

    // Unknown families, ioctl codes and send flags are refused with Windows Sockets codes, not
    // errno values.
    EXPECT_EQ(socket(23, SOCK_DGRAM, 0), INVALID_SOCKET);
    EXPECT_EQ(WSAGetLastError(), WSAEAFNOSUPPORT);

    EXPECT_EQ(closesocket(INVALID_SOCKET), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);

    EXPECT_EQ(send(udp, "x", 1, 0x100), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEOPNOTSUPP);

    timeval wait = {0, 0};
    // select with all three sets null fails with WSAEINVAL even with a zero timeout.
    EXPECT_EQ(select(0, nullptr, nullptr, nullptr, &wait), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEINVAL);
}

TEST_F(WinsockTest, AStreamConnectToAClosedPortIsRefused) {
    sockaddr_in address;
    BoundUdp(&address); // a port number nobody listens on with TCP
    SOCKET stream = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_NE(stream, INVALID_SOCKET);
    // Recorded so that TearDown closes it.
    sockets.push_back(stream);
    EXPECT_EQ(connect(stream, reinterpret_cast<sockaddr*>(&address), sizeof address), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAECONNREFUSED);
}

TEST_F(WinsockTest, ANonSocketDescriptorIsNeitherUsedNorClosed) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    // A descriptor that socket did not create is refused with WSAENOTSOCK and stays open, as the
    // write below checks.
    EXPECT_EQ(closesocket(static_cast<SOCKET>(pipeEnds[0])), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
    char buffer[1];
    EXPECT_EQ(recv(static_cast<SOCKET>(pipeEnds[0]), buffer, 1, 0), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
    EXPECT_EQ(write(pipeEnds[1], "x", 1), 1) << "the pipe is still open";
    close(pipeEnds[0]);
    close(pipeEnds[1]);
}

} // namespace
