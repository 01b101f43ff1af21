// The machine and moment the job identity tests run on: one fixed network adapter and a
// clock stopped at 09:05:07.045 on 3 December, and the identifier made there.
#pragma once

#include <qd/kernel_control.h>
#include <qd/net_control.h>

#include <string>

namespace qdtest {

inline constexpr qd::HardwareAddress kAdapter = {0x00, 0x1B, 0x21, 0x3C, 0x4D, 0x5E};
inline constexpr char kJobIdOfThisMachine[] = "001B213C4D5E0C03090507002D";

inline void StopClockAtJobTime() {
    SYSTEMTIME at{};
    at.wYear = 2024;
    at.wMonth = 12;
    at.wDay = 3;
    at.wHour = 9;
    at.wMinute = 5;
    at.wSecond = 7;
    at.wMilliseconds = 45;
    qd::SetFixedClock(at);
}

inline std::u16string Repeat(const std::u16string& piece, int count) {
    std::u16string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

} // namespace qdtest
