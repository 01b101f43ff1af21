// qdhost query against a real snmpd, through the device-query library's own client and
// through the SNMP manager libraries of the machine, and against devices that stay silent,
// know another community or answer more than the client takes.
#include "support/run_qdhost.h"

#include <dev_query.h>
#include <snmp_agent.h>
#include <snmp_devices.h>
#include <temp_root.h>

#include <chrono>
#include <optional>

namespace {

using qdtest::RunQdhost;

enum class Path { OwnClient, SystemLibraries };

class QueryTest : public qdtest::RootedTest, public ::testing::WithParamInterface<Path> {
protected:
    void SetUp() override {
        // SystemLibraries passes true for both flags and OwnClient false for both, so each test
        // body below runs once per client path.
        bool system = GetParam() == Path::SystemLibraries;
        qdtest::InstallManagerLibraries(system, system);
    }

    // Each suite takes its own loopback address: index 0 here, 1 and 2 in the silent and talkative
    // suites, so their agents do not share an address.
    std::string address = qdtest::OwnLoopbackAddress(0);
};

TEST_P(QueryTest, TellsWhatTheDeviceSays) {
    qdtest::SnmpAgent agent(address, qdtest::kFullDevice, qdtest::kStoredData);
    qdtest::ProgramRun run = RunQdhost({"query", address}, root.path());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    // Each fragment is searched for on its own, so this checks that every line is present but not
    // the order between them; "Device " only checks that the header starts the way it should.
    for (const char* line :
         {"Device ", "  model: a supported model\n", "  PrnModel      ModelT610P\n",
          "  OpInTray      OpInTray34\n", "  OpOutTray     OpOutTrayX3\n",
          "  OpPunchKit    OpPunchKit807 (punch holes not told: the device answered 3)\n",
          "  OpMailBinKit  EnaOpMailBinKit\n", "  OpHDD         EnaOpHDD\n",
          "  Consumable2   level 100 %\n", "  Consumable3   level 25 %\n",
          "  Consumable11  status 4\n",
          "  kind 0:\n    11  FORM-A\n    13  FORM-C\n  kind 1:\n    12  FORM-B\n",
          "  list 0:\n    A1  P1\n    A3  P3\n  list 1:\n    A2  P2\n  list 2:\n    A2  P2\n"})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
}

TEST_P(QueryTest, PunchHolesAreReadFromTheirBits) {
    struct Case {
        std::optional<int> answer;
        const char* line;
    };
    // Each case pairs the device's punch-hole answer with the expected line: answers that are
    // decoded list the holes, other answers are echoed after "not told", and std::nullopt expects
    // nothing after the kit name.
    for (const Case& c : {
             Case{0x50, "  OpPunchKit    OpPunchKit807 (punch holes 2, 4)\n"},
             Case{0x7F, "  OpPunchKit    OpPunchKit807 (punch holes 2, 3, 4)\n"},
             Case{4,
                  "  OpPunchKit    OpPunchKit807 (punch holes not told: the device answered 4)\n"},
             Case{-1,
                  "  OpPunchKit    OpPunchKit807 (punch holes not told: the device answered -1)\n"},
             Case{-2,
                  "  OpPunchKit    OpPunchKit807 (punch holes not told: the device answered -2)\n"},
             Case{std::nullopt, "  OpPunchKit    OpPunchKit807\n"},
         }) {
        SCOPED_TRACE(c.line);
        // A fresh agent for each case, so one case's answer cannot leak into the next.
        qdtest::SnmpAgent agent(address, qdtest::FullDeviceWithPunchHoles(c.answer));
        qdtest::ProgramRun run = RunQdhost({"query", address}, root.path());
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_NE(run.output.find(c.line), std::string::npos) << run.output;
    }
}

TEST_P(QueryTest, AnotherModelIsSaidSo) {
    // The bare device gives the negative model line, the counterpart of the supported-model line
    // checked in TellsWhatTheDeviceSays.
    qdtest::SnmpAgent agent(address, qdtest::kBareDevice);
    qdtest::ProgramRun run = RunQdhost({"query", address}, root.path());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.output.find("  model: not a supported model\n"), std::string::npos) << run.output;
}

// snmpd that knows another community stays silent; the failure names the community the
// query asked with: the default by its text, the machine setting's by where it is set, never
// its text.
TEST_P(QueryTest, AnotherCommunityIsTheOneAskedWithNamed) {
    struct Case {
        const char* setting; // the machine's community setting; null: none
        std::string asked;
    };
    // Both expected messages share this prefix and differ only in how they name the community.
    const std::string port = "asked on UDP port 161 with ";
    for (const Case& c :
         {Case{nullptr, port + "the community \"mirdle\""},
          Case{"Sesame-42", port + "the community of the machine setting "
                                   "HKEY_LOCAL_MACHINE\\SOFTWARE\\BRELIX QUENTAR\\DeviceQuery\\"
                                   "Community"}}) {
        SCOPED_TRACE(c.asked);
        // Cases run in order, so the case with no setting runs before this test makes one.
        if (c.setting)
            qdtest::SetCommunitySetting(c.setting);
        // The agent knows only "private-7", which matches neither the default nor the setting, so
        // the query goes unanswered in both cases.
        qdtest::SnmpAgent agent(address, qdtest::kFullDevice, {}, "private-7");
        qdtest::ProgramRun run = RunQdhost({"query", address}, root.path());
        // A device that does not answer exits 1, while a malformed address exits 2 (see
        // AnAddressThatIsNoneIsAMistake).
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.output, "");
        EXPECT_EQ(run.errors, "qdhost: the device at " + address +
                                  " does not answer (no SNMP reply within the time-out, " +
                                  c.asked + ")\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, QueryTest,
                         ::testing::Values(Path::OwnClient, Path::SystemLibraries),
                         [](const auto& info) {
                             // Gives the instantiations readable names in test output instead of
                             // numeric indices.
                             return info.param == Path::OwnClient ? "OwnClient" : "SystemLibraries";
                         });

class SilentDeviceTest : public qdtest::RootedTest {};

TEST_F(SilentDeviceTest, IsOneLineAndAFailureAfterTheTimeOut) {
    std::string address = qdtest::OwnLoopbackAddress(1);
    // Returns no replies for every request, so the agent receives queries but never answers.
    qdtest::FakeAgent silent(
        address, [](const std::string&, int) { return std::vector<qdtest::FakeAgent::Reply>{}; });
    auto start = std::chrono::steady_clock::now();
    qdtest::ProgramRun run = RunQdhost({"query", address}, root.path());
    auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, "qdhost: the device at " + address +
                              " does not answer (no SNMP reply within the time-out, asked on "
                              "UDP port 161 with the community \"mirdle\")\n");
    // At least two requests show that the client retried before giving up.
    EXPECT_GE(silent.requests(), 2) << "the access query's retry";
    // The lower bound on elapsed time shows that the failure came from the time-out, not from an
    // early error.
    EXPECT_GE(waited, std::chrono::milliseconds(1500)) << "the access query waits its time-out";
}

TEST_F(SilentDeviceTest, AnAddressThatIsNoneIsAMistake) {
    // A space cannot appear in an address, so the command fails before any request is sent, with
    // exit code 2.
    qdtest::ProgramRun run = RunQdhost({"query", "two words"}, root.path());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.errors, "qdhost: \"two words\" is no device address\n");
}

class TalkativeDeviceTest : public qdtest::RootedTest {};

TEST_F(TalkativeDeviceTest, AReplyTooLongForTheClientIsSaidSo) {
    std::string address = qdtest::OwnLoopbackAddress(2);
    qdtest::FakeAgent talkative(address, [](const std::string& request, int) {
        // Tag 4 is the BER OCTET STRING type; its 5000-byte value pushes the whole reply past the
        // 4096-byte limit named in the expected error.
        std::string value = qdtest::ber::Tlv(4, std::string(5000, 'x'));
        return std::vector<qdtest::FakeAgent::Reply>{
            {qdtest::ber::Response("mirdle", qdtest::ber::RequestId(request), value)}};
    });
    qdtest::ProgramRun run = RunQdhost({"query", address}, root.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors, "qdhost: the device at " + address +
                              " answers with a reply too long for the SNMP client (over 4096 "
                              "bytes)\n");
}

} // namespace
