// Socket creation, addresses, sending and receiving, and the socket controls.
#include "posix_calls.h"
#include "winsock_state.h"

#include <cerrno>
#include <cstring>

using namespace qd::net;

namespace {

// Any other flag makes a send or a receive fail with WSAEOPNOTSUPP.
constexpr int kKnownFlags = MSG_OOB | MSG_PEEK;

// An IPv4 socket address of the caller's, checked for its size and family.
bool ReadEndpoint(const sockaddr* name, int length, Ipv4Endpoint* endpoint) {
    // A longer address is accepted, but only its first sizeof(sockaddr_in) bytes are read.
    if (!name || length < static_cast<int>(sizeof(sockaddr_in))) {
        Fail(WSAEFAULT);
        return false;
    }
    sockaddr_in address;
    // Copying means the caller's pointer is never read as a sockaddr_in, whose alignment it need
    // not have.
    std::memcpy(&address, name, sizeof address);
    if (address.sin_family != AF_INET) {
        Fail(WSAEAFNOSUPPORT);
        return false;
    }
    *endpoint = {address.sin_addr.s_addr, address.sin_port};
    return true;
}

// Writes an endpoint into the caller's socket address of *length bytes.
bool WriteEndpoint(const Ipv4Endpoint& endpoint, sockaddr* name, int* length) {
    // *length gives the room on entry and, on success, the bytes written, which is always
    // sizeof(sockaddr_in).
    if (!name || !length || *length < static_cast<int>(sizeof(sockaddr_in))) {
        Fail(WSAEFAULT);
        return false;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = endpoint.port;
    address.sin_addr.s_addr = endpoint.address;
    std::memcpy(name, &address, sizeof address);
    *length = sizeof address;
    return true;
}

// The descriptor of a socket in a started process, or -1 with the error set.
int UsableDescriptor(SOCKET s) {
    return RequireStarted() ? DescriptorOf(s) : -1;
}

// Holds the checks shared by sending and receiving. It answers the descriptor, or -1 with the
// Windows error already set.
int Transfer(SOCKET s, int flags, int length, const void* buffer) {
    int fd = UsableDescriptor(s);
    if (fd < 0)
        return -1;
    if (flags & ~kKnownFlags) {
        Fail(WSAEOPNOTSUPP);
        return -1;
    }
    // A null buffer is allowed only with a zero length.
    if (length < 0 || (!buffer && length > 0)) {
        Fail(WSAEFAULT);
        return -1;
    }
    return fd;
}

// Binds or connects a socket to the caller's address.
int WithEndpoint(SOCKET s, const sockaddr* name, int length,
                 int (*call)(int fd, const Ipv4Endpoint& endpoint)) {
    int fd = UsableDescriptor(s);
    Ipv4Endpoint endpoint;
    if (fd < 0 || !ReadEndpoint(name, length, &endpoint))
        return SOCKET_ERROR;
    // When the call fails, its errno is handed to FailFromErrno.
    return call(fd, endpoint) == 0 ? 0 : FailFromErrno();
}

int Receive(SOCKET s, char* buffer, int length, int flags, sockaddr* from, int* fromLength) {
    int fd = Transfer(s, flags, length, buffer);
    if (fd < 0)
        return SOCKET_ERROR;
    Ipv4Endpoint peer;
    size_t fullLength = 0;
    long received =
        ReceiveBytes(fd, buffer, static_cast<size_t>(length), flags, &peer, &fullLength);
    if (received < 0)
        return FailFromErrno();
    // The sender is written before the size check, so a datagram that was cut still reports who
    // sent it.
    if (from && !WriteEndpoint(peer, from, fromLength))
        return SOCKET_ERROR;
    // A datagram longer than the buffer fills it and is reported as cut.
    if (fullLength > static_cast<size_t>(length))
        return Fail(WSAEMSGSIZE);
    // received is at most length here, and length fits an int, so the cast cannot overflow.
    return static_cast<int>(received);
}

} // namespace

extern "C" {

SOCKET WINAPI socket(int af, int type, int protocol) {
    if (!RequireStarted())
        return INVALID_SOCKET;
    // Only IPv4 is served; any other family fails with WSAEAFNOSUPPORT before a descriptor is
    // opened.
    if (af != AF_INET) {
        Fail(WSAEAFNOSUPPORT);
        return INVALID_SOCKET;
    }
    int fd = OpenIpv4Socket(type, protocol);
    if (fd < 0) {
        FailFromErrno();
        return INVALID_SOCKET;
    }
    // The SOCKET handed out is the descriptor number itself.
    return static_cast<SOCKET>(fd);
}

int WINAPI closesocket(SOCKET s) {
    int fd = UsableDescriptor(s);
    if (fd < 0)
        return SOCKET_ERROR;
    // CloseSocket refuses a descriptor that is not a socket, so a file descriptor passed in as a
    // SOCKET stays open.
    return CloseSocket(fd) == 0 ? 0 : FailFromErrno();
}

int WINAPI bind(SOCKET s, const sockaddr* name, int nameLength) {
    return WithEndpoint(s, name, nameLength, BindIpv4);
}

int WINAPI connect(SOCKET s, const sockaddr* name, int nameLength) {
    return WithEndpoint(s, name, nameLength, ConnectIpv4);
}

int WINAPI getsockname(SOCKET s, sockaddr* name, int* nameLength) {
    int fd = UsableDescriptor(s);
    if (fd < 0)
        return SOCKET_ERROR;
    Ipv4Endpoint local;
    if (LocalEndpoint(fd, &local) != 0)
        return FailFromErrno();
    // A caller's buffer shorter than sockaddr_in fails with WSAEFAULT, and this check comes after
    // the local address is read.
    return WriteEndpoint(local, name, nameLength) ? 0 : SOCKET_ERROR;
}

int WINAPI send(SOCKET s, const char* buffer, int length, int flags) {
    int fd = Transfer(s, flags, length, buffer);
    if (fd < 0)
        return SOCKET_ERROR;
    long sent = SendBytes(fd, buffer, static_cast<size_t>(length), flags, nullptr);
    return sent < 0 ? FailFromErrno() : static_cast<int>(sent);
}

int WINAPI sendto(SOCKET s, const char* buffer, int length, int flags, const sockaddr* to,
                  int toLength) {
    int fd = Transfer(s, flags, length, buffer);
    if (fd < 0)
        return SOCKET_ERROR;
    Ipv4Endpoint peer;
    // With no address, the datagram goes to the connected peer, just as send does.
    if (to && !ReadEndpoint(to, toLength, &peer))
        return SOCKET_ERROR;
    long sent = SendBytes(fd, buffer, static_cast<size_t>(length), flags, to ? &peer : nullptr);
    return sent < 0 ? FailFromErrno() : static_cast<int>(sent);
}

int WINAPI recv(SOCKET s, char* buffer, int length, int flags) {
    return Receive(s, buffer, length, flags, nullptr, nullptr);
}

int WINAPI recvfrom(SOCKET s, char* buffer, int length, int flags, sockaddr* from,
                    int* fromLength) {
    return Receive(s, buffer, length, flags, from, fromLength);
}

int WINAPI ioctlsocket(SOCKET s, LONG command, u_long* argument) {
    int fd = UsableDescriptor(s);
    if (fd < 0)
        return SOCKET_ERROR;
    // argument is checked before the command, so even an unknown command with a null argument
    // answers WSAEFAULT.
    if (!argument)
        return Fail(WSAEFAULT);
    // FIONREAD stores the number of bytes waiting. FIONBIO turns non-blocking mode on for any
    // nonzero argument and off for zero. Every other command fails with WSAEINVAL.
    if (command == FIONREAD)
        return PendingBytes(fd, argument) == 0 ? 0 : FailFromErrno();
    if (command == FIONBIO)
        return SetNonBlocking(fd, *argument != 0) == 0 ? 0 : FailFromErrno();
    return Fail(WSAEINVAL);
}

} // extern "C"
