// Entry routine of QDIMAGES.DLL, a resource library: nothing to set up.
#include <windows.h>

QD_EXPORT BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) {
    return TRUE;
}
