// The thread's last error.
#include <windows.h>

namespace {
// Each thread keeps its own code, ERROR_SUCCESS until SetLastError changes it.
thread_local DWORD lastError = ERROR_SUCCESS;
}

extern "C" DWORD WINAPI GetLastError(void) {
    return lastError;
}

extern "C" void WINAPI SetLastError(DWORD code) {
    lastError = code;
}
