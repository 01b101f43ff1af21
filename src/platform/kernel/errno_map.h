// Host error numbers as Windows error codes.
#pragma once

#include <windows.h>

namespace qd::kernel {

// The Windows error for an errno; fallback for errors Windows has no better word for.
DWORD ErrorFromErrno(int error, DWORD fallback = ERROR_GEN_FAILURE);

} // namespace qd::kernel
