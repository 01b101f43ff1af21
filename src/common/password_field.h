// Password fields of the settings record (65 or 9 bytes) and the renderer's 73-byte work
// field. A field holds either all zeros (no password) or the DES encipherment (password key)
// of its first size - 1 bytes: the text zero-padded to size - 1 bytes, followed by the first
// byte of the enciphered padding block.
#pragma once

#include <cstdint>

// Field sizes in use; any size of 8 n + 1 bytes up to the largest works.
inline constexpr uint32_t kUserPasswordFieldSize = 65;
inline constexpr uint32_t kShortPasswordFieldSize = 9;
inline constexpr uint32_t kLargestPasswordFieldSize = 73;

// Enciphers the zero-terminated text (at most size - 1 bytes of it are taken) into the
// field of `size` bytes; an empty text stores size zero bytes. Returns size, or 0 with
// nothing written for a null text or field or a size that is not 8 n + 1 up to 73.
uint32_t EncipherField(const char* text, uint8_t* field, uint32_t size);

// Deciphers a field of `size` bytes into `text` (room for size bytes), zero-terminated.
// Returns the text's length (at most size - 1), or 0 with nothing written for a null field or
// text or a size that EncipherField refuses.
uint32_t DecipherField(const uint8_t* field, char* text, uint32_t size);
