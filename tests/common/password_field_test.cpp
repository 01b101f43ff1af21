// Password fields: what they store, round trips at the boundary lengths, stale bytes behind
// the text, and ciphering on several threads at once.
#include "des_reference.h"

#include <common/des_keys.h>
#include <common/password_field.h>

#include <gmock/gmock.h>

#include <cstring>
#include <string>
#include <thread>

using namespace qdtest;

namespace {

class PasswordFieldTest : public PasswordKeyTest {
protected:
    static Bytes Encipher(const std::string& text, uint32_t size) {
        // The buffer holds at least `size` bytes and a terminator, as EncipherField reads `size`
        // bytes.
        std::string buffer = text;
        buffer.resize(std::max<size_t>(size, text.size() + 1), '\0');
        // 0xCC in every byte shows any byte that EncipherField does not write.
        Bytes field(size, 0xCC);
        EXPECT_EQ(EncipherField(buffer.data(), field.data(), size), size);
        return field;
    }

    static std::string Decipher(const Bytes& field) {
        // Eight spare 'X' bytes show both an overrun and whether a terminator was written at
        // `length`.
        std::string text(field.size() + 8, 'X');
        uint32_t length =
            DecipherField(field.data(), text.data(), static_cast<uint32_t>(field.size()));
        EXPECT_EQ(text[length], '\0');
        return text.substr(0, length);
    }
};

// The stored form: the DES encipherment of the text zero-padded to size - 1 bytes, then the
// first byte of the enciphered padding block.
TEST_F(PasswordFieldTest, StoresTheZeroPaddedTextEnciphered) {
    for (uint32_t size :
         {kShortPasswordFieldSize, kUserPasswordFieldSize, kLargestPasswordFieldSize}) {
        SCOPED_TRACE(size);
        // For size 9, the eight padded bytes come back from openssl as 16 bytes: one text block
        // and one full padding block. Cutting to 9 keeps the first byte of the padding block. For
        // 65 the cut is 72 to 65.
        Bytes padded(size - 1, 0);
        std::memcpy(padded.data(), "secret", 6);
        Bytes expected = OpensslDesEcb(kTestPasswordKey, padded, true);
        expected.resize(size);
        EXPECT_EQ(Encipher("secret", size), expected);
    }
}

TEST_F(PasswordFieldTest, RoundTripsAtTheBoundaryLengths) {
    struct Case {
        uint32_t size;
        size_t length;
    } cases[] = {{9, 1}, {9, 7}, {9, 8}, {65, 1}, {65, 8}, {65, 9}, {65, 63}, {65, 64}, {73, 72}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << "/" << c.length);
        std::string text;
        for (size_t i = 0; i < c.length; ++i)
            text += static_cast<char>('!' + i % 90);
        EXPECT_EQ(Decipher(Encipher(text, c.size)), text);
    }
}

TEST_F(PasswordFieldTest, EmptyTextStoresZerosAndZerosGiveEmptyText) {
    for (uint32_t size : {9u, 65u}) {
        // Empty text stores zeros, not the cipher of a zero block.
        EXPECT_EQ(Encipher("", size), Bytes(size, 0));
        std::string text = "stale";
        EXPECT_EQ(DecipherField(Bytes(size, 0).data(), text.data(), size), 0u);
        EXPECT_EQ(text[0], '\0');
    }
}

TEST_F(PasswordFieldTest, StaleBytesBehindTheTextAreNotStored) {
    char buffer[65];
    std::memset(buffer, 0, sizeof buffer);
    // The longer text leaves bytes after the terminator of "short", and the field must not depend
    // on them.
    std::strcpy(buffer, "an-older-and-much-longer-password");
    std::strcpy(buffer, "short");
    Bytes field(65);
    EncipherField(buffer, field.data(), 65);
    EXPECT_EQ(field, Encipher("short", 65));
    EXPECT_EQ(Decipher(field), "short");
}

// A stale byte of value 1..8 at the end of the last block would be read back as padding and
// cut the text that many bytes before the block's end.
TEST_F(PasswordFieldTest, StaleCountBytesDoNotCutThePassword) {
    char buffer[9];
    // Every byte after the terminator is 7, a value that could pass for padding.
    std::memset(buffer, 0x07, sizeof buffer);
    std::strcpy(buffer, "pw12");
    Bytes field(9);
    EncipherField(buffer, field.data(), 9);
    EXPECT_EQ(Decipher(field), "pw12");
}

TEST_F(PasswordFieldTest, TextLongerThanTheFieldIsCut) {
    std::string text(80, 'k');
    // 80 characters in a 9-byte field keep only the first 8.
    EXPECT_EQ(Decipher(Encipher(text, 9)), std::string(8, 'k'));
}

TEST_F(PasswordFieldTest, RefusesNullBuffersAndUnusableSizes) {
    Bytes field(80, 0xAB);
    char text[80] = "abc";
    EXPECT_EQ(EncipherField(nullptr, field.data(), 9), 0u);
    EXPECT_EQ(EncipherField(text, nullptr, 9), 0u);
    EXPECT_EQ(DecipherField(nullptr, text, 9), 0u);
    EXPECT_EQ(DecipherField(field.data(), nullptr, 9), 0u);
    // None of these sizes is accepted, and the check below shows nothing is written for any of
    // them.
    for (uint32_t size : {0u, 1u, 8u, 10u, 81u}) {
        EXPECT_EQ(EncipherField(text, field.data(), size), 0u) << size;
        EXPECT_EQ(DecipherField(field.data(), text, size), 0u) << size;
    }
    EXPECT_EQ(field, Bytes(80, 0xAB));
    EXPECT_STREQ(text, "abc");
}

TEST_F(PasswordFieldTest, AnotherKeyCannotReadTheField) {
    Bytes field = Encipher("password", 65);
    // The field was made under kTestPasswordKey. After the key is reset, deciphering must not give
    // the text back.
    SetDesPasswordKey(nullptr);
    EXPECT_NE(Decipher(field), "password");
}

TEST_F(PasswordFieldTest, ThreadsCipherAtTheSameTime) {
    const int threads = 4, rounds = 200;
    std::vector<std::thread> workers;
    // Each thread counts into its own slot, so no two threads write the same int.
    std::vector<int> failures(threads, 0);
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([t, &failures] {
            for (int i = 0; i < rounds; ++i) {
                std::string text = "user" + std::to_string(t) + "-" + std::to_string(i);
                char buffer[65] = {};
                std::memcpy(buffer, text.data(), text.size());
                uint8_t field[65];
                char back[65];
                EncipherField(buffer, field, 65);
                DecipherField(field, back, 65);
                // Compares the text with the deciphered buffer up to its terminator.
                failures[t] += text != back;
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_THAT(failures, testing::Each(0));
}

} // namespace
