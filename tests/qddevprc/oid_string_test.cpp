// The dotted-identifier parser of the own client.
#include "oid_string.h"
#include "snmp_memory.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The arcs the parser must produce. The list is empty for every text that must be refused.
struct ParseCase {
    const char* text;
    bool ok;
    std::vector<UINT> arcs;
};

TEST(ParseOidStringTest, Table) {
    const ParseCase cases[] = {
        {".1.3.6.1.2.1.1.2.0", true, {1, 3, 6, 1, 2, 1, 1, 2, 0}},
        {"1.3.6.1.2.1.1.2.0", true, {1, 3, 6, 1, 2, 1, 1, 2, 0}},
        {"1.3.", true, {1, 3, 0}},
        {"1..3", true, {1, 0, 3}},
        {"2.39.4294967295", true, {2, 39, 4294967295u}},
        {"1.3.4294967296", false, {}},       // above 32 bits
        {"1.3.1234567890123456", false, {}}, // more than 15 digits
        {"1", false, {}},
        {"3.1", false, {}},
        {"1.40", false, {}},
        {"1.3.x", false, {}},
        {"1.3 ", false, {}},
        {"", false, {}},
    };
    for (auto& c : cases) {
        // The identifier starts with a length of 7 and a non-null pointer, so the test would see a
        // parser that leaves them in place. Even on failure the parser must leave an empty
        // identifier that OwnSnmpOidFree accepts.
        AsnObjectIdentifier oid = {7, reinterpret_cast<UINT*>(1)};
        BOOL ok = ParseOidString(const_cast<LPSTR>(c.text), &oid);
        // The leading dot is optional, and an empty arc reads as 0, so "1.3." gives 1, 3, 0.
        // "2.39" is accepted but "1.40" is refused. A single arc, a trailing space, and any
        // non-digit fail.
        EXPECT_EQ(ok != FALSE, c.ok) << '"' << c.text << '"';
        EXPECT_EQ(std::vector<UINT>(oid.ids, oid.ids + oid.idLength), c.arcs) << c.text;
        OwnSnmpOidFree(&oid);
    }
}

TEST(ParseOidStringTest, AtMostOneHundredTwentyEightArcs) {
    // "1.3" followed by 126 arcs of ".7" makes exactly 128 arcs, the largest accepted. One more
    // arc is refused.
    std::string text = "1.3";
    for (int i = 2; i < 128; ++i)
        text += ".7";
    AsnObjectIdentifier oid;
    ASSERT_TRUE(ParseOidString(text.data(), &oid));
    EXPECT_EQ(oid.idLength, 128u);
    OwnSnmpOidFree(&oid);
    text += ".7";
    EXPECT_FALSE(ParseOidString(text.data(), &oid));
}

} // namespace
