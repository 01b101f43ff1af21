// The reply decoder on real snmpd replies and on malformed ones.
#include "snmp_memory.h"
#include "snmp_reply.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each pair of characters is read as one hexadecimal byte, and spaces are skipped. Digits must
// therefore come in pairs.
std::vector<BYTE> Bytes(const char* hex) {
    std::vector<BYTE> out;
    for (const char* c = hex; *c;) {
        if (*c == ' ') {
            ++c;
            continue;
        }
        out.push_back(static_cast<BYTE>(std::stoi(std::string(c, 2), nullptr, 16)));
        c += 2;
    }
    return out;
}

// The size is passed as UINT32, and the community and request id are the values the decoder checks
// the reply against.
ReplyCheck Decode(const std::vector<BYTE>& bytes, LONG id, SnmpReply* reply,
                  const char* community = "mirdle") {
    return DecodeSnmpReply(bytes.data(), static_cast<UINT32>(bytes.size()), community, id, reply);
}

// Replies of snmpd 5.9 to GET requests of snmpget, as received.
const char kSysObjectIdReply[] =
    "30 39 02 01 00 04 06 6d 69 72 64 6c 65 a2 2c 02 04 6c 65 39 bd 02 01 00 02 01 00 30 1e 30 "
    "1c 06 08 2b 06 01 02 01 01 02 00 06 10 2b 06 01 04 01 83 9c 51 01 01 01 02 01 0f 03 02";
const char kNoSuchNameReply[] =
    "30 2c 02 01 00 04 06 6d 69 72 64 6c 65 a2 1f 02 04 05 e9 99 22 02 01 02 02 01 01 30 11 30 "
    "0f 06 0b 2b 06 01 02 01 19 02 03 01 01 02 05 00";
const char kGaugeReply[] = // Gauge32 4000000000 in five bytes
    "30 32 02 01 00 04 06 6d 69 72 64 6c 65 a2 25 02 04 45 aa 0b f6 02 01 00 02 01 00 30 17 30 "
    "15 06 0c 2b 06 01 02 01 2b 0b 01 01 09 01 01 42 05 00 ee 6b 28 00";
const char kStringReply[] =
    "30 46 02 01 00 04 06 6d 69 72 64 6c 65 a2 39 02 04 07 3b f2 cf 02 01 00 02 01 00 30 2b 30 "
    "29 06 0b 2b 06 01 02 01 19 03 02 01 03 01 04 1a 42 52 45 4c 49 58 20 51 55 45 4e 54 41 52 "
    "20 73 74 65 6c 76 6f 20 54 36 31 30";

// One reply object is reused across four decodes. The decoded identifier and string are passed to
// OwnSnmpValueFree before the next decode.
TEST(ReplyDecodeTest, SnmpdReplies) {
    SnmpReply reply;
    ASSERT_EQ(Decode(Bytes(kSysObjectIdReply), 0x6c6539bd, &reply), ReplyCheck::Accepted);
    ASSERT_EQ(reply.value.asnType, ASN_OBJECTIDENTIFIER);
    const AsnObjectIdentifier& oid = reply.value.asnValue.object;
    EXPECT_EQ(std::vector<UINT>(oid.ids, oid.ids + oid.idLength),
              (std::vector<UINT>{1, 3, 6, 1, 4, 1, 52817, 1, 1, 1, 2, 1, 15, 3, 2}));
    OwnSnmpValueFree(&reply.value);

    ASSERT_EQ(Decode(Bytes(kNoSuchNameReply), 0x05e99922, &reply), ReplyCheck::Accepted);
    // An error reply is still Accepted, and its status and index come back in the reply while the
    // value is NULL.
    EXPECT_EQ(reply.errorStatus, SNMP_ERRORSTATUS_NOSUCHNAME);
    EXPECT_EQ(reply.errorIndex, 1);
    EXPECT_EQ(reply.value.asnType, ASN_NULL);

    ASSERT_EQ(Decode(Bytes(kGaugeReply), 0x45aa0bf6, &reply), ReplyCheck::Accepted);
    EXPECT_EQ(reply.value.asnType, ASN_GAUGE32);
    EXPECT_EQ(static_cast<UINT32>(reply.value.asnValue.number), 4000000000u);

    ASSERT_EQ(Decode(Bytes(kStringReply), 0x073bf2cf, &reply), ReplyCheck::Accepted);
    ASSERT_EQ(reply.value.asnType, ASN_OCTETSTRING);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(reply.value.asnValue.string.stream),
                          reply.value.asnValue.string.length),
              "BRELIX QUENTAR stelvo T610");
    OwnSnmpValueFree(&reply.value);
}

// Every prefix, including the empty one, must be refused, so a reply cut short at any byte counts
// as bad format.
TEST(ReplyDecodeTest, EveryCutOfARealReplyIsABadFormat) {
    std::vector<BYTE> whole = Bytes(kSysObjectIdReply);
    for (size_t size = 0; size < whole.size(); ++size) {
        std::vector<BYTE> cut(whole.begin(), whole.begin() + size);
        SnmpReply reply;
        EXPECT_EQ(Decode(cut, 0x6c6539bd, &reply), ReplyCheck::BadFormat) << size;
    }
}

TEST(ReplyDecodeTest, CommunityAndRequestIdAreChecked) {
    SnmpReply reply;
    EXPECT_EQ(Decode(Bytes(kSysObjectIdReply), 0x6c6539bd, &reply, "public"),
              ReplyCheck::WrongCommunity);
    // "mirdl" is a prefix of the real community, so a match on only the first characters would not
    // be enough.
    EXPECT_EQ(Decode(Bytes(kSysObjectIdReply), 0x6c6539bd, &reply, "mirdl"),
              ReplyCheck::WrongCommunity);
    // A correct community with a request id of 257 shows that the id is checked on its own.
    EXPECT_EQ(Decode(Bytes(kSysObjectIdReply), 257, &reply), ReplyCheck::OtherRequest);
}

// Replies to request id 1 whose binding value (after the name sysObjectID.0) is given.
std::vector<BYTE> WithValue(const std::string& valueHex) {
    std::vector<BYTE> value = Bytes(valueHex.c_str());
    std::vector<BYTE> binding = Bytes("06 08 2b 06 01 02 01 01 02 00");
    binding.insert(binding.end(), value.begin(), value.end());
    // Wraps contents in a tag and its length. Contents of 128 bytes or more get a one-byte
    // long-form length after 0x81.
    auto wrap = [](BYTE tag, std::vector<BYTE> contents) {
        std::vector<BYTE> out = {tag};
        if (contents.size() >= 128) {
            out.push_back(0x81);
        }
        out.push_back(static_cast<BYTE>(contents.size()));
        out.insert(out.end(), contents.begin(), contents.end());
        return out;
    };
    // These are the fields before the binding list, which carry request id 1 as Decode's id
    // argument expects.
    std::vector<BYTE> pdu = Bytes("02 01 01 02 01 00 02 01 00");
    // A binding list holding the one binding, each a SEQUENCE.
    std::vector<BYTE> list = wrap(0x30, wrap(0x30, binding));
    pdu.insert(pdu.end(), list.begin(), list.end());
    std::vector<BYTE> message = Bytes("02 01 00 04 06 6d 69 72 64 6c 65");
    // 0xA2 is the GetResponse tag, the one the next test replaces.
    std::vector<BYTE> wrapped = wrap(0xA2, pdu);
    message.insert(message.end(), wrapped.begin(), wrapped.end());
    return wrap(0x30, message);
}

TEST(ReplyDecodeTest, ValuesAcceptedAndRefused) {
    // Length 0x27 gives 39 content bytes. The first byte carries two arcs and each of the 38
    // following bytes carries one, giving 40 arcs.
    std::string fortyArcs = "06 27 2b";
    for (int i = 0; i < 38; ++i)
        fortyArcs += " 01";
    // Length 0x1f gives 31 bytes, so 2 + 30 = 32 arcs, which are accepted where 40 are refused.
    std::string thirtyTwoArcs = "06 1f 2b";
    for (int i = 0; i < 30; ++i)
        thirtyTwoArcs += " 01";
    struct {
        std::string value;
        bool accepted;
    } cases[] = {
        {"02 01 ff", true},
        {"41 05 00 ff ff ff ff", true},  // Counter32 with its leading zero byte
        {"43 05 00 80 00 00 00", true},  // TimeTicks likewise
        {"02 05 00 80 00 00 00", false}, // INTEGER above 32 bits
        {"42 05 01 00 00 00 00", false}, // five bytes without the leading zero
        {"42 06 00 00 ff ff ff ff", false},
        {"02 00", false},                      // empty integer
        {"06 00", false},                      // empty identifier
        {"06 02 2b 86", false},                // arc cut short
        {"06 07 2b 90 80 80 80 80 00", false}, // arc above 32 bits
        {"06 06 2b 8f ff ff ff 7f", true},     // arc 4294967295
        {thirtyTwoArcs, true},
        {fortyArcs, false},
        {"04 00", true},             // empty string
        {"40 04 7f 00 00 01", true}, // IpAddress
        {"46 01 01", false},         // Counter64 is no SNMPv1 type
        {"a0 00", false},
        {"04 84 00 00 00 01 41", true},     // long form of four bytes
        {"04 84 00 00 01 00 41", false},    // contents past the end
        {"04 85 00 00 00 00 01 41", false}, // five length bytes
    };
    for (auto& c : cases) {
        SnmpReply reply;
        ReplyCheck check = Decode(WithValue(c.value), 1, &reply);
        // Only Accepted or not is compared, so a refusal may come back as any other ReplyCheck.
        EXPECT_EQ(check == ReplyCheck::Accepted, c.accepted) << c.value;
        OwnSnmpValueFree(&reply.value);
    }
}

// Only the PDU's tag changes, so the refusal can only come from the PDU type.
TEST(ReplyDecodeTest, OnlyGetResponsesAreAccepted) {
    std::vector<BYTE> bytes = Bytes(kSysObjectIdReply);
    bytes[13] = 0xA0; // a GET instead of the GetResponse
    SnmpReply reply;
    EXPECT_EQ(Decode(bytes, 0x6c6539bd, &reply), ReplyCheck::BadFormat);
}

} // namespace
