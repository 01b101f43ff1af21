// Entry routine of QDDLGRES.DLL, a library of dialog templates without program logic.
#include <windows.h>

namespace {

// The library's own module handle, kept from the process attach.
HINSTANCE g_module;

} // namespace

QD_EXPORT BOOL WINAPI DllInitialize(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        g_module = module;
    return TRUE;
}

QD_EXPORT BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
    return DllInitialize(module, reason, reserved);
}
