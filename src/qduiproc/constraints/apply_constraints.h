// One check of a page: conflicts, automatic changes, disabled features, conflict marks,
// status hints and hint marks, in this order.
#pragma once

#include "constraint_check.h"

// `displayMessages` 0 applies automatic changes without a notice; a check that is not
// interactive shows no message box at all.
uint32_t ApplyConstraints(const ConstraintCheck& check, int displayMessages, bool interactive);

// One check that is not interactive when some feature stands on the page (the template id in
// the high 16 bits of `target`); answers 1.
uint32_t ApplyConstraintsForPage(const ConstraintCheck& check, uint32_t target,
                                 int displayMessages);
