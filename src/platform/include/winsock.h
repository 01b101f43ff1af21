// Windows Sockets 1.1: the socket calls, structures and error codes of WSOCK32.DLL, in the
// Windows layout (u_long is 32 bits, fd_set a counted array of sockets).
//
// The calls keep their Windows names in source, but their link names carry the prefix
// "qd_ws_" (an assembler label on each declaration), so they never stand in for the C
// library's calls of the same name in the process's global symbol scope.
//
// The C library's headers that the standard C++ headers pull in define fd_set, timeval,
// u_long, select and the FD_ macros their own way. They are included here first and their
// names then point at the Windows forms: fd_set, timeval, u_long and select are macros for
// qd_ws_ names, the FD_ macros are replaced. A source file that uses Windows Sockets does not
// include the C library's socket headers.
#pragma once

#include "windef.h"

#include <sys/types.h>
#include <sys/select.h>
#include <sys/time.h>

#undef FD_SETSIZE
#undef FD_ZERO
#undef FD_ISSET
#undef FD_SET
#undef FD_CLR
#define fd_set qd_ws_fd_set
#define timeval qd_ws_timeval
#define u_long qd_ws_u_long
#define select qd_ws_select

typedef unsigned char u_char;
typedef unsigned short u_short;
typedef unsigned int u_int;
typedef uint32_t u_long;

typedef UINT_PTR SOCKET;
#define INVALID_SOCKET ((SOCKET)(~0))
#define SOCKET_ERROR (-1)

#define FD_SETSIZE 64
typedef struct fd_set {
    u_int fd_count;
    SOCKET fd_array[FD_SETSIZE];
} fd_set;

struct timeval {
    LONG tv_sec;
    LONG tv_usec;
};

#define WSADESCRIPTION_LEN 256
#define WSASYS_STATUS_LEN 128

// The 64-bit layout: the three counts and the vendor pointer come before the texts.
typedef struct WSAData {
    WORD wVersion;
    WORD wHighVersion;
    unsigned short iMaxSockets;
    unsigned short iMaxUdpDg;
    char* lpVendorInfo;
    char szDescription[WSADESCRIPTION_LEN + 1];
    char szSystemStatus[WSASYS_STATUS_LEN + 1];
} WSADATA, *LPWSADATA;

struct in_addr {
    union {
        struct {
            u_char s_b1, s_b2, s_b3, s_b4;
        } S_un_b;
        struct {
            u_short s_w1, s_w2;
        } S_un_w;
        u_long S_addr;
    } S_un;
};
#define s_addr S_un.S_addr

struct sockaddr {
    u_short sa_family;
    char sa_data[14];
};

struct sockaddr_in {
    short sin_family;
    u_short sin_port;
    struct in_addr sin_addr;
    char sin_zero[8];
};

struct hostent {
    char* h_name;
    char** h_aliases;
    short h_addrtype;
    short h_length;
    char** h_addr_list;
};
#define h_addr h_addr_list[0]

static_assert(sizeof(fd_set) == 8 + 8 * FD_SETSIZE, "fd_set is a count and 64 sockets");
static_assert(sizeof(sockaddr_in) == 16 && sizeof(sockaddr) == 16, "socket addresses are 16 bytes");
static_assert(sizeof(timeval) == 8, "timeval holds two 32-bit fields");

#define AF_UNSPEC 0
#define AF_INET 2
#define PF_INET AF_INET
#define SOCK_STREAM 1
#define SOCK_DGRAM 2
#define SOCK_RAW 3
#define IPPROTO_IP 0
#define IPPROTO_TCP 6
#define IPPROTO_UDP 17
#define INADDR_ANY ((u_long)0x00000000)
#define INADDR_LOOPBACK 0x7f000001
#define INADDR_NONE 0xffffffff

#define MSG_OOB 0x1
#define MSG_PEEK 0x2

// The socket controls: bytes of the next datagram (or of the stream) waiting to be read, and
// the non-blocking mode.
#define FIONREAD ((LONG)0x4004667F)
#define FIONBIO ((LONG)0x8004667EU)

#define WSABASEERR 10000
#define WSAEINTR 10004
#define WSAEBADF 10009
#define WSAEACCES 10013
#define WSAEFAULT 10014
#define WSAEINVAL 10022
#define WSAEMFILE 10024
#define WSAEWOULDBLOCK 10035
#define WSAEINPROGRESS 10036
#define WSAEALREADY 10037
#define WSAENOTSOCK 10038
#define WSAEDESTADDRREQ 10039
#define WSAEMSGSIZE 10040
#define WSAEPROTOTYPE 10041
#define WSAENOPROTOOPT 10042
#define WSAEPROTONOSUPPORT 10043
#define WSAESOCKTNOSUPPORT 10044
#define WSAEOPNOTSUPP 10045
#define WSAEPFNOSUPPORT 10046
#define WSAEAFNOSUPPORT 10047
#define WSAEADDRINUSE 10048
#define WSAEADDRNOTAVAIL 10049
#define WSAENETDOWN 10050
#define WSAENETUNREACH 10051
#define WSAENETRESET 10052
#define WSAECONNABORTED 10053
#define WSAECONNRESET 10054
#define WSAENOBUFS 10055
#define WSAEISCONN 10056
#define WSAENOTCONN 10057
#define WSAESHUTDOWN 10058
#define WSAETOOMANYREFS 10059
#define WSAETIMEDOUT 10060
#define WSAECONNREFUSED 10061
#define WSAELOOP 10062
#define WSAENAMETOOLONG 10063
#define WSAEHOSTDOWN 10064
#define WSAEHOSTUNREACH 10065
#define WSASYSNOTREADY 10091
#define WSAVERNOTSUPPORTED 10092
#define WSANOTINITIALISED 10093
#define WSAHOST_NOT_FOUND 11001
#define WSATRY_AGAIN 11002
#define WSANO_RECOVERY 11003
#define WSANO_DATA 11004

#define QD_WINSOCK(name) __asm__("qd_ws_" #name)

extern "C" {

int WINAPI WSAStartup(WORD versionRequested, LPWSADATA data) QD_WINSOCK(WSAStartup);
int WINAPI WSACleanup(void) QD_WINSOCK(WSACleanup);
int WINAPI WSAGetLastError(void) QD_WINSOCK(WSAGetLastError);
void WINAPI WSASetLastError(int error) QD_WINSOCK(WSASetLastError);

SOCKET WINAPI socket(int af, int type, int protocol) QD_WINSOCK(socket);
int WINAPI closesocket(SOCKET s) QD_WINSOCK(closesocket);
int WINAPI bind(SOCKET s, const struct sockaddr* name, int nameLength) QD_WINSOCK(bind);
int WINAPI connect(SOCKET s, const struct sockaddr* name, int nameLength) QD_WINSOCK(connect);
int WINAPI getsockname(SOCKET s, struct sockaddr* name, int* nameLength) QD_WINSOCK(getsockname);
int WINAPI send(SOCKET s, const char* buffer, int length, int flags) QD_WINSOCK(send);
int WINAPI sendto(SOCKET s, const char* buffer, int length, int flags, const struct sockaddr* to,
                  int toLength) QD_WINSOCK(sendto);
int WINAPI recv(SOCKET s, char* buffer, int length, int flags) QD_WINSOCK(recv);
int WINAPI recvfrom(SOCKET s, char* buffer, int length, int flags, struct sockaddr* from,
                    int* fromLength) QD_WINSOCK(recvfrom);
int WINAPI select(int nfds, fd_set* readfds, fd_set* writefds, fd_set* exceptfds,
                  const struct timeval* timeout);
int WINAPI ioctlsocket(SOCKET s, LONG command, u_long* argument) QD_WINSOCK(ioctlsocket);
int WINAPI __WSAFDIsSet(SOCKET s, fd_set* set) QD_WINSOCK(__WSAFDIsSet);

u_long WINAPI inet_addr(const char* text) QD_WINSOCK(inet_addr);
char* WINAPI inet_ntoa(struct in_addr address) QD_WINSOCK(inet_ntoa);
struct hostent* WINAPI gethostbyname(const char* name) QD_WINSOCK(gethostbyname);

u_short WINAPI htons(u_short value) QD_WINSOCK(htons);
u_short WINAPI ntohs(u_short value) QD_WINSOCK(ntohs);
u_long WINAPI htonl(u_long value) QD_WINSOCK(htonl);
u_long WINAPI ntohl(u_long value) QD_WINSOCK(ntohl);

} // extern "C"

#define FD_ZERO(set) (((fd_set*)(set))->fd_count = 0)
#define FD_ISSET(s, set) __WSAFDIsSet((SOCKET)(s), (fd_set*)(set))
#define FD_SET(s, set)                                                                             \
    do {                                                                                           \
        fd_set* qd_set_ = (fd_set*)(set);                                                          \
        u_int qd_i_ = 0;                                                                           \
        while (qd_i_ < qd_set_->fd_count && qd_set_->fd_array[qd_i_] != (SOCKET)(s))               \
            ++qd_i_;                                                                               \
        if (qd_i_ == qd_set_->fd_count && qd_set_->fd_count < FD_SETSIZE)                          \
            qd_set_->fd_array[qd_set_->fd_count++] = (SOCKET)(s);                                  \
    } while (0)
#define FD_CLR(s, set)                                                                             \
    do {                                                                                           \
        fd_set* qd_set_ = (fd_set*)(set);                                                          \
        for (u_int qd_i_ = 0; qd_i_ < qd_set_->fd_count; ++qd_i_) {                                \
            if (qd_set_->fd_array[qd_i_] == (SOCKET)(s)) {                                         \
                qd_set_->fd_array[qd_i_] = qd_set_->fd_array[--qd_set_->fd_count];                 \
                break;                                                                             \
            }                                                                                      \
        }                                                                                          \
    } while (0)
