// The spooler's calls that are asked for a size first and then read: what they read can grow
// between the two calls when another program changes it, so they are asked again with the
// larger size until the read is whole, as Windows programs ask them.
#pragma once

#include <windows.h>

#include <algorithm>
#include <vector>

namespace qdhost {

// The buffer of a call of the BOOL kind (GetPrinterW, GetPrinterDriverW, EnumPrintersW,
// EnumFormsW, ...), called as call(buffer, size, &needed). Empty when the call fails (its
// error is the last error) and when it has nothing to give.
template <typename Call> std::vector<BYTE> SpoolerBuffer(Call call) {
    std::vector<BYTE> buffer;
    for (;;) {
        DWORD size = static_cast<DWORD>(buffer.size());
        DWORD needed = 0;
        if (call(buffer.empty() ? nullptr : buffer.data(), size, &needed))
            return buffer;
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || needed <= size)
            return {};
        buffer.resize(needed);
    }
}

// The data of a call of the GetPrinterDataW kind, which answers ERROR_MORE_DATA while the
// buffer is too small, called as call(buffer, size, &needed): the data, or the call's error.
template <typename Call> std::vector<BYTE> SpoolerData(Call call, DWORD& error) {
    std::vector<BYTE> data;
    for (;;) {
        DWORD size = static_cast<DWORD>(data.size());
        DWORD needed = 0;
        error = call(data.empty() ? nullptr : data.data(), size, &needed);
        if (error == ERROR_SUCCESS) {
            data.resize(std::min(needed, size));
            return data;
        }
        if (error != ERROR_MORE_DATA || needed <= size)
            return {};
        data.resize(needed);
    }
}

} // namespace qdhost
