// Cuts of UTF-8 and UTF-16 texts that keep whole characters: a field of fixed size never
// ends inside a multi-byte sequence or between the halves of a surrogate pair.
#pragma once

#include <windef.h>

#include <cstddef>

// The length of the longest prefix of a UTF-8 text of `length` bytes that is at most `max`
// bytes long and ends on a code-point boundary.
size_t Utf8CutLength(const char* text, size_t length, size_t max);

// The length of the longest prefix of a UTF-16 text of `length` units that is at most `max`
// units long and does not split a surrogate pair.
size_t Utf16CutLength(const WCHAR* text, size_t length, size_t max);
