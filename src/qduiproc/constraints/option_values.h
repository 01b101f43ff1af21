// The value an option keyword stands for in a feature's option table: the first entry with
// that keyword, compared case-sensitively, gives it.
#pragma once

#include "feature_table.h"

// FALSE when the table has no entry with the keyword (for DoubleSides: no available one).
BOOL FindOptionValue(const OptionTable& table, const char* keyword, int32_t* value);
