// Tells the user-interface plug-in that a page was applied: its common-UI callback hears the
// reason with the pages' callback block (sheet handle, sheet parameters, sheet function and,
// from a printer page, that page's installed options and user block).
#pragma once

#include "page_context.h"

// Nothing happens without a marked context, a reachable block or a callback; the callback's
// answer is not used.
void NotifyDriverCallback(const PageContext* context, WORD reason);
