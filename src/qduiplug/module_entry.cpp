// Entry routine of QDUIPLUG.DLL: at process attach the module keeps its instance handle and
// registers the common controls its sheets use.
#include "module_state.h"

#include <commctrl.h>

QD_EXPORT BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH)
        return TRUE;
    ModuleInstance = instance;
    InitCommonControls();
    INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&classes);
    return TRUE;
}
