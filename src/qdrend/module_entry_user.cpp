// The user-mode build's entry routine: at process attach the module reads its tables from
// the capability file and installs the machine's password key setting.
#include "module_state.h"
#include "render_tables.h"

#include "common/password_key_setting.h"

#include <windows.h>

HINSTANCE ModuleHandle = nullptr;

QD_EXPORT BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        LoadPaperAndTrayTables();
        LoadPasswordKeySetting();
        ModuleHandle = instance;
    }
    return TRUE;
}
