// Modal runs: a dialog or sheet that a handler (registered by the test or the host) plays
// through, instead of a message loop waiting for a person.
#pragma once

#include "dialog_manager.h"

#include <qd/user_control.h>

#include <string>

namespace qd::user {

// What the run is called in the failure records ("dialog 113", "dialog \"Caption\"", ...).
struct ModalKey {
    int templateId = -1;
    std::u16string caption;
    bool propertySheet = false;
};

// What a modal run must give back when it ends: the owner's enabled state and the focus.
struct ModalRun {
    HWND owner = nullptr;
    bool ownerWasEnabled = false;
    HWND focusBefore = nullptr;
};

// Starts a modal run before its window is made: notes the focus and disables the owner's
// top-level window.
ModalRun BeginModal(HWND owner);
// Ends a modal run: enables the owner again and gives the focus back.
void EndModal(const ModalRun& run);
// Runs a modal dialog or sheet made already: shows the window, runs the handler and the
// posted messages, then gives the owner and the focus back and destroys the window. A null
// window (it could not be made) only ends the run. Answers the result given to EndDialog, or
// -1 when the window could not be made, no handler was registered, or the handler left the
// window open.
INT_PTR RunModal(HWND window, const ModalRun& run, const ModalKey& key);
void ResetModalRuns();

} // namespace qd::user
