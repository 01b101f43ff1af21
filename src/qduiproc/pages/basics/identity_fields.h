// The texts of the job-identity dialogs between their edits and the record's 8-bit fields:
// plain texts in a code page (UTF-8 or the system's), and passwords, which the record keeps
// only enciphered. Clear copies of a password live only on the stack and are wiped.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

// The field's text (it ends at its first zero or its size), at most `maxChars` characters.
void ShowFieldText(HWND dialog, int control, const char* field, size_t bytes, UINT codePage,
                   int maxChars);
// The edit's first `maxChars` characters as whole characters in `bytes - 1` bytes, zero-filled.
void ReadFieldText(HWND dialog, int control, int maxChars, UINT codePage, char* field,
                   size_t bytes);

// The deciphered password in the (masked) edit.
void ShowPasswordField(HWND dialog, int control, const uint8_t* field, uint32_t bytes);
// The edit's password, enciphered into the field.
void StorePasswordField(HWND dialog, int control, uint8_t* field, uint32_t bytes);

// Cuts the edit's text to the characters whose system code page form fits in `maxBytes`
// (a double-byte character is never split), keeping the selection where it can.
void CutEditToBytes(HWND dialog, int control, size_t maxBytes);
