// UTF-16 text in the system code page, as each build converts it: the kernel library in the
// user-mode build, the engine's conversion in the kernel-mode build.
#pragma once

#include <windef.h>

#include <cstddef>

// Converts into the system ANSI code page the leading characters of a UTF-16 text of
// `length` units that fit whole in `max` bytes (a double-byte character is never split), into
// `out` (at least max + 1 bytes), and terminates it. Characters the code page lacks become
// its default character. Returns the byte length.
size_t WideToAnsi(const WCHAR* text, size_t length, char* out, size_t max);
