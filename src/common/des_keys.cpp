/*
 * Holds the key table and picks a key from it. FindEntry walks to the first entry of the id and,
 * for a nonzero sub-id, on through that id's entries to the matching sub-id, falling back to the
 * end entry. SelectDesKey copies that key, or the given password key when the choice is entry 4/0.
 */
#include "des_keys.h"

const DesKeyEntry DesKeyTable[] = {
    {1, 0, {0x84, 0x69, 0xBB, 0x06, 0xF0, 0xF1, 0x74, 0x85}},
    {2, 1, {0x0E, 0xE7, 0xF4, 0x48, 0xC1, 0xEF, 0xE1, 0x8D}},
    {2, 2, {0x2C, 0x1F, 0xCC, 0x26, 0x00, 0x86, 0xBF, 0xA8}},
    {3, 0, {0x17, 0x9F, 0x09, 0x9C, 0x35, 0xEF, 0xED, 0x3F}},
    {4, 0, {0x93, 0x70, 0x44, 0x19, 0x29, 0x59, 0x99, 0x62}},
    {5, 0, {0xA3, 0x24, 0xB1, 0x8F, 0x23, 0x0B, 0xD8, 0x58}},
    {5, 1, {0xDB, 0xD4, 0x03, 0x83, 0xAF, 0x84, 0x36, 0x33}},
    {5, 2, {0x56, 0x75, 0x9D, 0x2E, 0x26, 0x0A, 0xE1, 0x92}},
    {5, 3, {0x55, 0xD0, 0x1C, 0x73, 0x02, 0xCD, 0x23, 0xE8}},
    {6, 0, {0x64, 0x81, 0x3C, 0x08, 0x6E, 0xF4, 0xB0, 0xE2}},
    {255, 0, {0x5A, 0x5E, 0x4F, 0xC4, 0xB9, 0xFB, 0x37, 0x9E}},
    {-1, -1, {0x16, 0xF8, 0x27, 0x8B, 0x48, 0x66, 0x61, 0xB0}},
};

namespace {

uint8_t installedPasswordKey[8];
bool passwordKeyInstalled = false;

bool IsEnd(const DesKeyEntry& entry) {
    return entry.id == -1 && entry.subId == -1;
}

const DesKeyEntry& FindEntry(int32_t id, int32_t subId) {
    const DesKeyEntry* entry = DesKeyTable;
    while (!IsEnd(*entry) && entry->id != id)
        ++entry;
    // Sub-id 0 takes the id's first entry whatever its sub-id; an absent id has already reached
    // the end entry.
    if (IsEnd(*entry) || subId == 0)
        return *entry;
    for (; !IsEnd(*entry) && entry->id == id; ++entry)
        if (entry->subId == subId)
            return *entry;
    // The id is present but lacks the sub-id: skip ahead to the end entry, whose key is the
    // fallback.
    while (!IsEnd(*entry))
        ++entry;
    return *entry;
}

void CopyKey(const uint8_t* from, uint8_t key[8]) {
    for (int i = 0; i < 8; ++i)
        key[i] = from[i];
}

} // namespace

void SelectDesKey(int32_t id, int32_t subId, const uint8_t* passwordKey, uint8_t key[8]) {
    const DesKeyEntry& entry = FindEntry(id, subId);
    bool isPasswordEntry = entry.id == kPasswordKeyId && entry.subId == kPasswordKeySubId;
    CopyKey(passwordKey && isPasswordEntry ? passwordKey : entry.key, key);
}

void SetDesPasswordKey(const uint8_t* key) {
    // A null key clears only the flag; the old bytes stay but DesPasswordKey no longer returns
    // them.
    passwordKeyInstalled = key != nullptr;
    if (key)
        CopyKey(key, installedPasswordKey);
}

const uint8_t* DesPasswordKey() {
    return passwordKeyInstalled ? installedPasswordKey : nullptr;
}
