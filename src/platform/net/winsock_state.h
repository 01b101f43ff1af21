// What every Windows Sockets call shares: the started state of the process and the way a
// failure is reported (the thread's last error, a Windows Sockets code).
#pragma once

#include <winsock.h>

namespace qd::net {

// True when WSAStartup has been called more often than WSACleanup; otherwise sets
// WSANOTINITIALISED.
bool RequireStarted();
// Reports the failed POSIX call behind errno and answers SOCKET_ERROR.
int FailFromErrno();
// Reports a Windows Sockets error code and answers SOCKET_ERROR.
int Fail(int wsaError);
// The Windows Sockets code of a POSIX errno value.
int WsaErrorFromErrno(int error);
// The POSIX descriptor behind a socket handle, or -1 with WSAENOTSOCK set.
int DescriptorOf(SOCKET s);

} // namespace qd::net
