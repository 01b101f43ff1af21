// Numbers as the pages show and read them: lengths in tenths of a millimetre and values in
// hundredths written with a decimal point, the character filter of numeric edits, and a few
// text helpers.
#pragma once

#include <windows.h>

#include <cstdint>

// The characters of the longer of the decimal texts of a and b, a sign included: the limit
// of an edit that takes values from a to b.
int DigitLimit(int32_t a, int32_t b);

// "12.5" for 125 tenths, "-0.5" for -5; "12.34" for 1234 hundredths. At most chars - 1
// characters reach the buffer.
void FormatTenths(int32_t value, WCHAR* buffer, int chars);
void FormatHundredths(int32_t value, WCHAR* buffer, int chars);

// Reads blanks, a sign, the integer digits and two decimal places after a point (a place
// that is not a digit counts 0): "12.57" is 1257 hundredths, "12.5" 1250. Tenths are the
// hundredths divided by 10 towards zero, so "12.57" is 125 tenths. No digits read as 0; an
// integer part too large for the result is held at the largest value.
int32_t ParseHundredths(const WCHAR* text);
int32_t ParseTenths(const WCHAR* text);

// Cuts the text at its first character that the edit does not take (digits always, "-"
// when minus is allowed, "." when the point is), puts the rest into the control and the
// caret at the cut. A text of allowed characters is left alone.
void FilterNumericEdit(HWND window, int control, const WCHAR* text, BOOL allowMinus,
                       BOOL allowPoint);

// A copy of the text in LocalAlloc memory with room for two more characters; none without a
// text or memory.
WCHAR* DuplicateText(const WCHAR* text);
// A new LocalAlloc text of both, the first freed; none (and nothing freed) when either is
// missing or memory runs out.
WCHAR* AppendText(WCHAR* text, const WCHAR* suffix);

// The picture library's name of a DoubleSides value (1 one-sided, 2 long edge, 3 short
// edge), at most chars characters with the terminator; empty for any other value.
void LoadDuplexName(int32_t doubleSides, WCHAR* buffer, int chars);
