#include "password_field.h"

#include "des_cipher.h"
#include "des_keys.h"

#include <cstring>

namespace {

// The padded cipher text of the largest field: its size - 1 bytes and one padding block.
constexpr uint32_t kWorkBytes = kLargestPasswordFieldSize - 1 + 8;

bool UsableSize(uint32_t size) {
    return size > 1 && size <= kLargestPasswordFieldSize && (size - 1) % 8 == 0;
}

bool HoldsCipherText(const uint8_t* field, uint32_t size) {
    for (uint32_t i = 0; i + 1 < size; ++i)
        if (field[i] != 0)
            return true;
    return false;
}

} // namespace

uint32_t EncipherField(const char* text, uint8_t* field, uint32_t size) {
    if (!text || !field || !UsableSize(size))
        return 0;
    uint8_t work[kWorkBytes] = {};
    if (text[0] != 0) {
        // Only the text itself: what stands behind its terminator in the caller's buffer
        // (an older, longer password) must not reach the stored field.
        uint32_t length = 0;
        while (length < size - 1 && text[length] != 0) {
            work[length] = static_cast<uint8_t>(text[length]);
            ++length;
        }
        uint32_t cipherLength = 0;
        DesEncrypt(work, size - 1, kDesPadding, &cipherLength, kPasswordKeyId, kPasswordKeySubId);
    }
    std::memcpy(field, work, size);
    return size;
}

uint32_t DecipherField(const uint8_t* field, char* text, uint32_t size) {
    if (!field || !text || !UsableSize(size))
        return 0;
    uint8_t work[kWorkBytes] = {};
    std::memcpy(work, field, size);
    if (HoldsCipherText(field, size)) {
        DesDecrypt(work, size - 1, kDesPadding, kPasswordKeyId, kPasswordKeySubId);
        work[size - 1] = 0;
    }
    uint32_t length = 0;
    while (length < size - 1 && work[length] != 0) {
        text[length] = static_cast<char>(work[length]);
        ++length;
    }
    text[length] = 0;
    return length;
}
