// The thread's queue of posted messages.
#pragma once

#include <windows.h>

namespace qd::user {

// Discards the messages posted to a window that is going away.
void DropPostedMessages(HWND window);
// Sends every message now in the queue to its window; answers how many were sent.
int DispatchPostedMessages();
void ResetMessageQueue();

} // namespace qd::user
