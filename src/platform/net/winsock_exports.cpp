// The Windows names of the sockets calls, for GetProcAddress on WSOCK32.DLL and WS2_32.DLL.
#include <qd/export_aliases.h>
#include <winsock.h>

// One entry for each exported sockets call, spelled as the two libraries spell them. __WSAFDIsSet
// is included because the FD_ISSET macro of winsock.h calls it. The closing pair of nulls ends the
// list.
extern "C" const QdExportAlias QdExportAliases[] = {
    QD_EXPORT_ALIAS(WSAStartup),
    QD_EXPORT_ALIAS(WSACleanup),
    QD_EXPORT_ALIAS(WSAGetLastError),
    QD_EXPORT_ALIAS(WSASetLastError),
    QD_EXPORT_ALIAS(socket),
    QD_EXPORT_ALIAS(closesocket),
    QD_EXPORT_ALIAS(bind),
    QD_EXPORT_ALIAS(connect),
    QD_EXPORT_ALIAS(getsockname),
    QD_EXPORT_ALIAS(send),
    QD_EXPORT_ALIAS(sendto),
    QD_EXPORT_ALIAS(recv),
    QD_EXPORT_ALIAS(recvfrom),
    QD_EXPORT_ALIAS(select),
    QD_EXPORT_ALIAS(ioctlsocket),
    QD_EXPORT_ALIAS(__WSAFDIsSet),
    QD_EXPORT_ALIAS(inet_addr),
    QD_EXPORT_ALIAS(inet_ntoa),
    QD_EXPORT_ALIAS(gethostbyname),
    QD_EXPORT_ALIAS(htons),
    QD_EXPORT_ALIAS(ntohs),
    QD_EXPORT_ALIAS(htonl),
    QD_EXPORT_ALIAS(ntohl),
    {nullptr, nullptr},
};
