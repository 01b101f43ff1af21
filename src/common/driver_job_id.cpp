#include "driver_job_id.h"

#include <nb30.h>
#include <windows.h>

#include <cstdio>

namespace {

// The 600-byte answer an adapter status query asks for: the status and up to 30 names.
struct AdapterStatusAnswer {
    ADAPTER_STATUS status;
    NAME_BUFFER names[30];
};
static_assert(sizeof(AdapterStatusAnswer) == 600);

UCHAR RunNetbios(UCHAR command, UCHAR lana, void* buffer, WORD length) {
    NCB ncb{};
    ncb.ncb_command = command;
    ncb.ncb_lana_num = lana;
    ncb.ncb_buffer = static_cast<PUCHAR>(buffer);
    ncb.ncb_length = length;
    std::memset(ncb.ncb_callname, ' ', NCBNAMSZ);
    ncb.ncb_callname[0] = '*';
    return Netbios(&ncb);
}

// The address of the first adapter that answers its status; the search ends at the first
// adapter that cannot be reset.
bool FindAdapterAddress(BYTE address[6]) {
    LANA_ENUM lanas{};
    if (RunNetbios(NCBENUM, 0, &lanas, sizeof lanas) != NRC_GOODRET)
        return false;
    for (UCHAR i = 0; i < lanas.length; ++i) {
        if (RunNetbios(NCBRESET, lanas.lana[i], nullptr, 0) != NRC_GOODRET)
            return false;
        AdapterStatusAnswer answer{};
        if (RunNetbios(NCBASTAT, lanas.lana[i], &answer, sizeof answer) == NRC_GOODRET) {
            std::memcpy(address, answer.status.adapter_address, 6);
            return true;
        }
    }
    return false;
}

// The current time in seconds since 1 January 1970.
unsigned long long CurrentSeconds() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    unsigned long long ticks =
        (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    constexpr unsigned long long kUnixEpochTicks = 116444736000000000ULL;
    return ticks > kUnixEpochTicks ? (ticks - kUnixEpochTicks) / 10000000ULL : 0;
}

// The first value, 0 to 32767, of a linear congruential generator seeded with the time.
unsigned RandomFromTime() {
    uint32_t state = static_cast<uint32_t>(CurrentSeconds());
    state = state * 1103515245u + 12345u;
    return (state / 65536u) % 32768u;
}

} // namespace

BOOL MakeDriverJobId(char* buffer, size_t size) {
    if (!buffer || size < sizeof(DriverJobId))
        return FALSE;
    char text[64];
    BYTE address[6];
    if (FindAdapterAddress(address))
        std::snprintf(text, sizeof text, "%02X%02X%02X%02X%02X%02X", address[0], address[1],
                      address[2], address[3], address[4], address[5]);
    else
        std::snprintf(text, sizeof text, "ACDE48%06X", RandomFromTime());
    SYSTEMTIME now;
    GetLocalTime(&now);
    std::snprintf(text + 12, sizeof text - 12, "%02X%02X%02X%02X%02X%04X", now.wMonth, now.wDay,
                  now.wHour, now.wMinute, now.wSecond, now.wMilliseconds);
    std::memcpy(buffer, text, sizeof(DriverJobId));
    return TRUE;
}
