// Fuzz input as changes to a valid starting value: a list of patches, each a selector byte, a
// second selector byte, a 16-bit little-endian offset, a length byte and that many bytes. The
// empty input leaves the starting value as it is, so a target's seeds stay small while every
// byte of the value can still change. What the selectors mean is the target's own.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace qdtest {

struct FuzzPatch {
    uint8_t what;
    uint8_t which;
    uint16_t offset;
    std::span<const uint8_t> bytes;
};

// The patches of the input; a cut last patch keeps the bytes it has.
inline std::vector<FuzzPatch> ReadFuzzPatches(const uint8_t* data, size_t size) {
    std::vector<FuzzPatch> patches;
    constexpr size_t kHead = 5;
    for (size_t at = 0; at + kHead <= size;) {
        FuzzPatch patch{
            data[at], data[at + 1], static_cast<uint16_t>(data[at + 2] | data[at + 3] << 8), {}};
        size_t length = std::min<size_t>(data[at + 4], size - at - kHead);
        patch.bytes = {data + at + kHead, length};
        patches.push_back(patch);
        at += kHead + length;
    }
    return patches;
}

// Writes the patch's bytes at its offset, first growing the bytes with zeros where the patch
// reaches past their end; nothing lands past `limit`.
inline void WriteFuzzPatch(std::vector<uint8_t>& bytes, const FuzzPatch& patch, size_t limit) {
    if (patch.offset >= limit)
        return;
    size_t end = std::min<size_t>(patch.offset + patch.bytes.size(), limit);
    if (bytes.size() < end)
        bytes.resize(end);
    std::copy_n(patch.bytes.begin(), end - patch.offset, bytes.begin() + patch.offset);
}

// The input's patches over the bytes: a patch whose first selector has bit 0 set cuts them at
// its offset, any other writes its bytes (up to `limit`).
inline void ApplyFuzzPatches(std::vector<uint8_t>& bytes, const uint8_t* data, size_t size,
                             size_t limit) {
    for (const FuzzPatch& patch : ReadFuzzPatches(data, size)) {
        if (patch.what & 1)
            bytes.resize(std::min<size_t>(patch.offset, bytes.size()));
        else
            WriteFuzzPatch(bytes, patch, limit);
    }
}

} // namespace qdtest
