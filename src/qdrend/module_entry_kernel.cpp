// The kernel-mode build's initialisation: the module semaphore, the tables from the
// capability file and the machine's password key setting at attach; the semaphore goes at
// detach. The load fails without the semaphore, which every count needs.
#include "module_semaphore.h"
#include "render_tables.h"

#include "common/password_key_setting.h"

#include <windef.h>

namespace {

constexpr ULONG kDetach = 0;
constexpr ULONG kAttach = 1;

} // namespace

QD_EXPORT BOOL WINAPI DllInitialize(ULONG reason) {
    if (reason == kAttach) {
        BOOL created = CreateModuleSemaphore();
        LoadPaperAndTrayTables();
        LoadPasswordKeySetting();
        return created;
    }
    if (reason == kDetach)
        DeleteModuleSemaphore();
    return TRUE;
}
