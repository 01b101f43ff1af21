// The DES key table and the choice of a key by id and sub-id. The only key in use is the
// password key (id 4, sub-id 0), which enciphers the stored passwords and the passwords sent
// to the device; a machine setting may replace it. Every deliverable that ciphers links this
// one table, so the renderers decipher what the pages stored.
#pragma once

#include <cstdint>

struct DesKeyEntry {
    int32_t id;
    int32_t subId;
    uint8_t key[8];
};

inline constexpr int32_t kPasswordKeyId = 4;
inline constexpr int32_t kPasswordKeySubId = 0;

// Entries of one id stand together in ascending sub-id order; the table ends with the entry
// of id -1 and sub-id -1, whose key is used when no entry matches.
extern const DesKeyEntry DesKeyTable[];

// Copies the key of (id, subId) into `key`: the first entry of the id for sub-id 0, else the
// entry of that id with that sub-id, else the end entry's key. A non-null `passwordKey` (8
// bytes) replaces the key of entry 4/0.
void SelectDesKey(int32_t id, int32_t subId, const uint8_t* passwordKey, uint8_t key[8]);

// The module's password key setting: installed once when the module loads (a null key goes
// back to the table's own), read by every cipher call after that.
void SetDesPasswordKey(const uint8_t* key);
// The installed password key, or null while the table's own is in use.
const uint8_t* DesPasswordKey();
