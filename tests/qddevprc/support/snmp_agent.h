// SNMP peers for tests: net-snmp's snmpd on a loopback address of the test process's own,
// with a configuration of the test's, and a fake UDP responder for what snmpd will not do.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace qdtest {

// How many loopback addresses a process has: slots 0 to 3.
inline constexpr int kLoopbackSlots = 4;

// A loopback address that no other running process uses: 127.a.b.c from the process id, with
// slot choosing one of the process's addresses. A slot outside 0 to 3 is refused.
std::string OwnLoopbackAddress(int slot);
// The address of a process id and slot: a unicast address of the loopback net for every id
// (from 127.0.0.1 to 127.255.255.252, never its broadcast address), and different for every
// pair of slot and id from 1 to 2^22 - 1, the largest id the system hands out.
std::string LoopbackAddressOf(unsigned pid, int slot);

// A subtree that a pass script of the agent serves: each table line is "OID TYPE VALUE" (TYPE
// as snmpd's pass protocol names it: integer, string, ...), answered to GET requests.
struct PassTable {
    std::string subtree;
    std::vector<std::string> lines;
};

// snmpd serving UDP port 161 of the address with read access for the one community, the given
// further configuration lines and pass tables; started in the constructor (which waits until
// it answers) and stopped by its process id in the destructor.
class SnmpAgent {
public:
    SnmpAgent(const std::string& address, const std::string& configuration,
              const std::vector<PassTable>& passTables = {},
              const std::string& community = "mirdle");
    ~SnmpAgent();
    SnmpAgent(const SnmpAgent&) = delete;
    SnmpAgent& operator=(const SnmpAgent&) = delete;
    const std::string& address() const { return address_; }

private:
    std::string address_;
    std::string folder_;
    int pid_ = -1;
};

// A UDP responder on port 161 of the address: the handler gets each request datagram (and its
// number, from 0) and answers the datagrams to send back, each after its delay.
class FakeAgent {
public:
    struct Reply {
        std::string bytes;
        int delayMs = 0;
    };
    using Handler = std::function<std::vector<Reply>(const std::string& request, int index)>;

    FakeAgent(const std::string& address, Handler handler);
    ~FakeAgent();
    FakeAgent(const FakeAgent&) = delete;
    FakeAgent& operator=(const FakeAgent&) = delete;
    int requests() const { return requests_.load(); }

private:
    void Serve();

    int fd_ = -1;
    Handler handler_;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

// Pieces of SNMPv1 messages for the fake responder, written out byte by byte.
namespace ber {
std::string Tlv(unsigned char tag, const std::string& contents);
std::string Integer(long value);
std::string Oid(const std::vector<unsigned> arcs);
// The request id of a GET the client sent (-1 when the datagram is not one).
long RequestId(const std::string& request);
// A GetResponse with the community, id, error status and index, and one binding of
// sysObjectID.0 with the given value encoding.
std::string Response(const std::string& community, long id, const std::string& value,
                     int errorStatus = 0, int errorIndex = 0);
} // namespace ber

} // namespace qdtest
