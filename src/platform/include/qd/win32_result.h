// For the platform libraries' Windows calls: fail with a last error.
#pragma once

#include <windows.h>

namespace qd {

// Sets the last error and answers FALSE, the failure of a BOOL call (and 0 of a count).
inline BOOL Fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

// Sets the last error and answers the failure value of another call (null,
// INVALID_HANDLE_VALUE, ...).
template <typename T> T FailWith(DWORD error, T failure) {
    SetLastError(error);
    return failure;
}

} // namespace qd
