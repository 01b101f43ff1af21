// The Data Encryption Standard over 8-byte blocks, and the electronic-codebook encipherment
// of buffers with keys chosen from the key table by id and sub-id. Every call keeps its round
// keys and working data to itself, so any number of threads may cipher at once. Builds for
// kernel mode too: no heap, no exceptions.
#pragma once

#include <cstdint>

// The 16 round keys of one key, in the order a block is ciphered with (48 bits each).
struct DesRoundKeys {
    uint64_t round[16];
};

inline constexpr int kDesDecrypt = 0;
inline constexpr int kDesEncrypt = 1;

// Pad modes: 1 appends count-valued padding on encipherment and cuts it on decipherment.
inline constexpr int kDesNoPadding = 0;
inline constexpr int kDesPadding = 1;

// Computes the round keys of a key (bit 1 is the most significant bit of key[0]; parity
// bits are ignored) for encipherment (kDesEncrypt) or decipherment (kDesDecrypt).
void DesKeySchedule(const uint8_t key[8], int direction, DesRoundKeys* roundKeys);

// Enciphers or deciphers one block in place, as the round keys were scheduled.
void DesBlock(uint8_t block[8], const DesRoundKeys* roundKeys);

// Enciphers `length` bytes in place with the key of (id, subId). Whole blocks are
// enciphered; with kDesPadding, 8 - r bytes of value 8 - r follow the r remaining bytes and
// that block is enciphered too (the buffer needs room for length / 8 * 8 + 8 bytes), else the
// r bytes stay plain. *outLength receives the number of bytes that now hold cipher text.
void DesEncrypt(uint8_t* buffer, uint32_t length, int padMode, uint32_t* outLength, int32_t id,
                int32_t subId);

// Deciphers the whole blocks of `length` bytes in place with the key of (id, subId); bytes
// behind the last whole block stay. With kDesPadding, the first padding byte of the last
// block (as its last byte's value 1..8 tells) is set to 0, ending the text there. Lengths
// below one block are left alone.
void DesDecrypt(uint8_t* buffer, uint32_t length, int padMode, int32_t id, int32_t subId);
