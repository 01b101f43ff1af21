// Entry routine of QDUIPLUG.DLL.
#include <windows.h>

QD_EXPORT BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
