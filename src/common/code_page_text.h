// UTF-16 texts in 8-bit fields: conversions into a code page or UTF-8 that keep whole
// characters, and the cut of a job name that serves as the default box file name.
#pragma once

#include <windef.h>

#include <cstddef>
#include <cstdint>

// Converts a UTF-16 text of `length` units into a code page (CP_ACP, a code page or
// CP_UTF8), as many whole characters as fit in `max` bytes, into `out` (at least max + 1
// bytes) followed by a zero. Characters the code page lacks become its default character.
// Returns the byte length.
size_t WideToCodePage(const WCHAR* text, size_t length, UINT codePage, char* out, size_t max);

// The UTF-16 units of the leading whole characters of a text whose form in a code page fits
// in `max` bytes (a character the code page cannot convert counts one byte per unit).
size_t CodePageFitUnits(const WCHAR* text, size_t length, UINT codePage, size_t max);

// The cut length of a job name: -1 when its form in the code page is at most 30 bytes; else
// the UTF-8 length of its leading characters whose code-page form fits in 30 bytes, so that
// cutting the UTF-8 job name there keeps the characters that fit, whole (a double-byte
// character that would straddle the 30th byte stays out).
int32_t JobNameCutLength(const WCHAR* name, size_t length, UINT codePage);
