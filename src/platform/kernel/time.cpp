// Time: the tick count and performance counter from the monotonic clock, the wall clock
// (or the fixed clock of the machine settings) as SYSTEMTIME and FILETIME, and Sleep.
#include "machine.h"

#include <time.h>

#include <cerrno>

using namespace qd::kernel;

namespace {

constexpr int64_t kTicksPerSecond = 10000000;           // FILETIME counts 100 ns
constexpr int64_t kUnixEpochTicks = 116444736000000000; // 1970-01-01 as a FILETIME

// CLOCK_MONOTONIC does not jump when the wall clock is set, so the tick count and performance
// counter built on it never go backward.
int64_t MonotonicNanoseconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The two 32-bit halves are joined as unsigned and only then cast to signed, so a set high bit
// gives a negative value.
int64_t TicksFromFileTime(const FILETIME& time) {
    return static_cast<int64_t>(static_cast<uint64_t>(time.dwHighDateTime) << 32 |
                                time.dwLowDateTime);
}

FILETIME FileTimeFromTicks(int64_t ticks) {
    return {static_cast<DWORD>(ticks & 0xFFFFFFFF), static_cast<DWORD>(ticks >> 32)};
}

SYSTEMTIME SystemTimeFromTm(const tm& fields, WORD milliseconds) {
    SYSTEMTIME time;
    // tm counts years from 1900 and months from 0, so a tm_mon of 0 gives wMonth 1.
    time.wYear = static_cast<WORD>(fields.tm_year + 1900);
    time.wMonth = static_cast<WORD>(fields.tm_mon + 1);
    time.wDayOfWeek = static_cast<WORD>(fields.tm_wday);
    time.wDay = static_cast<WORD>(fields.tm_mday);
    time.wHour = static_cast<WORD>(fields.tm_hour);
    time.wMinute = static_cast<WORD>(fields.tm_min);
    time.wSecond = static_cast<WORD>(fields.tm_sec);
    time.wMilliseconds = milliseconds;
    return time;
}

tm TmFromSystemTime(const SYSTEMTIME& time) {
    tm fields = {};
    fields.tm_year = time.wYear - 1900;
    fields.tm_mon = time.wMonth - 1;
    fields.tm_mday = time.wDay;
    fields.tm_hour = time.wHour;
    fields.tm_min = time.wMinute;
    fields.tm_sec = time.wSecond;
    // A tm_isdst of -1 lets mktime decide whether daylight saving applies.
    fields.tm_isdst = -1;
    return fields;
}

// The current time in 100 ns ticks since 1601 (UTC).
int64_t NowTicks() {
    // A fixed clock is read as local time: mktime interprets its fields in the host's time zone
    // and yields seconds since the epoch in UTC.
    if (auto fixed = FixedClock()) {
        tm fields = TmFromSystemTime(*fixed);
        time_t seconds = mktime(&fields);
        // Milliseconds times 10000 gives 100 ns ticks, e.g. 250 ms is 2,500,000 ticks.
        return kUnixEpochTicks + static_cast<int64_t>(seconds) * kTicksPerSecond +
               fixed->wMilliseconds * 10000;
    }
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return kUnixEpochTicks + static_cast<int64_t>(now.tv_sec) * kTicksPerSecond + now.tv_nsec / 100;
}

// Each field is checked against its own range only, not against the month; years run from 1601 to
// 30827.
bool IsValidSystemTime(const SYSTEMTIME& time) {
    return time.wYear >= 1601 && time.wYear <= 30827 && time.wMonth >= 1 && time.wMonth <= 12 &&
           time.wDay >= 1 && time.wDay <= 31 && time.wHour < 24 && time.wMinute < 60 &&
           time.wSecond < 60 && time.wMilliseconds < 1000;
}

} // namespace

extern "C" {

ULONGLONG WINAPI GetTickCount64(void) {
    return MonotonicNanoseconds() / 1000000;
}

DWORD WINAPI GetTickCount(void) {
    // Truncation to 32 bits makes the count wrap about every 49.7 days.
    return static_cast<DWORD>(GetTickCount64());
}

BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
    // The counter runs at 10 MHz, the same 100 ns unit QueryPerformanceCounter divides nanoseconds
    // down to.
    frequency->QuadPart = kTicksPerSecond;
    return TRUE;
}

BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* count) {
    count->QuadPart = MonotonicNanoseconds() / 100;
    return TRUE;
}

void WINAPI GetSystemTimeAsFileTime(LPFILETIME time) {
    *time = FileTimeFromTicks(NowTicks());
}

void WINAPI GetSystemTime(LPSYSTEMTIME time) {
    FILETIME now = FileTimeFromTicks(NowTicks());
    FileTimeToSystemTime(&now, time);
}

void WINAPI GetLocalTime(LPSYSTEMTIME time) {
    // A fixed clock is returned as given, without a zone shift, since NowTicks already reads it as
    // local time.
    if (auto fixed = FixedClock()) {
        *time = *fixed;
        return;
    }
    FILETIME now = FileTimeFromTicks(NowTicks()), local;
    FileTimeToLocalFileTime(&now, &local);
    FileTimeToSystemTime(&local, time);
}

BOOL WINAPI FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime) {
    int64_t ticks = TicksFromFileTime(*fileTime);
    // Values with the high bit set are negative here and rejected.
    if (ticks < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    int64_t sinceEpoch = ticks - kUnixEpochTicks;
    int64_t seconds = sinceEpoch / kTicksPerSecond;
    int64_t rest = sinceEpoch % kTicksPerSecond;
    // Division truncates toward zero, so before 1970 the remainder is negative; borrowing one
    // second keeps rest within 0 to 9,999,999, e.g. -1 tick gives seconds -1 and rest 9,999,999.
    if (rest < 0) {
        rest += kTicksPerSecond;
        --seconds;
    }
    time_t whole = static_cast<time_t>(seconds);
    tm fields;
    gmtime_r(&whole, &fields);
    *systemTime = SystemTimeFromTm(fields, static_cast<WORD>(rest / 10000));
    return TRUE;
}

BOOL WINAPI SystemTimeToFileTime(const SYSTEMTIME* systemTime, LPFILETIME fileTime) {
    if (!IsValidSystemTime(*systemTime)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    tm fields = TmFromSystemTime(*systemTime);
    fields.tm_isdst = 0;
    // timegm reads the fields as UTC, unlike mktime in NowTicks.
    time_t seconds = timegm(&fields);
    *fileTime =
        FileTimeFromTicks(kUnixEpochTicks + static_cast<int64_t>(seconds) * kTicksPerSecond +
                          systemTime->wMilliseconds * 10000);
    return TRUE;
}

BOOL WINAPI FileTimeToLocalFileTime(const FILETIME* fileTime, LPFILETIME localFileTime) {
    int64_t ticks = TicksFromFileTime(*fileTime);
    // The UTC seconds pick the zone offset in force at that instant; tm_gmtoff, in seconds east of
    // UTC, is added as ticks, e.g. 3600 adds 36,000,000,000.
    time_t seconds = static_cast<time_t>((ticks - kUnixEpochTicks) / kTicksPerSecond);
    tm fields;
    localtime_r(&seconds, &fields);
    *localFileTime =
        FileTimeFromTicks(ticks + static_cast<int64_t>(fields.tm_gmtoff) * kTicksPerSecond);
    return TRUE;
}

void WINAPI Sleep(DWORD milliseconds) {
    // E.g. 1500 ms becomes 1 s and 500,000,000 ns.
    timespec wait = {static_cast<time_t>(milliseconds / 1000),
                     static_cast<long>(milliseconds % 1000) * 1000000};
    // When a signal interrupts it, nanosleep stores the time still left in wait, so the loop
    // sleeps only the remainder; any other error ends the sleep.
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
    }
}

} // extern "C"
