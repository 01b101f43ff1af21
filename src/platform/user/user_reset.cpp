// Starting over: every window destroyed, every handler, answer, record and queued message
// forgotten.
#include "clipboard.h"
#include "focus.h"
#include "message_queue.h"
#include "modal_runs.h"
#include "painting.h"
#include "records.h"
#include "window_store.h"

#include <qd/user_control.h>

namespace qd {

void ResetUserInterface() {
    for (HWND window : user::AllWindows())
        if (user::Window* w = user::Find(window); w && !w->parent)
            DestroyWindow(window);
    user::ResetFocusState();
    user::ResetMessageQueue();
    user::ResetPaintRecords();
    user::ResetModalRuns();
    user::ResetMessageBoxes();
    user::ResetHelpAndShell();
    user::ResetColorChooser();
    user::ClipboardText().clear();
}

} // namespace qd
