// A fresh driver job identifier: where this machine is (a network adapter's address) and
// when the job started (the local time to the millisecond).
#pragma once

#include "job_identity.h"

// Writes a new identifier into `buffer`. FALSE, writing nothing, when the buffer is null or
// smaller than an identifier with its terminator (27 bytes).
BOOL MakeDriverJobId(char* buffer, size_t size);
