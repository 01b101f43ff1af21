/*
 * Maps Windows error codes, Windows Sockets and SNMP manager codes, and a few HRESULTs to short
 * English phrases, using two constant tables that are searched in order. ErrorWords looks a DWORD
 * up in kErrorWords. HresultWords first turns the HRESULT's bits into a DWORD and then looks it up
 * in kHresultWords. Both return null for a code with no entry. The tables live for the whole
 * program and their texts are string literals, so a returned pointer stays valid and is never
 * freed.
 */
#include "error_words.h"

#include <mgmtapi.h>
#include <winsock.h>

namespace qdhost {
namespace {

// One table entry, a code and its phrase. Find returns the text pointer itself, which points at a
// string literal, so nothing is copied or allocated.
struct Words {
    // Compared with == against the looked-up value. For an HRESULT entry it holds the HRESULT's
    // bit pattern as an unsigned number, so E_FAIL is stored as 0x80004005.
    DWORD code;
    const char* text;
};

// Windows errors, SNMP manager codes and Windows Sockets codes share one table because all arrive
// as DWORDs. mgmtapi.h and winsock.h are included only for the SNMP_MGMTAPI_* and WSA* names. A
// linear scan finds an entry, so the order of lines matters only for speed and, if a code were
// listed twice, for which text wins (the first). Two codes may share a text, as
// ERROR_BUFFER_OVERFLOW and ERROR_FILENAME_EXCED_RANGE do, because lookup goes by code alone. To
// give a new code words, add a line here.
constexpr Words kErrorWords[] = {
    {ERROR_SUCCESS, "no error was reported"},
    {ERROR_INVALID_FUNCTION, "the function is not valid here"},
    {ERROR_FILE_NOT_FOUND, "file not found"},
    {ERROR_PATH_NOT_FOUND, "path not found"},
    {ERROR_TOO_MANY_OPEN_FILES, "too many open files"},
    {ERROR_ACCESS_DENIED, "access denied"},
    {ERROR_INVALID_HANDLE, "invalid handle"},
    {ERROR_NOT_ENOUGH_MEMORY, "not enough memory"},
    {ERROR_BAD_FORMAT, "the file is not in the expected format"},
    {ERROR_INVALID_DATA, "invalid data"},
    {ERROR_OUTOFMEMORY, "out of memory"},
    {ERROR_INVALID_DRIVE, "no such drive"},
    {ERROR_NOT_SAME_DEVICE, "the file cannot move to another disk"},
    {ERROR_NO_MORE_FILES, "no more files"},
    {ERROR_WRITE_PROTECT, "the disk is write-protected"},
    {ERROR_WRITE_FAULT, "the disk cannot be written"},
    {ERROR_READ_FAULT, "the disk cannot be read"},
    {ERROR_GEN_FAILURE, "a device attached to the system does not work"},
    {ERROR_SHARING_VIOLATION, "the file is in use"},
    {ERROR_LOCK_VIOLATION, "part of the file is locked"},
    {ERROR_HANDLE_EOF, "the end of the file was reached"},
    {ERROR_NOT_SUPPORTED, "not supported"},
    {ERROR_BAD_NETPATH, "network path not found"},
    {ERROR_FILE_EXISTS, "the file exists"},
    {ERROR_INVALID_PARAMETER, "invalid parameter"},
    {ERROR_BROKEN_PIPE, "the pipe was closed"},
    {ERROR_OPEN_FAILED, "the file cannot be opened"},
    {ERROR_BUFFER_OVERFLOW, "the file name is too long"},
    {ERROR_DISK_FULL, "not enough space on the disk"},
    {ERROR_CALL_NOT_IMPLEMENTED, "the call is not implemented"},
    {ERROR_INSUFFICIENT_BUFFER, "the buffer is too small"},
    {ERROR_INVALID_NAME, "invalid file, folder or volume name"},
    {ERROR_INVALID_LEVEL, "invalid information level"},
    {ERROR_MOD_NOT_FOUND, "library not found"},
    {ERROR_PROC_NOT_FOUND, "the library lacks the procedure"},
    {ERROR_NEGATIVE_SEEK, "seek before the start of the file"},
    {ERROR_DIR_NOT_EMPTY, "the folder is not empty"},
    {ERROR_BAD_ARGUMENTS, "invalid arguments"},
    {ERROR_BAD_PATHNAME, "invalid path"},
    {ERROR_ALREADY_EXISTS, "it already exists"},
    {ERROR_BAD_EXE_FORMAT, "not a library of this system"},
    {ERROR_ENVVAR_NOT_FOUND, "environment variable not found"},
    {ERROR_FILENAME_EXCED_RANGE, "the file name is too long"},
    {ERROR_FILE_TOO_LARGE, "the file is too large"},
    {ERROR_MORE_DATA, "more data is available"},
    {ERROR_NO_MORE_ITEMS, "no more items"},
    {ERROR_DIRECTORY, "invalid folder name"},
    {ERROR_INVALID_ADDRESS, "invalid address"},
    {ERROR_ARITHMETIC_OVERFLOW, "arithmetic overflow"},
    {ERROR_CAN_NOT_COMPLETE, "the function cannot be completed"},
    {ERROR_INVALID_FLAGS, "invalid flags"},
    {ERROR_BADDB, "a state file of the registry or the spooler is damaged"},
    {ERROR_BADKEY, "invalid registry key"},
    {ERROR_CANTOPEN, "the registry key cannot be opened"},
    {ERROR_CANTREAD, "the registry key cannot be read"},
    {ERROR_CANTWRITE, "the registry key cannot be written"},
    {ERROR_KEY_DELETED, "the registry key was deleted"},
    {ERROR_NO_UNICODE_TRANSLATION, "the text has no Unicode form"},
    {ERROR_DLL_INIT_FAILED, "the library failed to initialise"},
    {ERROR_NOT_FOUND, "not found"},
    {ERROR_CANCELLED, "cancelled"},
    {ERROR_FILE_CORRUPT, "the file is damaged"},
    {ERROR_INVALID_WINDOW_HANDLE, "invalid window handle"},
    {ERROR_INVALID_MENU_HANDLE, "invalid menu handle"},
    {ERROR_TLW_WITH_WSCHILD, "a top-level window cannot be a child window"},
    {ERROR_CANNOT_FIND_WND_CLASS, "window class not found"},
    {ERROR_CLASS_ALREADY_EXISTS, "the window class already exists"},
    {ERROR_CLASS_DOES_NOT_EXIST, "no such window class"},
    {ERROR_CLASS_HAS_WINDOWS, "the window class still has windows"},
    {ERROR_INVALID_INDEX, "invalid index"},
    {ERROR_CONTROL_ID_NOT_FOUND, "control not found"},
    {ERROR_NOT_CHILD_WINDOW, "not a child window"},
    {ERROR_TIMEOUT, "timed out"},
    {ERROR_INVALID_USER_BUFFER, "invalid buffer"},
    {ERROR_UNKNOWN_PORT, "unknown port"},
    {ERROR_UNKNOWN_PRINTER_DRIVER, "unknown printer driver"},
    {ERROR_UNKNOWN_PRINTPROCESSOR, "unknown print processor"},
    {ERROR_INVALID_PRINTER_NAME, "invalid printer name"},
    {ERROR_PRINTER_ALREADY_EXISTS, "the printer already exists"},
    {ERROR_INVALID_PRINTER_COMMAND, "invalid printer command"},
    {ERROR_INVALID_DATATYPE, "invalid datatype"},
    {ERROR_INVALID_ENVIRONMENT, "invalid environment"},
    {ERROR_RESOURCE_DATA_NOT_FOUND, "the module holds no resources"},
    {ERROR_RESOURCE_TYPE_NOT_FOUND, "resource type not found"},
    {ERROR_RESOURCE_NAME_NOT_FOUND, "resource name not found"},
    {ERROR_RESOURCE_LANG_NOT_FOUND, "resource language not found"},
    {ERROR_NOT_ENOUGH_QUOTA, "not enough quota"},
    {ERROR_INVALID_FORM_NAME, "invalid form name"},
    {ERROR_INVALID_FORM_SIZE, "invalid form size"},
    {ERROR_ALREADY_WAITING, "the printer handle is already waiting"},
    {ERROR_PRINTER_DELETED, "the printer was deleted"},
    {ERROR_INVALID_PRINTER_STATE, "the printer's state does not allow it"},
    {ERROR_SPL_NO_STARTDOC, "no document was started"},
    {ERROR_PRINT_PROCESSOR_ALREADY_INSTALLED, "the print processor is already installed"},
    {ERROR_INVALID_PRINT_MONITOR, "invalid print monitor"},
    // The SNMP manager's own codes, which no Windows error code shares.
    {SNMP_MGMTAPI_TIMEOUT, "no SNMP reply within the time-out"},
    {SNMP_MGMTAPI_SELECT_FDERRORS, "the SNMP manager cannot wait for its socket"},
    {SNMP_MGMTAPI_TRAP_ERRORS, "the SNMP manager cannot receive traps"},
    {SNMP_MGMTAPI_TRAP_DUPINIT, "the SNMP manager already receives traps"},
    {SNMP_MGMTAPI_NOTRAPS, "no SNMP trap is waiting"},
    {SNMP_MGMTAPI_AGAIN, "the SNMP manager asks to be called again"},
    {SNMP_MGMTAPI_INVALID_CTL, "invalid SNMP manager control"},
    {SNMP_MGMTAPI_INVALID_SESSION, "invalid SNMP session"},
    {SNMP_MGMTAPI_INVALID_BUFFER, "invalid SNMP buffer"},
    {WSAEINTR, "the socket call was interrupted"},
    {WSAEBADF, "invalid socket file handle"},
    {WSAEACCES, "access to the socket denied"},
    {WSAEFAULT, "invalid socket address or buffer"},
    {WSAEINVAL, "invalid socket argument"},
    {WSAEMFILE, "too many open sockets"},
    {WSAEWOULDBLOCK, "the socket call would block"},
    {WSAEINPROGRESS, "a blocking socket call is in progress"},
    {WSAEALREADY, "the socket call is already in progress"},
    {WSAENOTSOCK, "not a socket"},
    {WSAEDESTADDRREQ, "the socket needs a destination address"},
    {WSAEMSGSIZE, "the message is too long for the socket"},
    {WSAEPROTOTYPE, "wrong protocol for the socket"},
    {WSAENOPROTOOPT, "unknown socket option"},
    {WSAEPROTONOSUPPORT, "protocol not supported"},
    {WSAESOCKTNOSUPPORT, "socket type not supported"},
    {WSAEOPNOTSUPP, "operation not supported on the socket"},
    {WSAEPFNOSUPPORT, "protocol family not supported"},
    {WSAEAFNOSUPPORT, "address family not supported"},
    {WSAEADDRINUSE, "the address is in use"},
    {WSAEADDRNOTAVAIL, "the address is not available"},
    {WSAENETDOWN, "the network is down"},
    {WSAENETUNREACH, "the network is unreachable"},
    {WSAENETRESET, "the network dropped the connection"},
    {WSAECONNABORTED, "the connection was aborted"},
    {WSAECONNRESET, "the connection was reset by the peer"},
    {WSAENOBUFS, "no buffer space for the socket"},
    {WSAEISCONN, "the socket is already connected"},
    {WSAENOTCONN, "the socket is not connected"},
    {WSAESHUTDOWN, "the socket was shut down"},
    {WSAETOOMANYREFS, "too many references"},
    {WSAETIMEDOUT, "the connection timed out"},
    {WSAECONNREFUSED, "the connection was refused"},
    {WSAELOOP, "too many levels of symbolic links"},
    {WSAENAMETOOLONG, "the name is too long"},
    {WSAEHOSTDOWN, "the host is down"},
    {WSAEHOSTUNREACH, "no route to the host"},
    {WSASYSNOTREADY, "the network subsystem is not ready"},
    {WSAVERNOTSUPPORTED, "Windows Sockets version not supported"},
    {WSANOTINITIALISED, "Windows Sockets not started"},
    {WSAHOST_NOT_FOUND, "host not found"},
    {WSATRY_AGAIN, "the host name lookup failed for now"},
    {WSANO_RECOVERY, "the host name lookup failed"},
    {WSANO_DATA, "the host name has no address"},
};

// The HRESULT constants are negative as the signed HRESULT type, so each is cast to DWORD to fit
// Words::code. HresultWords casts its argument the same way, so the bit patterns compare equal.
// Keeping these apart from kErrorWords means HresultWords answers only these COM codes and never a
// Windows error's text.
constexpr Words kHresultWords[] = {
    {static_cast<DWORD>(E_NOTIMPL), "not implemented"},
    {static_cast<DWORD>(E_NOINTERFACE), "no such interface"},
    {static_cast<DWORD>(E_POINTER), "invalid pointer"},
    {static_cast<DWORD>(E_ABORT), "aborted"},
    {static_cast<DWORD>(E_FAIL), "unspecified failure"},
    {static_cast<DWORD>(E_UNEXPECTED), "unexpected failure"},
    {static_cast<DWORD>(CLASS_E_NOAGGREGATION), "the class cannot be aggregated"},
    {static_cast<DWORD>(CLASS_E_CLASSNOTAVAILABLE), "the library has no such class"},
};

// The template takes the array by reference with its size N, so the range-for walks exactly the
// table's entries and needs no separate count or end marker.
template <size_t N> const char* Find(const Words (&table)[N], DWORD code) {
    for (const Words& words : table)
        if (words.code == code)
            return words.text;
    // Nothing matched. For example, HresultWords(S_OK) ends here because S_OK is not listed, while
    // ErrorWords(0) stops earlier at ERROR_SUCCESS.
    return nullptr;
}

} // namespace

// ErrorWords(ERROR_DISK_FULL) gives "not enough space on the disk", and any unlisted code gives
// null.
const char* ErrorWords(DWORD error) {
    return Find(kErrorWords, error);
}

// The static_cast keeps the bits unchanged. E_FAIL becomes 0x80004005 and matches its entry, which
// was cast the same way.
const char* HresultWords(HRESULT result) {
    return Find(kHresultWords, static_cast<DWORD>(result));
}

} // namespace qdhost
