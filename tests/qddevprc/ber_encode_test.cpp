// The encoder against known vectors (the GET below was checked once with openssl asn1parse).
#include "ber_encode.h"
#include "oid_string.h"
#include "snmp_memory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Hex prints a buffer's bytes as lowercase hex pairs separated by spaces, so the bytes 0x02 0x01
// 0x00 read "02 01 00". The tests encode integers, TLV headers, object identifiers and a whole GET
// message, compare each with the expected hex, and free every buffer with BerFree. OneBinding
// builds a one-entry binding list with OwnSnmpMemAlloc, which OwnSnmpVarBindListFree later frees.
std::string Hex(const SnmpBerBuffer& buffer) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (UINT32 i = 0; i < buffer.length; ++i) {
        if (i)
            text += ' ';
        // The high nibble comes first, then the low nibble.
        text += digits[buffer.bytes[i] >> 4];
        text += digits[buffer.bytes[i] & 15];
    }
    return text;
}

struct IntegerCase {
    LONG value;
    const char* encoding;
};

TEST(BerEncodeTest, IntegersTakeTheFewestBytes) {
    // Two's complement in the fewest bytes that keep the sign: 128 needs a leading 00, since 80
    // alone would read as -128, and -129 needs ff 7f.
    const IntegerCase cases[] = {
        {0, "02 01 00"},
        {127, "02 01 7f"},
        {128, "02 02 00 80"},
        {256, "02 02 01 00"},
        {-1, "02 01 ff"},
        {-128, "02 01 80"},
        {-129, "02 02 ff 7f"},
        {0x7FFFFFFF, "02 04 7f ff ff ff"},
        {LONG(0x80000000), "02 04 80 00 00 00"},
    };
    for (auto& c : cases) {
        SnmpBerBuffer buffer;
        ASSERT_TRUE(BerEncodeInteger(c.value, &buffer));
        EXPECT_EQ(Hex(buffer), c.encoding) << c.value;
        BerFree(&buffer);
    }
}

// 127 fits the short form. Longer contents use 82 followed by two length bytes, even for 128 to
// 255, and 65536 needs three length bytes: 83 01 00 00.
TEST(BerEncodeTest, LengthForms) {
    struct {
        UINT32 length;
        const char* header;
    } cases[] = {{127, "30 7f"},
                 {128, "30 82 00 80"},
                 {255, "30 82 00 ff"},
                 {200, "30 82 00 c8"},
                 {65536, "30 83 01 00 00"}};
    for (auto& c : cases) {
        std::vector<BYTE> contents(c.length, 0x55);
        SnmpBerBuffer buffer;
        ASSERT_TRUE(BerEncodeTlv(0x30, contents.data(), c.length, &buffer));
        std::string header = c.header;
        // Only the header is compared, since the contents are just the filler 0x55.
        EXPECT_EQ(Hex(buffer).substr(0, header.size()), header);
        BerFree(&buffer);
    }
}

SnmpVarBindList OneBinding(const char* oid) {
    SnmpVarBindList list;
    list.list = static_cast<SnmpVarBind*>(OwnSnmpMemAlloc(sizeof(SnmpVarBind)));
    list.len = 1;
    // ParseOidString takes a non-const string, hence the cast.
    EXPECT_TRUE(ParseOidString(const_cast<LPSTR>(oid), &list.list[0].name));
    // A GET binding carries a NULL value.
    list.list[0].value.asnType = ASN_NULL;
    return list;
}

TEST(BerEncodeTest, GetOfSysObjectIdIsFortyOneBytes) {
    SnmpVarBindList list = OneBinding(".1.3.6.1.2.1.1.2.0");
    list.list[0].value.asnType = ASN_INTEGER; // a value left from an earlier answer is not sent
    SnmpBerBuffer message;
    ASSERT_TRUE(BerEncodeMessage("mirdle", SNMP_PDU_GET, 257, list, &message));
    EXPECT_EQ(message.length, 41u);
    EXPECT_EQ(Hex(message), "30 27 02 01 00 04 06 6d 69 72 64 6c 65 a0 1a 02 02 01 01 02 01 00 "
                            "02 01 00 30 0e 30 0c 06 08 2b 06 01 02 01 01 02 00 05 00");
    BerFree(&message);
    OwnSnmpVarBindListFree(&list);
}

TEST(BerEncodeTest, AMessageThatCannotBeEncodedFails) {
    SnmpVarBindList list = OneBinding(".1.3.6.1.2.1.1.2.0");
    // As the {1} case in ObjectIdentifierRules shows, an identifier of one arc cannot be encoded.
    list.list[0].name.idLength = 1; // no identifier BER can carry
    SnmpBerBuffer message;
    EXPECT_FALSE(BerEncodeMessage("mirdle", SNMP_PDU_GET, 257, list, &message));
    // On failure no bytes are left to free.
    EXPECT_EQ(message.bytes, nullptr);
    OwnSnmpVarBindListFree(&list);
}

// The first two arcs share one value, 40 × 1 + 3 = 43 = 0x2b, and 2.39 gives 119 = 0x77. Later
// arcs are written in base 128, with the top bit set on every byte but the last: 52817 = 3 × 16384
// + 28 × 128 + 81 gives 83 9c 51. A first arc of 3, or a second arc of 40 under a first arc of 1,
// is refused.
TEST(BerEncodeTest, ObjectIdentifierRules) {
    struct {
        std::vector<UINT> arcs;
        const char* encoding; // null: not encodable
    } cases[] = {
        {{1, 3}, "06 01 2b"},
        {{2, 39, 4294967295u}, "06 06 77 8f ff ff ff 7f"},
        {{1, 3, 6, 1, 4, 1, 52817}, "06 08 2b 06 01 04 01 83 9c 51"},
        {{1}, nullptr},
        {{3, 1}, nullptr},
        {{1, 40}, nullptr},
        {std::vector<UINT>(30, 4294967295u), nullptr}, // more than 128 content bytes
    };
    for (auto& c : cases) {
        AsnObjectIdentifier oid = {static_cast<UINT>(c.arcs.size()), c.arcs.data()};
        SnmpBerBuffer buffer;
        BOOL ok = BerEncodeOid(oid, &buffer);
        EXPECT_EQ(ok != FALSE, c.encoding != nullptr);
        if (ok) {
            EXPECT_EQ(Hex(buffer), c.encoding);
        }
        // The buffer is freed whether or not the encoding succeeded.
        BerFree(&buffer);
    }
}

} // namespace
