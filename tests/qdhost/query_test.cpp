// qdhost query against a real snmpd, through the device-query library's own client and
// through the SNMP manager libraries of the machine, and against a device that stays silent.
#include "support/run_qdhost.h"

#include <dev_query.h>
#include <snmp_agent.h>
#include <temp_root.h>

#include <chrono>

namespace {

using qdtest::RunQdhost;

#define STATUS ".1.3.6.1.4.1.52817.1.1.1.5.6.5.1.1"
#define OVERLAY ".1.3.6.1.4.1.47113.1.1.1.1.6.12.1.1."
#define PROFILE ".1.3.6.1.4.1.47113.1.1.1.1.6.13.1.1."

// A T610P with the second paper source, the three-bin output, the punch kit with three holes
// and the hard disk, its cyan at a quarter and its waste box empty; two stored forms and two
// colour profiles.
const char kDevice[] =
    "sysObjectID .1.3.6.1.4.1.52817.1.1.1.2.1.15.3.2\n"
    "override .1.3.6.1.2.1.25.3.2.1.3.1 octet_str \"BRELIX QUENTAR stelvo T610P\"\n"
    "override " STATUS ".2 integer 2\n"
    "override " STATUS ".5 integer 5\n"
    "override " STATUS ".7 integer 7\n"
    "override .1.3.6.1.4.1.52817.1.1.1.5.6.4.1.3.1 integer 3\n"
    "override .1.3.6.1.2.1.25.2.3.1.1.2 integer 2\n"
    "override .1.3.6.1.2.1.43.11.1.1.8.1.1 integer 200\n"
    "override .1.3.6.1.2.1.43.11.1.1.9.1.1 integer 50\n"
    "override .1.3.6.1.2.1.43.11.1.1.8.1.9 integer 100\n"
    "override .1.3.6.1.2.1.43.11.1.1.9.1.9 integer 0\n";

const std::vector<qdtest::PassTable> kStoredData = {
    {".1.3.6.1.4.1.47113.1.1.1.1.6.12",
     {OVERLAY "4.1.1 string FORM-A", OVERLAY "3.1.1 string 11", OVERLAY "2.1.1 integer 1",
      OVERLAY "4.1.2 string FORM-B", OVERLAY "3.1.2 string 12", OVERLAY "2.1.2 integer 2"}},
    {".1.3.6.1.4.1.47113.1.1.1.1.6.13",
     {PROFILE "4.1.1 string P1", PROFILE "3.1.1 string A1", PROFILE "5.1.1 integer 1",
      PROFILE "4.1.2 string P3", PROFILE "3.1.2 string A3", PROFILE "5.1.2 integer 3"}},
};

enum class Path { OwnClient, SystemLibraries };

class QueryTest : public qdtest::RootedTest, public ::testing::WithParamInterface<Path> {
protected:
    void SetUp() override {
        bool system = GetParam() == Path::SystemLibraries;
        qdtest::InstallManagerLibraries(system, system);
    }

    std::string address = qdtest::OwnLoopbackAddress(0);
};

TEST_P(QueryTest, TellsWhatTheDeviceSays) {
    qdtest::SnmpAgent agent(address, kDevice, kStoredData);
    qdtest::ProgramRun run = RunQdhost({"query", address}, root.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    for (const char* line :
         {"Device ", "  model: a supported model\n", "  PrnModel      ModelT610P\n",
          "  OpInTray      OpInTray34\n", "  OpOutTray     OpOutTrayX3\n",
          "  OpPunchKit    OpPunchKit807 (punch-hole count 3)\n",
          "  OpMailBinKit  EnaOpMailBinKit\n", "  OpHDD         EnaOpHDD\n",
          "  Consumable2   level 25 %\n", "  Consumable11  status 4\n",
          "  kind 0:\n    11  FORM-A\n  kind 1:\n    12  FORM-B\n",
          "  list 0:\n    A1  P1\n  list 1:\n    A3  P3\n  list 2:\n    A3  P3\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
}

TEST_P(QueryTest, AnotherModelIsSaidSo) {
    qdtest::SnmpAgent agent(address, "sysObjectID .1.3.6.1.4.1.52817.1.1.1.2.1.15.3.2.1\n");
    qdtest::ProgramRun run = RunQdhost({"query", address}, root.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("  model: not a supported model\n"), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Paths, QueryTest,
                         ::testing::Values(Path::OwnClient, Path::SystemLibraries),
                         [](const auto& info) {
                             return info.param == Path::OwnClient ? "OwnClient" : "SystemLibraries";
                         });

class SilentDeviceTest : public qdtest::RootedTest {};

TEST_F(SilentDeviceTest, IsOneLineAndAFailureAfterTheTimeOut) {
    std::string address = qdtest::OwnLoopbackAddress(1);
    qdtest::FakeAgent silent(
        address, [](const std::string&, int) { return std::vector<qdtest::FakeAgent::Reply>{}; });
    auto start = std::chrono::steady_clock::now();
    qdtest::ProgramRun run = RunQdhost({"query", address}, root.path());
    auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "qdhost: the device at " + address +
                           " does not answer (no SNMP reply within the time-out)\n");
    EXPECT_GE(silent.requests(), 2) << "the access query's retry";
    EXPECT_GE(waited, std::chrono::milliseconds(1500)) << "the access query waits its time-out";
}

TEST_F(SilentDeviceTest, AnAddressThatIsNoneIsAMistake) {
    qdtest::ProgramRun run = RunQdhost({"query", "two words"}, root.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "qdhost: \"two words\" is no device address\n");
}

} // namespace
