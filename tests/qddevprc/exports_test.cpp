// Every device query against a real snmpd, through both paths of the SNMP layer: the SNMP
// manager library stand-ins in the system folder (net-snmp underneath), and the own client
// when they are not there.
#include "support/dev_query.h"
#include "support/snmp_agent.h"
#include "support/snmp_devices.h"

#include <temp_root.h>

#include <chrono>
#include <cstring>
#include <string>

namespace {

using qdtest::DevQuery;
using qdtest::FakeAgent;
using qdtest::kBareDevice;
using qdtest::kFullDevice;
using qdtest::kStoredData;
using qdtest::PassTable;
using qdtest::SnmpAgent;

// Chooses whether the system folder holds both manager libraries or neither, and so which path the
// loaded library binds.
enum class Path { SystemLibraries, OwnClient };

class DevQueryTest : public qdtest::RootedTest, public ::testing::WithParamInterface<Path> {
protected:
    // The libraries must be in place before the load, because loading binds the layer. After the
    // load, MGMTAPI.DLL is mapped exactly when the system path was chosen.
    void SetUp() override {
        bool system = GetParam() == Path::SystemLibraries;
        qdtest::InstallManagerLibraries(system, system);
        q = qdtest::LoadDevQuery();
        ASSERT_NE(q.module, nullptr);
        EXPECT_EQ(GetModuleHandleW(reinterpret_cast<LPCWSTR>(u"MGMTAPI.DLL")) != nullptr, system);
    }
    // A failed assertion in SetUp can leave the module null, so it is freed only when it was
    // loaded.
    void TearDown() override {
        if (q.module)
            FreeLibrary(q.module);
    }

    std::string address = qdtest::OwnLoopbackAddress(0);
    DevQuery q;
};

// Fills the value with "stale" and sets the hole count to -7, so a test can tell which fields the
// request overwrote.
MibOptionEntry Option(const char* name) {
    MibOptionEntry entry = {};
    std::strcpy(entry.option, name);
    std::strcpy(entry.value, "stale");
    entry.punchHoles = -7;
    return entry;
}

TEST_P(DevQueryTest, AccessAndModel) {
    SnmpAgent agent(address, kFullDevice);
    EXPECT_TRUE(q.IsAccessOK(address.c_str()));
    EXPECT_TRUE(q.IsModelOK(address.c_str()));
}

TEST_P(DevQueryTest, AnotherModelIsRefusedButAnswersAccess) {
    SnmpAgent agent(address, kBareDevice);
    EXPECT_TRUE(q.IsAccessOK(address.c_str()));
    EXPECT_FALSE(q.IsModelOK(address.c_str()));
}

TEST_P(DevQueryTest, InstalledOptions) {
    SnmpAgent agent(address, kFullDevice);
    // The lowercase "opintray" still gets an answer, so option names are matched without regard to
    // case. Kit options answer with an Ena or Dis prefix, and the punch kit answers with its own
    // text and a hole count.
    MibOptionEntry entries[] = {Option("PrnModel"),   Option("opintray"),     Option("OpOutTray"),
                                Option("OpPunchKit"), Option("OpMailBinKit"), Option("OpSaddleKit"),
                                Option("OpDuplex"),   Option("OpHDD")};
    ASSERT_TRUE(q.OptionRequest(address.c_str(), 8, entries)) << GetLastError();
    const char* expected[] = {"ModelT610P",      "OpInTray34",     "OpOutTrayX3", "OpPunchKit807",
                              "EnaOpMailBinKit", "DisOpSaddleKit", "DisOpDuplex", "EnaOpHDD"};
    for (int i = 0; i < 8; ++i)
        EXPECT_STREQ(entries[i].value, expected[i]) << entries[i].option;
    EXPECT_EQ(entries[3].punchHoles, 3);
    EXPECT_EQ(entries[1].punchHoles, -7) << "only the punch-hole value writes the count";
}

TEST_P(DevQueryTest, OptionsOfADeviceWithoutThem) {
    SnmpAgent agent(address, kBareDevice);
    MibOptionEntry entries[] = {Option("OpInTray"), Option("OpPunchKit"), Option("Unknown"),
                                Option("OpHDD")};
    // Processing stops at the first entry that fails, "Unknown". Entries before it have been
    // filled: the missing tray and punch kit get their None texts, and the unknown name gets an
    // empty value. The entry after it keeps "stale".
    EXPECT_FALSE(q.OptionRequest(address.c_str(), 4, entries));
    EXPECT_STREQ(entries[0].value, "OpInTrayNone");
    EXPECT_STREQ(entries[1].value, "OpPunchKitNone");
    EXPECT_EQ(entries[1].punchHoles, -7) << "a punch object that answers no integer";
    EXPECT_STREQ(entries[2].value, "");
    EXPECT_STREQ(entries[3].value, "stale") << "entries after a failure are untouched";

    MibOptionEntry model = Option("PrnModel");
    // A bare device gives no model text, and unlike the missing options the model gets no None
    // text as a default.
    EXPECT_FALSE(q.OptionRequest(address.c_str(), 1, &model)) << "no model text, no default";
}

TEST_P(DevQueryTest, Supplies) {
    SnmpAgent agent(address, kFullDevice);
    const char* names[] = {"Consumable1", "Consumable2", "Consumable3", "Consumable4",
                           "Consumable5", "Consumable7", "consumable11"};
    constexpr int kCount = 7;
    MibSupplyEntry entries[kCount];
    for (int i = 0; i < kCount; ++i) {
        // Each entry is filled with non-zero bytes before its name is set, so any field the
        // request does not write shows up.
        std::memset(&entries[i], 0x5A, sizeof entries[i]);
        std::strcpy(entries[i].name, names[i]);
    }
    // Levels are percentages of capacity rounded to the nearest: 50 of 200 gives 25, and 2 of 3
    // gives 66.67, which rounds to 67. A level above the capacity, or a missing object, zeroes the
    // entry. The lowercase "consumable11" still matches.
    ASSERT_TRUE(q.MrkSupRequest(address.c_str(), kCount, entries));
    struct {
        LONG kind, value;
        DWORD extra;
    } expected[] = {
        {kSupplyNotQueried, 0, 0},             // not queried
        {kSupplyLevel, 100, RGB(0, 255, 255)}, // unknown capacity, some left
        {kSupplyLevel, 25, RGB(255, 0, 255)},  // 50 of 200
        {kSupplyNotQueried, 0, 0},             // no such object: zeroed
        {kSupplyLevel, 67, RGB(0, 0, 0)},      // 2 of 3, rounded to the nearest
        {kSupplyNotQueried, 0, 0},             // more than the capacity: zeroed
        {kSupplyStatus, 4, 0},                 // waste level 0 with the flag
    };
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(entries[i].kind, expected[i].kind) << names[i];
        EXPECT_EQ(entries[i].value, expected[i].value) << names[i];
        EXPECT_EQ(entries[i].extra, expected[i].extra) << names[i];
    }
    MibSupplyEntry unknown = {};
    std::strcpy(unknown.name, "Toner");
    // A name outside the supply table fails the request.
    EXPECT_FALSE(q.MrkSupRequest(address.c_str(), 1, &unknown));
}

TEST_P(DevQueryTest, OverlayFormsByKind) {
    SnmpAgent agent(address, kFullDevice, kStoredData);
    // Kind 0 returns one block: a header directly followed by its entries. FreeOverlayInfo
    // releases the block and returns null. Kind 1 returns the other forms, and kind 2 is refused
    // with ERROR_INVALID_PARAMETER.
    MibOverlayList* forms = q.OverlayRequest(address.c_str(), 0);
    ASSERT_NE(forms, nullptr) << GetLastError();
    ASSERT_EQ(forms->count, 2u);
    EXPECT_EQ(reinterpret_cast<BYTE*>(forms->entries), reinterpret_cast<BYTE*>(forms + 1));
    EXPECT_STREQ(forms->entries[0].columnA, "11");
    EXPECT_STREQ(forms->entries[0].columnB, "FORM-A");
    EXPECT_STREQ(forms->entries[1].columnB, "FORM-C");
    EXPECT_EQ(q.FreeOverlayInfo(forms), nullptr);

    MibOverlayList* others = q.OverlayRequest(address.c_str(), 1);
    ASSERT_NE(others, nullptr);
    ASSERT_EQ(others->count, 1u);
    EXPECT_STREQ(others->entries[0].columnB, "FORM-B");
    q.FreeOverlayInfo(others);

    SetLastError(0);
    EXPECT_EQ(q.OverlayRequest(address.c_str(), 2), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_P(DevQueryTest, ColourProfilesInTheirLists) {
    SnmpAgent agent(address, kFullDevice, kStoredData);
    // The three lists live in one block, packed back to back after the header in list order. "P2"
    // belongs to both list 1 and list 2, so it is stored once in each.
    MibProfileLists* profiles = q.ProfileRequest(address.c_str());
    ASSERT_NE(profiles, nullptr) << GetLastError();
    ASSERT_EQ(profiles->lists[0].count, 2u);
    EXPECT_STREQ(profiles->lists[0].entries[0].columnB, "P1");
    EXPECT_STREQ(profiles->lists[0].entries[1].columnB, "P3");
    EXPECT_STREQ(profiles->lists[0].entries[1].columnA, "A3");
    ASSERT_EQ(profiles->lists[1].count, 1u);
    ASSERT_EQ(profiles->lists[2].count, 1u);
    EXPECT_STREQ(profiles->lists[1].entries[0].columnB, "P2");
    EXPECT_STREQ(profiles->lists[2].entries[0].columnB, "P2");
    // The arrays follow the header back to back.
    EXPECT_EQ(reinterpret_cast<BYTE*>(profiles->lists[0].entries),
              reinterpret_cast<BYTE*>(profiles + 1));
    EXPECT_EQ(profiles->lists[1].entries, profiles->lists[0].entries + 2);
    EXPECT_EQ(profiles->lists[2].entries, profiles->lists[1].entries + 1);
    EXPECT_EQ(q.FreeProfileInfo(profiles), nullptr);
}

// An empty table still gives a non-null result with zero counts, so a table with no rows is a
// success, not a failure.
TEST_P(DevQueryTest, EmptyTables) {
    SnmpAgent agent(address, kFullDevice);
    MibOverlayList* forms = q.OverlayRequest(address.c_str(), 0);
    ASSERT_NE(forms, nullptr);
    EXPECT_EQ(forms->count, 0u);
    q.FreeOverlayInfo(forms);
    MibProfileLists* profiles = q.ProfileRequest(address.c_str());
    ASSERT_NE(profiles, nullptr);
    for (auto& list : profiles->lists)
        EXPECT_EQ(list.count, 0u);
    q.FreeProfileInfo(profiles);
}

TEST_P(DevQueryTest, MissingArgumentsAreRefused) {
    MibOptionEntry option = Option("OpHDD");
    MibSupplyEntry supply = {};
    // A null agent and an empty agent string are refused alike with ERROR_INVALID_PARAMETER. The
    // error is reset for each round so that each round's value is checked on its own.
    for (const char* agent : {static_cast<const char*>(nullptr), ""}) {
        SetLastError(0);
        EXPECT_FALSE(q.IsAccessOK(agent));
        EXPECT_FALSE(q.IsModelOK(agent));
        EXPECT_FALSE(q.OptionRequest(agent, 1, &option));
        EXPECT_FALSE(q.MrkSupRequest(agent, 1, &supply));
        EXPECT_EQ(q.OverlayRequest(agent, 0), nullptr);
        EXPECT_EQ(q.ProfileRequest(agent), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
    // A missing entry array is refused as well, and freeing a null list returns null.
    EXPECT_FALSE(q.OptionRequest(address.c_str(), 1, nullptr));
    EXPECT_FALSE(q.MrkSupRequest(address.c_str(), 1, nullptr));
    EXPECT_EQ(q.FreeOverlayInfo(nullptr), nullptr);
}

TEST_P(DevQueryTest, TablesAreHandedOut) {
    const MibModelCheckRecord* models = q.ModelCheckInfo();
    ASSERT_NE(models, nullptr);
    int count = 0;
    // The model check table ends at the first record that is not enabled. All six enabled records
    // check sysObjectID.
    while (models[count].enabled)
        EXPECT_STREQ(models[count++].oid, ".1.3.6.1.2.1.1.2.0");
    EXPECT_EQ(count, 6);
    EXPECT_EQ(q.OptionReqInfo()->count, 8u);
    EXPECT_STREQ(q.OptionReqInfo()->rows[3].values[0].name, "PunchHoleNum");
    EXPECT_EQ(q.MrkSupReqInfo()->itemCount, 12u);
    EXPECT_EQ(q.OvlReqInfo()->filters[1].values[0], 2);
    EXPECT_EQ(q.CMProfReqInfo()->filters[0].valueCount, 2u);
}

// The community of the machine setting is the one the agent gets; one it does not know is
// refused by the agent, which then stays silent.
TEST_P(DevQueryTest, TheCommunityComesFromTheMachineSetting) {
    // The setting is changed after the library has loaded and still takes effect, so the community
    // is read for each query. The agent compares it with case, so "sesame-42" is refused and the
    // agent gives no answer.
    SnmpAgent agent(address, kFullDevice, {}, "Sesame-42");
    qdtest::SetCommunitySetting("Sesame-42");
    EXPECT_TRUE(q.IsAccessOK(address.c_str()));
    EXPECT_TRUE(q.IsModelOK(address.c_str()));
    qdtest::SetCommunitySetting("sesame-42");
    EXPECT_FALSE(q.IsAccessOK(address.c_str()));
}

TEST_P(DevQueryTest, ASilentDeviceTimesOutAfterTheConfiguredTime) {
    FakeAgent silent(address,
                     [](const std::string&, int) { return std::vector<FakeAgent::Reply>{}; });
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(q.IsAccessOK(address.c_str()));
    auto waited = std::chrono::steady_clock::now() - start;
    // One second for each of the two sends.
    EXPECT_GE(waited, std::chrono::milliseconds(1900));
    EXPECT_EQ(silent.requests(), 2);
}

// The name generator gives each instance a readable suffix instead of an index.
INSTANTIATE_TEST_SUITE_P(BothPaths, DevQueryTest,
                         ::testing::Values(Path::SystemLibraries, Path::OwnClient),
                         [](const ::testing::TestParamInfo<Path>& info) {
                             return info.param == Path::SystemLibraries ? "SystemLibraries"
                                                                        : "OwnClient";
                         });

} // namespace
