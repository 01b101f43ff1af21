// The machine setting that replaces the password key of the DES key table: the REG_BINARY
// value "PasswordKey" of 8 bytes under HKEY_LOCAL_MACHINE\SOFTWARE\BRELIX QUENTAR\Cipher.
// Every deliverable that ciphers reads it once when it loads, so the pages, the user-mode
// and the kernel-mode renderer use the same key.
#pragma once

#include <windef.h>

#include <cstdint>

inline constexpr WCHAR kCipherSettingsKey[] = u"SOFTWARE\\BRELIX QUENTAR\\Cipher";
inline constexpr WCHAR kPasswordKeyValue[] = u"PasswordKey";
inline constexpr DWORD kPasswordKeyBytes = 8;

// Reads the setting (user mode). TRUE with the key when the value is REG_BINARY of exactly
// 8 bytes; FALSE, with `key` untouched, when it is missing or of another type or size.
bool ReadPasswordKeySetting(uint8_t key[8]);

// Installs the setting as the module's password key (SetDesPasswordKey), or the table's own
// key when it is not set. Returns whether the setting was found.
bool LoadPasswordKeySetting();
