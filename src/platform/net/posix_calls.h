// The POSIX socket calls behind Windows Sockets, with plain types only: the Windows
// structures and the POSIX ones share their names, so the two sides never meet in one
// source file. Every call answers -1 with errno set on failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qd::net {

// An IPv4 address and port, both in network byte order.
struct Ipv4Endpoint {
    uint32_t address = 0;
    uint16_t port = 0;
};

// A socket of the IPv4 family (type and protocol share their numbers with Windows).
int OpenIpv4Socket(int type, int protocol);
// Closes fd only when it is a socket (EBADF or ENOTSOCK otherwise).
int CloseSocket(int fd);
int BindIpv4(int fd, const Ipv4Endpoint& local);
int ConnectIpv4(int fd, const Ipv4Endpoint& peer);
int LocalEndpoint(int fd, Ipv4Endpoint* local);

// Sends without raising SIGPIPE; to null sends to the connected peer.
long SendBytes(int fd, const void* bytes, size_t length, int flags, const Ipv4Endpoint* to);
// Receives one datagram or stream piece; *fullLength is the datagram's whole length, which is
// larger than the answer when the buffer cut it.
long ReceiveBytes(int fd, void* buffer, size_t length, int flags, Ipv4Endpoint* from,
                  size_t* fullLength);

// Bytes waiting to be read (the next datagram's size on a datagram socket).
int PendingBytes(int fd, uint32_t* count);
int SetNonBlocking(int fd, bool on);

struct PollEntry {
    int fd = -1;
    bool wantRead = false, wantWrite = false, wantExcept = false;
    bool read = false, write = false, except = false;
};
// Waits until one of the entries is ready or the time runs out (negative: no limit), and
// answers the number of ready entries; an entry that is no open descriptor fails with EBADF.
int PollSockets(std::vector<PollEntry>& entries, long timeoutMicroseconds);

// Dotted-address text in any of the classic forms (a.b.c.d, a.b.c, a.b, a; decimal, octal
// or hexadecimal parts).
bool ParseIpv4(const char* text, uint32_t* address);

struct HostAddresses {
    std::string canonicalName;
    std::vector<uint32_t> addresses;
};
enum class ResolveResult { Found, NotFound, TryAgain, NoData, Failed };
// The IPv4 addresses of a host name or dotted address; a null name is this machine.
ResolveResult ResolveIpv4(const char* name, HostAddresses* host);

} // namespace qd::net
