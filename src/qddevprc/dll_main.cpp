// Entry routine of QDDEVPRC.DLL.
#include <windows.h>

QD_EXPORT BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
