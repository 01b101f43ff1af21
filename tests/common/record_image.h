// A settings record written byte by byte at the persisted offsets, independently of the
// record's structure, and a comparison that names the offsets that differ.
#pragma once

#include <common/doc_settings.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace qdtest {

// Bytes are placed little-endian at explicit offsets, so an expected image does not depend on how
// the compiler lays out the record; bytes.at throws std::out_of_range for any offset at or past
// kDocSettingsSize.
struct RecordImage {
    std::array<uint8_t, kDocSettingsSize> bytes{};

    void U8(size_t at, int value) { bytes.at(at) = static_cast<uint8_t>(value); }
    // Low byte first: I16(10, -2) writes 0xFE at 10 and 0xFF at 11, since -2 & 0xFF is 0xFE and
    // (-2 >> 8) & 0xFF is 0xFF.
    void I16(size_t at, int value) {
        U8(at, value & 0xFF);
        U8(at + 1, (value >> 8) & 0xFF);
    }
    void U32(size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            U8(at + i, (value >> (8 * i)) & 0xFF);
    }
    void Text8(size_t at, const std::string& text) {
        for (size_t i = 0; i < text.size(); ++i)
            U8(at + i, text[i]);
    }
    // Each UTF-16 unit takes two bytes, low byte first; no terminator is written, so the zeros
    // already in the image end the text.
    void Text16(size_t at, const std::u16string& text) {
        for (size_t i = 0; i < text.size(); ++i)
            I16(at + 2 * i, text[i]);
    }
    int16_t ReadI16(size_t at) const {
        return static_cast<int16_t>(bytes.at(at) | bytes.at(at + 1) << 8);
    }
};

// Takes the record's raw bytes, padding included, so comparing against an image built with the
// writers above also checks the record's layout.
inline RecordImage ImageOf(const DocSettings& record) {
    RecordImage image;
    std::memcpy(image.bytes.data(), &record, sizeof record);
    return image;
}

// Lists every differing offset (at most 40) with both values.
inline ::testing::AssertionResult SameImage(const RecordImage& expected,
                                            const RecordImage& actual) {
    std::string differences;
    int count = 0;
    for (size_t i = 0; i < kDocSettingsSize; ++i) {
        // The count keeps growing past 40 so the total reported is exact, while only the first 40
        // differences are spelled out.
        if (expected.bytes[i] != actual.bytes[i] && ++count <= 40)
            differences += " @" + std::to_string(i) + ": expected " +
                           std::to_string(expected.bytes[i]) + " got " +
                           std::to_string(actual.bytes[i]) + "\n";
    }
    if (count == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << count << " bytes differ\n" << differences;
}

} // namespace qdtest
