// Entry routine of QDSPLUM.DLL.
#include <windows.h>

QD_EXPORT BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
