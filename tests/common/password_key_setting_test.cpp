// The password key setting of the machine: read from the registry, installed as the module's
// password key, and refused when it is not 8 bytes of binary data.
#include "des_reference.h"

#include <common/des_keys.h>
#include <common/password_field.h>
#include <common/password_key_setting.h>

#include <temp_root.h>
#include <windows.h>

#include <gmock/gmock.h>

#include <cstring>

using namespace qdtest;

namespace {

class PasswordKeySettingTest : public RootedTest {
protected:
    // Clearing the installed key after each test keeps a key loaded by one test from enciphering
    // the fields checked by the next.
    void TearDown() override { SetDesPasswordKey(nullptr); }

    // Creates or opens the cipher-settings key under HKEY_LOCAL_MACHINE and writes the
    // password-key value with the given registry type and bytes; a failed ASSERT here ends only
    // this helper, not the calling test.
    static void WriteSetting(DWORD type, const Bytes& data) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kCipherSettingsKey, 0, nullptr, 0, KEY_WRITE,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        EXPECT_EQ(RegSetValueExW(key, kPasswordKeyValue, 0, type, data.data(),
                                 static_cast<DWORD>(data.size())),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }

    // The password field enciphered with whatever key the module has installed.
    static Bytes StoredField() {
        Bytes field(kShortPasswordFieldSize);
        EncipherField("secret", field.data(), kShortPasswordFieldSize);
        return field;
    }

    // The same field enciphered by openssl with the given key.
    static Bytes ReferenceField(const Bytes& key) {
        // The six characters of "secret" padded with zeros to one 8-byte DES block, enciphered in
        // ECB mode and cut to the short field size, so it equals the module's field only when both
        // used the same key.
        Bytes padded = {'s', 'e', 'c', 'r', 'e', 't', 0, 0};
        Bytes field = OpensslDesEcb(key, padded, true);
        field.resize(kShortPasswordFieldSize);
        return field;
    }

    // The key the module's own table gives for the password key's id and sub-id, which is the key
    // expected whenever no setting is installed.
    static Bytes TableKey() {
        uint8_t key[8];
        SelectDesKey(kPasswordKeyId, kPasswordKeySubId, nullptr, key);
        return Bytes(key, key + 8);
    }
};

TEST_F(PasswordKeySettingTest, WithoutTheSettingTheTableKeyIsUsed) {
    uint8_t key[8] = {};
    // With no value written, reading fails, loading installs nothing and the installed key stays
    // null, so enciphering falls back to the table key.
    EXPECT_FALSE(ReadPasswordKeySetting(key));
    EXPECT_FALSE(LoadPasswordKeySetting());
    EXPECT_EQ(DesPasswordKey(), nullptr);
    EXPECT_EQ(StoredField(), ReferenceField(TableKey()));
}

TEST_F(PasswordKeySettingTest, SettingReplacesThePasswordKey) {
    WriteSetting(REG_BINARY, kTestPasswordKey);
    uint8_t key[8] = {};
    // The 8 bytes read must be the ones written, and loading them must make the module encipher
    // with exactly that key.
    ASSERT_TRUE(ReadPasswordKeySetting(key));
    EXPECT_EQ(Bytes(key, key + 8), kTestPasswordKey);
    ASSERT_TRUE(LoadPasswordKeySetting());
    EXPECT_EQ(StoredField(), ReferenceField(kTestPasswordKey));
}

TEST_F(PasswordKeySettingTest, MalformedSettingsAreNotUsed) {
    // The cases are one byte short, one byte long, empty, and 8 bytes of type REG_SZ, so both the
    // length and the REG_BINARY type must hold for a setting to be used.
    struct Case {
        DWORD type;
        Bytes data;
    } cases[] = {
        {REG_BINARY, Bytes(7, 0x11)},
        {REG_BINARY, Bytes(9, 0x11)},
        {REG_BINARY, {}},
        {REG_SZ, {'k', 0, 'e', 0, 'y', 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.data.size());
        // A key is installed before each case so the checks below show that a refused setting
        // clears the installed key rather than leaving the earlier one in force.
        SetDesPasswordKey(kTestPasswordKey.data());
        WriteSetting(c.type, c.data);
        EXPECT_FALSE(LoadPasswordKeySetting());
        EXPECT_EQ(DesPasswordKey(), nullptr);
        EXPECT_EQ(StoredField(), ReferenceField(TableKey()));
    }
}

} // namespace
