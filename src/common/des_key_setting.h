// The machine setting that replaces the built-in password key of the DES cipher: the value
// "PasswordKey" (REG_BINARY, exactly 8 bytes) of the key SOFTWARE\BRELIX QUENTAR\Cipher of the
// local machine. Each module installs it once when it loads, so every module of the machine
// enciphers and deciphers with the same key; without the value (or with a malformed one) the
// table's own key stays in use.
#pragma once

inline constexpr char16_t kDesKeySettingKey[] = u"SOFTWARE\\BRELIX QUENTAR\\Cipher";
// The same key as kernel-mode code names it.
inline constexpr char16_t kDesKeySettingPath[] =
    u"\\Registry\\Machine\\SOFTWARE\\BRELIX QUENTAR\\Cipher";
inline constexpr char16_t kDesKeySettingValue[] = u"PasswordKey";
inline constexpr unsigned kDesKeySettingBytes = 8;

// Reads the setting and installs it (SetDesPasswordKey); the user-mode modules read it with
// the registry calls, the kernel-mode renderer with the kernel's registry query.
void LoadDesPasswordKeySetting();
