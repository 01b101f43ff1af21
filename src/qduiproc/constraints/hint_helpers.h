// Small helpers of the hint texts and of the constraint engine: joining collected messages,
// reading a number from a rule's option keyword, and choosing which of the two "Duplex"
// entries of the DoubleSides option table stands for the binding corner.
#pragma once

#include "feature_table.h"

#include <common/constraint_format.h>
#include <windows.h>

// Joins a message to the text in `buffer` (`chars` characters with the terminator): the first
// message is copied in, each further one follows an empty line. Inside the message the two
// characters backslash and n start a new line. Whatever does not fit is cut off.
void AppendMessageText(WCHAR* buffer, size_t chars, const WCHAR* text);

// The whole number of a rule's numeric option keyword: its leading digits, negative when the
// text starts with "-"; a decimal part is dropped ("12.5" reads as 12). Clamped to 32 bits.
int32_t ParseRuleNumber(const char16_t (&text)[qd::kRuleKeywordChars]);

// Makes the "Duplex" entry of value 3 (short edge) available and that of value 2 (long edge)
// not when the binding corner is 4 or more, and the reverse below 4; other entries keep their
// flag. The table ends at an entry with an empty keyword.
void SelectDuplexKeywordRow(DoubleSidesEntry* table, int32_t bindingCorner);
