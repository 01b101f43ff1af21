// The machine's password key setting as a module installs it when it loads; built twice,
// against the user-mode reader (registry calls) and the kernel-mode one (the kernel's
// registry query), with the value written through the registry calls.
#include <temp_root.h>

#include <common/des_key_setting.h>
#include <common/des_keys.h>

#include <windows.h>

#include <cstring>
#include <vector>

using namespace qdtest;

namespace {

// QD_KEY_READER names the reader the binary is built with.
class DesKeySettingTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { SetDesPasswordKey(kOtherKey); }
    void TearDown() override { SetDesPasswordKey(nullptr); }

    static void SetValue(DWORD type, std::vector<BYTE> data) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kDesKeySettingKey, 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExW(key, kDesKeySettingValue, 0, type, data.data(),
                                 static_cast<DWORD>(data.size())),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }

    static constexpr uint8_t kOtherKey[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    TempRoot root;
};

TEST_P(DesKeySettingTest, EightBinaryBytesBecomeThePasswordKey) {
    SetValue(REG_BINARY, {1, 2, 3, 4, 5, 6, 7, 8});
    LoadDesPasswordKeySetting();
    const uint8_t expected[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_NE(DesPasswordKey(), nullptr);
    EXPECT_EQ(std::memcmp(DesPasswordKey(), expected, 8), 0);
}

TEST_P(DesKeySettingTest, WithoutAWellFormedSettingTheTablesKeyIsUsed) {
    LoadDesPasswordKeySetting();
    EXPECT_EQ(DesPasswordKey(), nullptr) << "no setting";
    const std::pair<DWORD, std::vector<BYTE>> malformed[] = {
        {REG_BINARY, {1, 2, 3, 4, 5, 6, 7}},
        {REG_BINARY, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {REG_DWORD, {1, 2, 3, 4}},
        {REG_SZ, {'1', 0, '2', 0, '3', 0, 0, 0}},
    };
    for (const auto& [type, data] : malformed) {
        SetDesPasswordKey(kOtherKey);
        SetValue(type, data);
        LoadDesPasswordKeySetting();
        EXPECT_EQ(DesPasswordKey(), nullptr) << type << " of " << data.size() << " bytes";
    }
}

INSTANTIATE_TEST_SUITE_P(QD_KEY_READER, DesKeySettingTest, ::testing::Values(0));

} // namespace
