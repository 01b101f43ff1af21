// The own client's sessions and requests against a fake responder: waiting, retries, stale
// and foreign replies, malformed and oversized replies, and requests that cannot be encoded.
#include "oid_string.h"
#include "snmp_memory.h"
#include "snmp_session.h"
#include "support/snmp_agent.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using qdtest::FakeAgent;
namespace ber = qdtest::ber;

// Every valid reply carries this integer, so a value of 42 in the list proves that the reply was
// decoded into it.
const std::string kAnswer = ber::Integer(42);

class ClientTest : public ::testing::Test {
protected:
    // TearDown also runs after a failed or skipped Open. The list is zero-initialised, so freeing
    // it when nothing was built frees no entries.
    void TearDown() override {
        if (session)
            CloseSnmpSession(session);
        OwnSnmpVarBindListFree(&list);
    }

    // Opens a session to this test's loopback address and builds a one-entry GET list for
    // sysObjectID with a NULL value. The list memory comes from OwnSnmpMemAlloc, so
    // OwnSnmpVarBindListFree can release it. An assertion failure returns only from this helper,
    // not from the calling test.
    void Open(INT timeout, INT retries) {
        session = OpenSnmpSession(address.data(), community, timeout, retries);
        ASSERT_NE(session, nullptr) << GetLastError();
        list.list = static_cast<SnmpVarBind*>(OwnSnmpMemAlloc(sizeof(SnmpVarBind)));
        list.len = 1;
        ASSERT_TRUE(ParseOidString(const_cast<LPSTR>(".1.3.6.1.2.1.1.2.0"), &list.list[0].name));
        list.list[0].value.asnType = ASN_NULL;
    }

    // On success the reply's value replaces the NULL in the list entry. On failure the entry is
    // left unchanged.
    BOOL Request() {
        return SendSnmpRequest(session, SNMP_PDU_GET, &list, &errorStatus, &errorIndex);
    }

    // Slot 1 keeps these agents apart from the device tests, which use slot 0.
    std::string address = qdtest::OwnLoopbackAddress(1);
    // Seven bytes hold "mirdle" with its terminator. The array is non-const because the open call
    // takes LPSTR.
    char community[7] = "mirdle";
    LPSNMP_MGR_SESSION session = nullptr;
    SnmpVarBindList list = {};
    // Starting at -1 lets a test see that a successful request wrote 0.
    AsnInteger32 errorStatus = -1, errorIndex = -1;
};

// Answers each request with its own id after a delay.
FakeAgent::Handler AnswerAfter(int delayMs) {
    // The delay is captured by value, so the handler still works after AnswerAfter has returned.
    return [delayMs](const std::string& request, int) {
        return std::vector<FakeAgent::Reply>{
            {ber::Response("mirdle", ber::RequestId(request), kAnswer), delayMs}};
    };
}

// A 150 ms delay under a 2000 ms timeout with no retries must succeed on the single send.
TEST_F(ClientTest, ASlowDeviceIsWaitedFor) {
    FakeAgent agent(address, AnswerAfter(150));
    Open(2000, 0);
    ASSERT_TRUE(Request()) << GetLastError();
    EXPECT_EQ(list.list[0].value.asnType, ASN_INTEGER);
    EXPECT_EQ(list.list[0].value.asnValue.number, 42);
    EXPECT_EQ(errorStatus, 0);
    EXPECT_EQ(agent.requests(), 1);
}

// With a timeout of 150 ms and 2 retries there are 3 sends, so the request waits at least 3 × 150
// = 450 ms before failing with kSnmpNoReply and leaves the value NULL.
TEST_F(ClientTest, ASilentDeviceGetsRetriesPlusOneSendsOfTheTimeoutEach) {
    FakeAgent agent(address,
                    [](const std::string&, int) { return std::vector<FakeAgent::Reply>{}; });
    Open(150, 2);
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Request());
    auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(GetLastError(), kSnmpNoReply);
    EXPECT_EQ(agent.requests(), 3);
    EXPECT_GE(waited, std::chrono::milliseconds(450));
    EXPECT_EQ(list.list[0].value.asnType, ASN_NULL);
}

TEST_F(ClientTest, ALostAnswerIsAskedForAgain) {
    // The handler drops the first send (index 0). Only the retry allowed by retries = 1 gets an
    // answer.
    FakeAgent agent(address, [](const std::string& request, int index) {
        if (index == 0)
            return std::vector<FakeAgent::Reply>{};
        return std::vector<FakeAgent::Reply>{
            {ber::Response("mirdle", ber::RequestId(request), kAnswer)}};
    });
    Open(200, 1);
    EXPECT_TRUE(Request()) << GetLastError();
    EXPECT_EQ(agent.requests(), 2);
}

TEST_F(ClientTest, RequestIdsCountFromTwoHundredFiftySeven) {
    std::vector<long> ids;
    FakeAgent agent(address, [&ids](const std::string& request, int) {
        ids.push_back(ber::RequestId(request));
        return std::vector<FakeAgent::Reply>{{ber::Response("mirdle", ids.back(), kAnswer)}};
    });
    Open(1000, 0);
    ASSERT_TRUE(Request());
    ASSERT_TRUE(Request());
    // Request ids on one session start at 257 and rise by one with each request.
    EXPECT_EQ(ids, (std::vector<long>{257, 258}));
}

// Replies with stale ids first, then (when answer is set) the right one.
FakeAgent::Handler StaleThen(int stale, bool answer) {
    // Stale ids are id - 100 - i, so none of them can match the current request. For request id
    // 257 they are 157, 156, and so on.
    return [stale, answer](const std::string& request, int) {
        long id = ber::RequestId(request);
        std::vector<FakeAgent::Reply> replies;
        for (int i = 0; i < stale; ++i)
            replies.push_back({ber::Response("mirdle", id - 100 - i, kAnswer)});
        if (answer)
            replies.push_back({ber::Response("mirdle", id, kAnswer)});
        return replies;
    };
}

// Four stale replies are dropped and the fifth datagram, the right one, is accepted. With five
// stale replies the request fails with ERROR_PATH_NOT_FOUND before it reaches the right one.
TEST_F(ClientTest, StaleRepliesAreDroppedUpToFive) {
    {
        FakeAgent agent(address, StaleThen(4, true));
        Open(1000, 0);
        EXPECT_TRUE(Request()) << GetLastError();
    }
    {
        // The session from the first block is reused. The first agent has been destroyed, so this
        // one can take the same address.
        FakeAgent agent(address, StaleThen(5, true));
        EXPECT_FALSE(Request());
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    }
}

TEST_F(ClientTest, AfterAStaleReplyTheWaitEndsWithTheSendsTime) {
    // One stale reply arrives, then nothing. The stale reply must not restart the full timeout,
    // and the request still fails with no reply after both sends.
    FakeAgent agent(address, StaleThen(1, false));
    Open(200, 1);
    EXPECT_FALSE(Request());
    EXPECT_EQ(GetLastError(), kSnmpNoReply);
    EXPECT_EQ(agent.requests(), 2);
}

struct BadReplyCase {
    const char* what;
    std::function<std::string(long id)> reply;
    DWORD error;
};

// Each case names a reply shape and the last error that it must produce. The value must stay NULL
// whenever a reply is refused.
TEST_F(ClientTest, ForeignAndMalformedRepliesFailTheRequest) {
    const BadReplyCase cases[] = {
        {"another community", [](long id) { return ber::Response("public", id, kAnswer); },
         ERROR_ACCESS_DENIED},
        {"cut short", [](long id) { return ber::Response("mirdle", id, kAnswer).substr(0, 20); },
         ERROR_BAD_FORMAT},
        {"unknown value type",
         [](long id) { return ber::Response("mirdle", id, ber::Tlv(0x46, "\x01")); },
         ERROR_BAD_FORMAT},
        {"not a message", [](long) { return std::string("hello"); }, ERROR_BAD_FORMAT},
        {"longer than the receive buffer",
         [](long id) { return ber::Response("mirdle", id, ber::Tlv(4, std::string(5000, 'x'))); },
         WSAEMSGSIZE},
    };
    // One session serves all cases. A new agent takes the address for each case after the previous
    // one has been destroyed.
    Open(1000, 0);
    for (auto& c : cases) {
        FakeAgent agent(address, [&c](const std::string& request, int) {
            return std::vector<FakeAgent::Reply>{{c.reply(ber::RequestId(request))}};
        });
        EXPECT_FALSE(Request()) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
        EXPECT_EQ(list.list[0].value.asnType, ASN_NULL) << c.what;
    }
}

TEST_F(ClientTest, ARequestThatCannotBeEncodedIsNotSent) {
    FakeAgent agent(address, AnswerAfter(0));
    Open(200, 0);
    // The identifier's ids array is left as it was; only its length changes.
    list.list[0].name.idLength = 1; // one arc: no identifier BER can carry
    EXPECT_FALSE(Request());
    // Encoding fails before anything is sent, so the agent counts no request.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(agent.requests(), 0);
}

TEST_F(ClientTest, AnUnknownHostIsReportedAtOpening) {
    EXPECT_EQ(OpenSnmpSession(const_cast<LPSTR>("no-such-host.invalid"), community, 100, 0),
              nullptr);
    DWORD error = GetLastError();
    // The resolver may report an unknown name with any of these three errors, depending on the
    // system.
    EXPECT_TRUE(error == WSAHOST_NOT_FOUND || error == WSANO_DATA || error == WSATRY_AGAIN)
        << error;
    // Closing a null session counts as success.
    EXPECT_TRUE(CloseSnmpSession(nullptr));
}

} // namespace
