// The DES cipher: published known answers, buffer encipherment against openssl, padding, and
// the choice of key from the table.
#include "des_reference.h"

#include <common/des_cipher.h>
#include <common/des_keys.h>

#include <gmock/gmock.h>

#include <cstring>

using namespace qdtest;

namespace {

using DesTest = PasswordKeyTest;

struct KnownAnswer {
    const char* key;
    const char* plain;
    const char* cipher;
};

// Known-answer vectors: key, plaintext and ciphertext, each as 16 hex digits.
const KnownAnswer kKnownAnswers[] = {
    {"133457799BBCDFF1", "0123456789ABCDEF", "85E813540F0AB405"},
    {"0E329232EA6D0D73", "8787878787878787", "0000000000000000"},
    {"0101010101010101", "95F8A5E5DD31D900", "8000000000000000"},
    {"0101010101010101", "166B40B44ABA4BD6", "0000000000000001"},
    {"8001010101010101", "0000000000000000", "95A8D72813DAA94D"},
    {"1046913489980131", "0000000000000000", "88D55E54F54C97B4"},
};

// Each vector is enciphered and the result deciphered with a schedule built for the other
// direction, which must give back the plaintext.
TEST(DesBlockTest, KnownAnswersBothWays) {
    for (const KnownAnswer& answer : kKnownAnswers) {
        SCOPED_TRACE(answer.key);
        Bytes key = FromHex(answer.key), block = FromHex(answer.plain);
        DesRoundKeys keys;
        DesKeySchedule(key.data(), kDesEncrypt, &keys);
        DesBlock(block.data(), &keys);
        EXPECT_EQ(ToHex(block), answer.cipher);
        DesKeySchedule(key.data(), kDesDecrypt, &keys);
        DesBlock(block.data(), &keys);
        EXPECT_EQ(ToHex(block), answer.plain);
    }
}

// Flipping the low bit of every key byte changes only the parity bits, so the ciphertext must stay
// the same.
TEST(DesBlockTest, ParityBitsOfTheKeyAreIgnored) {
    Bytes key = FromHex("133457799BBCDFF1"), flipped = key;
    for (uint8_t& b : flipped)
        b ^= 1;
    Bytes a = FromHex("0123456789ABCDEF"), b = a;
    DesRoundKeys keys;
    DesKeySchedule(key.data(), kDesEncrypt, &keys);
    DesBlock(a.data(), &keys);
    DesKeySchedule(flipped.data(), kDesEncrypt, &keys);
    DesBlock(b.data(), &keys);
    EXPECT_EQ(a, b);
}

// Deterministic bytes 0x31, 0x38, 0x3F and so on; the cast wraps past 255 in long buffers.
Bytes Plain(size_t length) {
    Bytes plain(length);
    for (size_t i = 0; i < length; ++i)
        plain[i] = static_cast<uint8_t>(0x31 + i * 7);
    return plain;
}

TEST_F(DesTest, PaddedEncipherMatchesOpenssl) {
    // The buffer is grown to the next multiple of 8 above the length and filled with 0xEE, so
    // padding must overwrite it. 13 bytes become 16, and a whole 8 becomes 16 with a full block of
    // padding, as out reports.
    for (size_t length : {0, 1, 3, 7, 8, 9, 13, 16, 23, 64, 72}) {
        SCOPED_TRACE(length);
        Bytes buffer = Plain(length);
        buffer.resize(length / 8 * 8 + 8, 0xEE);
        uint32_t out = 0;
        DesEncrypt(buffer.data(), static_cast<uint32_t>(length), kDesPadding, &out, kPasswordKeyId,
                   kPasswordKeySubId);
        EXPECT_EQ(out, length / 8 * 8 + 8);
        EXPECT_EQ(buffer, OpensslDesEcb(kTestPasswordKey, Plain(length), true));
    }
}

// Without padding only whole blocks are enciphered: of 13 bytes the first 8 change and the last 5
// stay as they were, and out equals the length.
TEST_F(DesTest, UnpaddedEncipherLeavesTheTailPlain) {
    for (size_t length : {8, 13, 16, 21, 64}) {
        SCOPED_TRACE(length);
        Bytes plain = Plain(length), buffer = plain;
        uint32_t out = 0;
        DesEncrypt(buffer.data(), static_cast<uint32_t>(length), kDesNoPadding, &out,
                   kPasswordKeyId, kPasswordKeySubId);
        EXPECT_EQ(out, length);
        size_t whole = length / 8 * 8;
        Bytes head(plain.begin(), plain.begin() + whole);
        EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + whole),
                  OpensslDesEcb(kTestPasswordKey, head, false));
        EXPECT_EQ(Bytes(buffer.begin() + whole, buffer.end()),
                  Bytes(plain.begin() + whole, plain.end()));
    }
}

// 13 bytes are 3 short of a block, so three bytes of value 3 are added; deciphering without
// padding shows them.
TEST_F(DesTest, PaddingBytesCountWhatIsMissing) {
    Bytes buffer = Plain(13);
    buffer.resize(16);
    uint32_t out = 0;
    DesEncrypt(buffer.data(), 13, kDesPadding, &out, kPasswordKeyId, kPasswordKeySubId);
    DesDecrypt(buffer.data(), 16, kDesNoPadding, kPasswordKeyId, kPasswordKeySubId);
    Bytes expected = Plain(13);
    expected.insert(expected.end(), {3, 3, 3});
    EXPECT_EQ(buffer, expected);
}

// Deciphering with padding reads the last byte n. For n from 1 to 8, the byte at 8 - n becomes 0
// to end the text, and the other bytes stay. 0, 9 and 0x85 are not padding, so nothing is zeroed.
TEST_F(DesTest, PaddedDecipherEndsTheTextAtThePadding) {
    struct Case {
        uint8_t last; // last plain byte of the block
        int zeroAt;   // which byte becomes 0, -1 for none
    };
    for (Case c : {Case{3, 5}, Case{1, 7}, Case{8, 0}, Case{0, -1}, Case{9, -1}, Case{0x85, -1}}) {
        SCOPED_TRACE(int(c.last));
        Bytes plain = {'a', 'b', 'c', 'd', 'e', 'f', 'g', c.last};
        Bytes buffer = plain;
        uint32_t out = 0;
        DesEncrypt(buffer.data(), 8, kDesNoPadding, &out, kPasswordKeyId, kPasswordKeySubId);
        DesDecrypt(buffer.data(), 8, kDesPadding, kPasswordKeyId, kPasswordKeySubId);
        if (c.zeroAt >= 0)
            plain[c.zeroAt] = 0;
        EXPECT_EQ(buffer, plain);
    }
}

// Of 19 bytes, two whole blocks are enciphered and deciphered; the last 3 are never touched.
TEST_F(DesTest, DecipherLeavesBytesBehindTheLastWholeBlock) {
    Bytes plain = Plain(19), buffer = plain;
    uint32_t out = 0;
    DesEncrypt(buffer.data(), 19, kDesNoPadding, &out, kPasswordKeyId, kPasswordKeySubId);
    DesDecrypt(buffer.data(), 19, kDesNoPadding, kPasswordKeyId, kPasswordKeySubId);
    EXPECT_EQ(buffer, plain);
}

// 5 bytes make no whole block, so nothing changes, even with padding asked for.
TEST_F(DesTest, DecipherOfLessThanABlockChangesNothing) {
    Bytes buffer = Plain(8), before = buffer;
    DesDecrypt(buffer.data(), 5, kDesPadding, kPasswordKeyId, kPasswordKeySubId);
    EXPECT_EQ(buffer, before);
}

// The key SelectDesKey gives for an id and sub id, as hex, optionally with a password key setting.
std::string KeyOf(int32_t id, int32_t subId, const uint8_t* passwordKey = nullptr) {
    uint8_t key[8];
    SelectDesKey(id, subId, passwordKey, key);
    return ToHex(Bytes(key, key + 8));
}

std::string TableKey(int index) {
    return ToHex(Bytes(DesKeyTable[index].key, DesKeyTable[index].key + 8));
}

// Twelve entries; the last, {-1, -1}, is the one taken when no other entry matches.
TEST(DesKeysTest, TableHoldsItsEntriesInOrder) {
    const int32_t expected[][2] = {{1, 0}, {2, 1}, {2, 2}, {3, 0}, {4, 0},   {5, 0},
                                   {5, 1}, {5, 2}, {5, 3}, {6, 0}, {255, 0}, {-1, -1}};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(DesKeyTable[i].id, expected[i][0]) << i;
        EXPECT_EQ(DesKeyTable[i].subId, expected[i][1]) << i;
    }
}

// Sub id 0 of id 2 takes entry 1. Any pair absent from the table falls back to entry 11, including
// (6, 1) even though (6, 0) exists.
TEST(DesKeysTest, SelectsByIdAndSubId) {
    const int end = 11;
    struct Case {
        int32_t id, subId;
        int entry;
    } cases[] = {
        {1, 0, 0},   {2, 0, 1},   {2, 1, 1},   {2, 2, 2},   {2, 3, end},  {4, 0, 4},     {5, 3, 8},
        {5, 4, end}, {6, 1, end}, {7, 0, end}, {7, 5, end}, {255, 0, 10}, {-1, -1, end},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyOf(c.id, c.subId), TableKey(c.entry)) << c.id << "/" << c.subId;
}

// A password key setting replaces only entry (4, 0); other ids keep their table keys, and unknown
// pairs still fall back to entry 11.
TEST(DesKeysTest, PasswordKeySettingReplacesOnlyEntry4) {
    const uint8_t setting[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(KeyOf(4, 0, setting), "0102030405060708");
    EXPECT_EQ(KeyOf(4, 1, setting), TableKey(11));
    EXPECT_EQ(KeyOf(5, 0, setting), TableKey(5));
    EXPECT_EQ(KeyOf(7, 0, setting), TableKey(11));
}

// kPasswordKeyId and kPasswordKeySubId select table entry 4 until a key is installed. The
// installed key is held globally and cleared at the end, so later tests see the table key again.
TEST(DesKeysTest, InstalledPasswordKeyIsUsedUntilCleared) {
    Bytes plain = Plain(8), withTable = plain, withSetting = plain;
    uint32_t out = 0;
    DesEncrypt(withTable.data(), 8, kDesNoPadding, &out, kPasswordKeyId, kPasswordKeySubId);
    EXPECT_EQ(withTable, OpensslDesEcb(FromHex(TableKey(4)), plain, false));

    SetDesPasswordKey(kTestPasswordKey.data());
    EXPECT_EQ(ToHex(Bytes(DesPasswordKey(), DesPasswordKey() + 8)), ToHex(kTestPasswordKey));
    DesEncrypt(withSetting.data(), 8, kDesNoPadding, &out, kPasswordKeyId, kPasswordKeySubId);
    EXPECT_EQ(withSetting, OpensslDesEcb(kTestPasswordKey, plain, false));

    SetDesPasswordKey(nullptr);
    EXPECT_EQ(DesPasswordKey(), nullptr);
}

} // namespace
