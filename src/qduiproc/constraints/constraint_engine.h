// The constraint engine as the pages and sub-dialogs call it: after each change of a
// constrained control (an interactive check) and when a page is set up or refreshed (a page
// pass). The engine refuses a change that a conflict rule forbids, applies the automatic
// changes that the rules demand (asking the user first when constraint messages are on),
// greys disabled controls, marks conflicting options and shows hint marks and status hints.
#pragma once

#include <windows.h>

#include <cstdint>

enum ConstraintAnswer : uint32_t {
    kConstraintNoContext = 0, // the page has no records (or the flag was set)
    kConstraintDone = 1,
    kConstraintDeclined = 100, // the user declined the automatic changes; nothing was written
    kConstraintConflict = 101, // a conflict was reported
};

// `target`: the id of the control the user changed in its low 16 bits, or 0 there and the
// page's or dialog's template id in its high 16 bits for a page pass. The page's new value is
// already in the records. `flag` is 0; any other value only binds the records and answers 0.
// The tooltip window may be null.
uint32_t OnConstrainedControlChange(uint32_t flag, HWND page, HWND tooltip, uint32_t target);

// The feature table, hint marks and status hints as the library has them when it loads.
void ResetConstraintEngine();
