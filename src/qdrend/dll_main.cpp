// Entry routine of the rendering plug-in (both builds).
#include <windows.h>

QD_EXPORT BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
