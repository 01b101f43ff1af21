// The community setting: the machine's REG_SZ value when it holds a text that fits, "mirdle"
// otherwise, and which of the two it is.
#include "community_setting.h"

#include <temp_root.h>

#include <cstring>
#include <string>

namespace {

// A case stores the raw bytes of the registry value, with or without a terminator. fromSetting
// tells whether ReadCommunity reports that the text came from the registry rather than from the
// default.
struct SettingCase {
    const char* what;
    bool present;
    DWORD type;
    std::string data; // the value's bytes, as stored
    const char* expected;
    bool fromSetting;
};

class CommunitySettingTest : public qdtest::RootedTest {};

TEST_F(CommunitySettingTest, Table) {
    // A value of kCommunitySize - 2 characters plus its terminator is accepted, while one more
    // character is refused and gives the default. An empty text also gives the default, but an
    // explicitly stored "mirdle" reports true, so the flag shows where the text came from, not
    // what it is.
    const std::string longest(kCommunitySize - 2, 'c');
    const SettingCase cases[] = {
        {"absent", false, REG_SZ, "", "mirdle", false},
        {"set", true, REG_SZ, std::string("Sesame-42", 10), "Sesame-42", true},
        {"no terminator stored", true, REG_SZ, "abc", "abc", true},
        {"longest that fits", true, REG_SZ, longest + '\0', longest.c_str(), true},
        {"one more than fits", true, REG_SZ, longest + "c" + '\0', "mirdle", false},
        {"far too long", true, REG_SZ, std::string(1000, 'x'), "mirdle", false},
        {"empty", true, REG_SZ, std::string(1, '\0'), "mirdle", false},
        {"another type", true, REG_BINARY, "bytes", "mirdle", false},
        {"the default's own text", true, REG_SZ, std::string("mirdle", 7), "mirdle", true},
    };
    for (auto& c : cases) {
        HKEY key;
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\BRELIX QUENTAR\\DeviceQuery", 0,
                                  nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        // The value is deleted first so that the absent case, and every other case, starts without
        // the previous case's value.
        RegDeleteValueA(key, "Community");
        if (c.present) {
            ASSERT_EQ(RegSetValueExA(key, "Community", 0, c.type,
                                     reinterpret_cast<const BYTE*>(c.data.data()),
                                     static_cast<DWORD>(c.data.size())),
                      ERROR_SUCCESS);
        }
        RegCloseKey(key);
        char community[kCommunitySize];
        // The buffer is filled with non-zero bytes, so a missing terminator or an unwritten buffer
        // shows up in the string comparison.
        std::memset(community, 0x5A, sizeof community);
        EXPECT_EQ(ReadCommunity(community), c.fromSetting) << c.what;
        EXPECT_STREQ(community, c.expected) << c.what;
    }
}

// A value under the current user's hive is ignored. Only the machine's key is read, so the default
// comes back with false.
TEST_F(CommunitySettingTest, TheUsersHiveIsNotTheMachines) {
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\BRELIX QUENTAR\\DeviceQuery", 0,
                              nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(key, "Community", 0, REG_SZ, reinterpret_cast<const BYTE*>("user"), 5),
              ERROR_SUCCESS);
    RegCloseKey(key);
    char community[kCommunitySize];
    EXPECT_FALSE(ReadCommunity(community));
    EXPECT_STREQ(community, "mirdle");
}

} // namespace
