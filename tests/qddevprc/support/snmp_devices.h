// Configurations of snmpd that play devices for the device-query tests: a fully equipped
// T610P with its stored forms and colour profiles (its punch-hole answer of the test's
// choosing), and another model without options.
#pragma once

#include "snmp_agent.h"

#include <optional>
#include <string>
#include <vector>

namespace qdtest {

#define STATUS ".1.3.6.1.4.1.52817.1.1.1.5.6.5.1.1"
#define OVERLAY ".1.3.6.1.4.1.47113.1.1.1.1.6.12.1.1."
#define PROFILE ".1.3.6.1.4.1.47113.1.1.1.1.6.13.1.1."

#define PUNCH_HOLES ".1.3.6.1.4.1.52817.1.1.1.5.6.4.1.3.1"

// A T610P with the second paper source, the three-bin output, the punch kit, the mail-bin kit
// and the hard disk; supplies and the stored forms and profiles; no punch-hole object.
#define FULL_DEVICE_BUT_PUNCH_HOLES                                                                \
    "sysObjectID .1.3.6.1.4.1.52817.1.1.1.2.1.15.3.2\n"                                            \
    "override .1.3.6.1.2.1.25.3.2.1.3.1 octet_str \"BRELIX QUENTAR stelvo T610P\"\n"               \
    "override " STATUS ".2 integer 2\n"                                                            \
    "override " STATUS ".5 integer 5\n"                                                            \
    "override " STATUS ".7 integer 7\n"                                                            \
    "override .1.3.6.1.2.1.25.2.3.1.1.2 integer 2\n"                                               \
    "override .1.3.6.1.2.1.43.11.1.1.8.1.1 integer -2\n"                                           \
    "override .1.3.6.1.2.1.43.11.1.1.9.1.1 integer 50\n"                                           \
    "override .1.3.6.1.2.1.43.11.1.1.8.1.2 integer 200\n"                                          \
    "override .1.3.6.1.2.1.43.11.1.1.9.1.2 integer 50\n"                                           \
    "override .1.3.6.1.2.1.43.11.1.1.8.1.4 integer 3\n"                                            \
    "override .1.3.6.1.2.1.43.11.1.1.9.1.4 integer 2\n"                                            \
    "override .1.3.6.1.2.1.43.11.1.1.8.1.5 integer 100\n"                                          \
    "override .1.3.6.1.2.1.43.11.1.1.9.1.5 integer 120\n"                                          \
    "override .1.3.6.1.2.1.43.11.1.1.8.1.9 integer 100\n"                                          \
    "override .1.3.6.1.2.1.43.11.1.1.9.1.9 integer 0\n"

// The full device whose punch-hole object answers the plain count 3.
inline constexpr char kFullDevice[] =
    FULL_DEVICE_BUT_PUNCH_HOLES "override " PUNCH_HOLES " integer 3\n";

// The full device whose punch-hole object answers the number, or that has none without one.
inline std::string FullDeviceWithPunchHoles(std::optional<int> answer) {
    std::string device = FULL_DEVICE_BUT_PUNCH_HOLES;
    if (answer)
        device += "override " PUNCH_HOLES " integer " + std::to_string(*answer) + "\n";
    return device;
}

inline const std::vector<PassTable> kStoredData = {
    {".1.3.6.1.4.1.47113.1.1.1.1.6.12",
     {OVERLAY "4.1.1 string FORM-A", OVERLAY "3.1.1 string 11", OVERLAY "2.1.1 integer 1",
      OVERLAY "4.1.2 string FORM-B", OVERLAY "3.1.2 string 12", OVERLAY "2.1.2 integer 2",
      OVERLAY "4.1.3 string FORM-C", OVERLAY "3.1.3 string 13", OVERLAY "2.1.3 integer 1"}},
    {".1.3.6.1.4.1.47113.1.1.1.1.6.13",
     {PROFILE "4.1.1 string P1", PROFILE "3.1.1 string A1", PROFILE "5.1.1 integer 1",
      PROFILE "4.1.2 string P2", PROFILE "3.1.2 string A2", PROFILE "5.1.2 integer 3",
      PROFILE "4.1.3 string P3", PROFILE "3.1.3 string A3", PROFILE "5.1.3 integer 2",
      PROFILE "4.1.4 string P4", PROFILE "3.1.4 string A4", PROFILE "5.1.4 integer 4"}},
};

// Another model (one more arc) that has none of the options; its punch object answers a
// string.
inline constexpr char kBareDevice[] =
    "sysObjectID .1.3.6.1.4.1.52817.1.1.1.2.1.15.3.2.1\n"
    "override .1.3.6.1.4.1.52817.1.1.1.5.6.4.1.3.1 octet_str \"3\"\n";

#undef STATUS
#undef OVERLAY
#undef PROFILE
#undef PUNCH_HOLES
#undef FULL_DEVICE_BUT_PUNCH_HOLES

} // namespace qdtest
