/*
 * Defines the module's object and server lock counts, both starting at zero.
 */
#include "module_state.h"

LONG ObjectCount = 0;
LONG ServerLockCount = 0;
