// WSAStartup and WSACleanup, the last socket error and the errno translation.
#include "winsock_state.h"

#include <winbase.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>

namespace qd::net {
namespace {

// Counts WSAStartup calls not yet matched by WSACleanup. RequireStarted treats any positive count
// as started, and the atomic lets several threads count without a lock.
std::atomic<int> startCount{0};

constexpr WORD kHighestVersion = MAKEWORD(2, 2);

struct ErrnoCode {
    int error;
    int wsa;
};

// WsaErrorFromErrno searches this front to back, so the first matching row wins. Several errno
// values share one code: EAGAIN and EINPROGRESS both give WSAEWOULDBLOCK, and EMFILE and ENFILE
// both give WSAEMFILE.
constexpr ErrnoCode kErrnoCodes[] = {
    {EINTR, WSAEINTR},
    {EBADF, WSAENOTSOCK},
    {EACCES, WSAEACCES},
    {EPERM, WSAEACCES},
    {EFAULT, WSAEFAULT},
    {EINVAL, WSAEINVAL},
    {EMFILE, WSAEMFILE},
    {ENFILE, WSAEMFILE},
    {EAGAIN, WSAEWOULDBLOCK},
    {EINPROGRESS, WSAEWOULDBLOCK},
    {EALREADY, WSAEALREADY},
    {ENOTSOCK, WSAENOTSOCK},
    {EDESTADDRREQ, WSAEDESTADDRREQ},
    {EMSGSIZE, WSAEMSGSIZE},
    {EPROTOTYPE, WSAEPROTOTYPE},
    {ENOPROTOOPT, WSAENOPROTOOPT},
    {EPROTONOSUPPORT, WSAEPROTONOSUPPORT},
    {ESOCKTNOSUPPORT, WSAESOCKTNOSUPPORT},
    {EOPNOTSUPP, WSAEOPNOTSUPP},
    {EPFNOSUPPORT, WSAEPFNOSUPPORT},
    {EAFNOSUPPORT, WSAEAFNOSUPPORT},
    {EADDRINUSE, WSAEADDRINUSE},
    {EADDRNOTAVAIL, WSAEADDRNOTAVAIL},
    {ENETDOWN, WSAENETDOWN},
    {ENETUNREACH, WSAENETUNREACH},
    {ENETRESET, WSAENETRESET},
    {ECONNABORTED, WSAECONNABORTED},
    {ECONNRESET, WSAECONNRESET},
    {EPIPE, WSAESHUTDOWN},
    {ENOBUFS, WSAENOBUFS},
    {ENOMEM, WSAENOBUFS},
    {EISCONN, WSAEISCONN},
    {ENOTCONN, WSAENOTCONN},
    {ESHUTDOWN, WSAESHUTDOWN},
    {ETOOMANYREFS, WSAETOOMANYREFS},
    {ETIMEDOUT, WSAETIMEDOUT},
    {ECONNREFUSED, WSAECONNREFUSED},
    {ELOOP, WSAELOOP},
    {ENAMETOOLONG, WSAENAMETOOLONG},
    {EHOSTDOWN, WSAEHOSTDOWN},
    {EHOSTUNREACH, WSAEHOSTUNREACH},
};

void FillDescription(WSADATA* data, WORD version) {
    // Zeroing first leaves every field not set below, and the unused tail of both description
    // strings, at zero.
    std::memset(data, 0, sizeof *data);
    data->wVersion = version;
    data->wHighVersion = kHighestVersion;
    data->iMaxSockets = 32767;
    data->iMaxUdpDg = 65467;
    std::strcpy(data->szDescription, "Windows Sockets over POSIX sockets");
    std::strcpy(data->szSystemStatus, "Running");
}

} // namespace

bool RequireStarted() {
    if (startCount.load() > 0)
        return true;
    SetLastError(WSANOTINITIALISED);
    return false;
}

// Any errno value missing from the table, including 0, is reported as WSAEINVAL.
int WsaErrorFromErrno(int error) {
    for (auto& code : kErrnoCodes)
        if (code.error == error)
            return code.wsa;
    return WSAEINVAL;
}

// Reads errno at the moment of the call, so it must run before anything else can change errno.
int FailFromErrno() {
    return Fail(WsaErrorFromErrno(errno));
}

int Fail(int wsaError) {
    SetLastError(static_cast<DWORD>(wsaError));
    return SOCKET_ERROR;
}

// A handle is the POSIX descriptor itself. A value above INT_MAX cannot be a descriptor, so it is
// refused like INVALID_SOCKET, with WSAENOTSOCK as the last error.
int DescriptorOf(SOCKET s) {
    if (s == INVALID_SOCKET || s > static_cast<SOCKET>(INT_MAX)) {
        Fail(WSAENOTSOCK);
        return -1;
    }
    return static_cast<int>(s);
}

} // namespace qd::net

using namespace qd::net;

extern "C" {

// Grants the version asked for up to 2.2; versions below 1.0 are not supported.
int WINAPI WSAStartup(WORD versionRequested, LPWSADATA data) {
    // The low byte holds the major version and the high byte the minor. A request for 3.0 or 2.5
    // is granted kHighestVersion, while 1.1 gets 1.1 back unchanged.
    BYTE major = LOBYTE(versionRequested), minor = HIBYTE(versionRequested);
    if (major < 1)
        return WSAVERNOTSUPPORTED;
    // Both refusals return the code itself rather than setting the last error, and they leave the
    // start count untouched, so no WSACleanup is owed.
    if (!data)
        return WSAEFAULT;
    WORD granted = major > 2 || (major == 2 && minor > 2) ? kHighestVersion : versionRequested;
    FillDescription(data, granted);
    // Counted only once the description is filled, so a refused start is never counted.
    ++startCount;
    return 0;
}

int WINAPI WSACleanup(void) {
    // Decrements only while the count is positive, so an unmatched WSACleanup cannot push it below
    // zero. When a race is lost, compare_exchange_weak reloads count and the loop tries again.
    int count = startCount.load();
    while (count > 0 && !startCount.compare_exchange_weak(count, count - 1)) {
    }
    // count holds the value seen before the decrement, so zero or less means no start was pending.
    if (count <= 0)
        return Fail(WSANOTINITIALISED);
    return 0;
}

// Windows Sockets errors live in the thread's last-error value, which Fail and WSASetLastError
// set.
int WINAPI WSAGetLastError(void) {
    return static_cast<int>(GetLastError());
}

void WINAPI WSASetLastError(int error) {
    SetLastError(static_cast<DWORD>(error));
}

} // extern "C"
