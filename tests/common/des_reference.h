// Reference DES-ECB encipherment by the openssl command-line program, hex helpers and the
// tests' own password key.
#pragma once

#include <common/des_keys.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qdtest {

using Bytes = std::vector<uint8_t>;

Bytes FromHex(const std::string& hex);
std::string ToHex(const Bytes& bytes);

// `openssl enc -des-ecb` of the bytes with an 8-byte key: PKCS#5 padding when `pad`, else
// none (the length must then be a multiple of 8). Fails the running test when openssl fails.
Bytes OpensslDesEcb(const Bytes& key, const Bytes& plain, bool pad);

// The tests' own password key, installed for the length of each test of a fixture derived
// from PasswordKeyTest.
inline const Bytes kTestPasswordKey = {0x3B, 0x38, 0x98, 0x37, 0x15, 0x20, 0xF7, 0x5E};

class PasswordKeyTest : public ::testing::Test {
protected:
    void SetUp() override { SetDesPasswordKey(kTestPasswordKey.data()); }
    void TearDown() override { SetDesPasswordKey(nullptr); }
};

} // namespace qdtest
