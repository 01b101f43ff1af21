// The driver job identifier: the first adapter that NetBIOS answers, or "ACDE48" and a value
// drawn from the clock, followed by the local time.
#include <common/driver_job_id.h>

#include <job_identity_values.h>
#include <nb30.h>
#include <temp_root.h>

#include <gmock/gmock.h>

#include <string>

using namespace qdtest;

namespace {

// Only the first adapter in the list may appear in the identifier.
constexpr qd::HardwareAddress kSecondAdapter = {0x02, 0x42, 0xAC, 0x11, 0x00, 0x02};

class DriverJobIdTest : public RootedTest {
protected:
    // The clock is stopped, so the time part of every identifier is the same.
    void SetUp() override { StopClockAtJobTime(); }
    void TearDown() override { qd::ResetNetbios(); }

    static std::string Make() {
        // Filling with '#' shows any byte that is left unwritten. The identifier is 26 characters,
        // 12 of address and 14 of time, and a terminator must follow.
        char id[sizeof(DriverJobId)];
        std::memset(id, '#', sizeof id);
        EXPECT_TRUE(MakeDriverJobId(id, sizeof id));
        EXPECT_EQ(id[26], 0);
        return std::string(id, 26);
    }
};

TEST_F(DriverJobIdTest, AdapterAddressThenLocalTime) {
    qd::SetNetbiosAdapters({kAdapter, kSecondAdapter});
    EXPECT_EQ(Make(), "001B213C4D5E"
                      "0C03090507002D");
}

TEST_F(DriverJobIdTest, WithoutAnAdapterAValueDrawnFromTheClock) {
    qd::SetNetbiosAdapters({});
    std::string id = Make();
    EXPECT_THAT(id, ::testing::MatchesRegex("ACDE48[0-9A-F]{6}0C03090507002D"));
    // Six hex digits, but the value drawn never exceeds 32767.
    EXPECT_LE(std::stoul(id.substr(6, 6), nullptr, 16), 32767u);
    EXPECT_EQ(Make(), id) << "the generator is seeded with the same second on every use";

    qd::SetNetbiosAdapters({kAdapter});
    // With an adapter present, a failed reset still gives the "ACDE48" form.
    qd::FailNetbiosReset(NRC_SYSTEM);
    EXPECT_EQ(Make().substr(0, 6), "ACDE48") << "a failed reset ends the search";
}

TEST_F(DriverJobIdTest, RefusesASmallBuffer) {
    // One byte short of the 27 that the identifier and its terminator need.
    char id[26];
    std::memset(id, '#', sizeof id);
    EXPECT_FALSE(MakeDriverJobId(id, sizeof id));
    EXPECT_FALSE(MakeDriverJobId(nullptr, 27));
    // A refused call writes nothing into the buffer.
    EXPECT_EQ(std::string(id, sizeof id), std::string(26, '#'));
}

TEST_F(DriverJobIdTest, TheMachinesOwnAdapterByDefault) {
    std::vector<qd::HardwareAddress> adapters = qd::HostAdapterAddresses();
    // The result depends on the host, so the test is skipped where no adapter exists.
    if (adapters.empty())
        GTEST_SKIP() << "this machine has no network adapter";
    char expected[13];
    std::snprintf(expected, sizeof expected, "%02X%02X%02X%02X%02X%02X", adapters[0][0],
                  adapters[0][1], adapters[0][2], adapters[0][3], adapters[0][4], adapters[0][5]);
    EXPECT_EQ(Make().substr(0, 12), expected);
}

} // namespace
