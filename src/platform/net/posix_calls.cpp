/*
 * Carries out the Windows Sockets work with POSIX calls on Linux descriptors, using only the plain
 * types of posix_calls.h. Endpoints stay in network byte order on their way to sockaddr_in and
 * back, so nothing here swaps bytes. Calls that a signal can interrupt are repeated on EINTR.
 * Failures come back as -1 with errno left for the caller to report. PollSockets builds a pollfd
 * array in the same order as its entries and writes the results back by index.
 */
#include "posix_calls.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

namespace qd::net {
namespace {

// Both fields are copied without conversion, since Ipv4Endpoint already holds network byte order.
sockaddr_in ToSockaddr(const Ipv4Endpoint& endpoint) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = endpoint.port;
    address.sin_addr.s_addr = endpoint.address;
    return address;
}

Ipv4Endpoint FromSockaddr(const sockaddr_in& address) {
    return {address.sin_addr.s_addr, address.sin_port};
}

// Fails with errno from fstat (EBADF when fd is not open) or with ENOTSOCK for an open file that
// is not a socket; CloseSocket and PollSockets pass this errno on.
bool IsSocket(int fd) {
    struct stat st;
    if (fstat(fd, &st) != 0)
        return false;
    if (!S_ISSOCK(st.st_mode)) {
        errno = ENOTSOCK;
        return false;
    }
    return true;
}

bool IsDatagram(int fd) {
    int type = 0;
    socklen_t size = sizeof type;
    return getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &size) == 0 && type == SOCK_DGRAM;
}

// The monotonic clock is not moved by wall-clock changes, so a PollSockets deadline measured with
// it holds steady.
long MonotonicMicroseconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000L + now.tv_nsec / 1000;
}

} // namespace

int OpenIpv4Socket(int type, int protocol) {
    // SOCK_CLOEXEC keeps the socket from being inherited by programs started through exec.
    return socket(AF_INET, type | SOCK_CLOEXEC, protocol);
}

int CloseSocket(int fd) {
    return IsSocket(fd) ? close(fd) : -1;
}

int BindIpv4(int fd, const Ipv4Endpoint& local) {
    sockaddr_in address = ToSockaddr(local);
    return bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
}

int ConnectIpv4(int fd, const Ipv4Endpoint& peer) {
    sockaddr_in address = ToSockaddr(peer);
    int result;
    do
        result = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    while (result != 0 && errno == EINTR);
    return result;
}

int LocalEndpoint(int fd, Ipv4Endpoint* local) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return -1;
    // A socket of another family is reported as EAFNOSUPPORT rather than read as IPv4.
    if (address.sin_family != AF_INET) {
        errno = EAFNOSUPPORT;
        return -1;
    }
    *local = FromSockaddr(address);
    return 0;
}

// MSG_NOSIGNAL makes a send on a closed stream fail with EPIPE instead of ending the process.
long SendBytes(int fd, const void* bytes, size_t length, int flags, const Ipv4Endpoint* to) {
    sockaddr_in address{};
    if (to)
        address = ToSockaddr(*to);
    long sent;
    do
        sent =
            sendto(fd, bytes, length, flags | MSG_NOSIGNAL,
                   to ? reinterpret_cast<sockaddr*>(&address) : nullptr, to ? sizeof address : 0);
    while (sent < 0 && errno == EINTR);
    return sent;
}

long ReceiveBytes(int fd, void* buffer, size_t length, int flags, Ipv4Endpoint* from,
                  size_t* fullLength) {
    // With MSG_TRUNC, recvfrom on a datagram socket answers the datagram's real length even when
    // the buffer is smaller. For example, a 1200-byte datagram read into 512 bytes gives 1200, so
    // fullLength is 1200 and the answer is 512.
    if (IsDatagram(fd))
        flags |= MSG_TRUNC;
    sockaddr_in address{};
    socklen_t size = sizeof address;
    long received;
    do
        received =
            recvfrom(fd, buffer, length, flags, reinterpret_cast<sockaddr*>(&address), &size);
    while (received < 0 && errno == EINTR);
    if (received < 0)
        return -1;
    if (from)
        *from = FromSockaddr(address);
    *fullLength = static_cast<size_t>(received);
    // On a stream socket received never exceeds length, so both values agree there.
    return static_cast<long>(std::min(static_cast<size_t>(received), length));
}

int PendingBytes(int fd, uint32_t* count) {
    int pending = 0;
    if (ioctl(fd, FIONREAD, &pending) != 0)
        return -1;
    *count = static_cast<uint32_t>(pending);
    return 0;
}

int SetNonBlocking(int fd, bool on) {
    // The current flags are read first so that only O_NONBLOCK changes.
    int flags = fcntl(fd, F_GETFL);
    if (flags < 0)
        return -1;
    return fcntl(fd, F_SETFL, on ? flags | O_NONBLOCK : flags & ~O_NONBLOCK);
}

int PollSockets(std::vector<PollEntry>& entries, long timeoutMicroseconds) {
    std::vector<pollfd> fds;
    for (auto& entry : entries) {
        if (!IsSocket(entry.fd))
            return -1;
        short events = (entry.wantRead ? POLLIN : 0) | (entry.wantWrite ? POLLOUT : 0) |
                       (entry.wantExcept ? POLLPRI : 0);
        fds.push_back({entry.fd, events, 0});
    }
    // A fixed deadline lets a poll interrupted by a signal wait again only for the time that is
    // left.
    long deadline = timeoutMicroseconds < 0 ? -1 : MonotonicMicroseconds() + timeoutMicroseconds;
    int ready;
    for (;;) {
        long left = deadline < 0 ? -1 : std::max(0L, deadline - MonotonicMicroseconds());
        // Microseconds round up to whole milliseconds, so 1500 gives 2 and 1 gives 1; a short
        // positive limit never becomes a zero wait, and the cap keeps the int from overflowing.
        int milliseconds =
            left < 0 ? -1 : static_cast<int>(std::min(left + 999, long(INT_MAX)) / 1000);
        ready = poll(fds.data(), fds.size(), milliseconds);
        if (ready >= 0 || errno != EINTR)
            break;
    }
    if (ready < 0)
        return -1;
    int count = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        short got = fds[i].revents;
        auto& entry = entries[i];
        // A pending error or a closed peer makes a socket readable, so that the next receive
        // reports it, as Windows does.
        entry.read = entry.wantRead && (got & (POLLIN | POLLHUP | POLLERR));
        entry.write = entry.wantWrite && (got & POLLOUT);
        entry.except = entry.wantExcept && (got & POLLPRI);
        // A socket ready in several ways counts once for each way, so the total can exceed the
        // number of entries.
        count += entry.read + entry.write + entry.except;
    }
    return count;
}

bool ParseIpv4(const char* text, uint32_t* address) {
    in_addr parsed{};
    // Empty text is refused before inet_aton; the stored address is in network byte order.
    if (!text || !*text || inet_aton(text, &parsed) == 0)
        return false;
    *address = parsed.s_addr;
    return true;
}

ResolveResult ResolveIpv4(const char* name, HostAddresses* host) {
    char local[HOST_NAME_MAX + 1] = {};
    if (!name) {
        // One byte less than the buffer is passed, so the name always keeps a terminating zero.
        if (gethostname(local, sizeof local - 1) != 0)
            return ResolveResult::Failed;
        name = local;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Asking for one socket type keeps getaddrinfo from listing each address once per type; the
    // loop below still drops any repeat and keeps the first-seen order.
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_flags = AI_CANONNAME;
    addrinfo* found = nullptr;
    int status = getaddrinfo(name, nullptr, &hints, &found);
    switch (status) {
    case 0:
        break;
    case EAI_NONAME:
        return ResolveResult::NotFound;
    case EAI_AGAIN:
        return ResolveResult::TryAgain;
    case EAI_NODATA:
    case EAI_ADDRFAMILY:
        return ResolveResult::NoData;
    default:
        return ResolveResult::Failed;
    }
    // Only the first entry carries the canonical name; without one, the name that was asked for is
    // used.
    host->canonicalName = found->ai_canonname ? found->ai_canonname : name;
    host->addresses.clear();
    for (addrinfo* entry = found; entry; entry = entry->ai_next) {
        uint32_t address = reinterpret_cast<sockaddr_in*>(entry->ai_addr)->sin_addr.s_addr;
        if (std::find(host->addresses.begin(), host->addresses.end(), address) ==
            host->addresses.end())
            host->addresses.push_back(address);
    }
    freeaddrinfo(found);
    return ResolveResult::Found;
}

} // namespace qd::net
