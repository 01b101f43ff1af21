// The device query of installed options, kept apart from the page's records: the device
// library's own record of a question and its answer does not meet them.
#pragma once

#include <windows.h>

inline constexpr size_t kOptionTextBytes = 32;

struct OptionQuestion {
    const char* option; // an option keyword, at most kOptionTextBytes bytes are read
};

struct OptionAnswer {
    char value[kOptionTextBytes]; // the keyword of the installed value, zero-terminated
    LONG punchHoles;              // what the device reported for its punch holes, else 0
};

// Asks the device at the address about each option; FALSE when the query fails (the answers
// are then of no account) or the device library lacks the query.
bool RequestOptions(const char* address, const OptionQuestion* questions, OptionAnswer* answers,
                    DWORD count);
