/*
 * Runs the SNMP peers that the device-query tests talk to. SnmpAgent writes an snmpd
 * configuration, plus one shell script per pass table, into a fresh temporary folder. It spawns
 * snmpd on that configuration and blocks until a hand-built GET probe gets a datagram back; its
 * destructor stops the process and deletes the folder. FakeAgent binds UDP port 161 itself and
 * serves on a thread of its own, passing each datagram and its running number to the handler and
 * sending back the replies it returns. The ber functions build the few BER pieces both sides need
 * and read a request id back.
 */
#include "snmp_agent.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace fs = std::filesystem;

namespace qdtest {
namespace {

sockaddr_in Port161(const std::string& address) {
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(161);
    inet_pton(AF_INET, address.c_str(), &where.sin_addr);
    return where;
}

// Sends a GET of sysObjectID.0 under the community and waits a little for any answer.
bool Answers(const std::string& address, const std::string& community) {
    // The probe is an SNMPv1 message: version 0, the community, then a GetRequest (tag 0xA0) with
    // request id 1, zero error status and index, and one binding of sysObjectID.0 to NULL (tag 5,
    // no contents).
    std::string get = ber::Tlv(
        0x30,
        ber::Integer(0) + ber::Tlv(4, community) +
            ber::Tlv(0xA0, ber::Integer(1) + ber::Integer(0) + ber::Integer(0) +
                               ber::Tlv(0x30, ber::Tlv(0x30, ber::Oid({1, 3, 6, 1, 2, 1, 1, 2, 0}) +
                                                                 ber::Tlv(5, "")))));
    int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in where = Port161(address);
    sendto(fd, get.data(), get.size(), 0, reinterpret_cast<sockaddr*>(&where), sizeof where);
    pollfd wait = {fd, POLLIN, 0};
    // Any datagram within 100 ms counts, even an error response, since its contents are never
    // read.
    bool answered = poll(&wait, 1, 100) == 1 && (wait.revents & POLLIN);
    close(fd);
    return answered;
}

// QD_TEST_TMP is used when it is set and non-empty, else the system temporary folder. mkdtemp
// replaces the six X's in place and creates the folder, so two agents never share one.
std::string TempFolder(const std::string& tag) {
    const char* base = std::getenv("QD_TEST_TMP");
    fs::path dir = base && *base ? fs::path(base) : fs::temp_directory_path();
    fs::create_directories(dir);
    std::string pattern = (dir / (tag + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a folder in " + dir.string());
    return pattern;
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::trunc);
    out << text;
}

// A pass script answering GET requests of the table's objects; answers its configuration line.
std::string PassLine(const std::string& folder, int number, const PassTable& table) {
    // The script prints nothing and exits 0 unless called with -g, so only GET is served. For a
    // GET, $2 is matched exactly against each table OID, and the three printed lines are the OID,
    // the type and the value.
    std::string script = "[ \"$1\" = \"-g\" ] || exit 0\ncase \"$2\" in\n";
    for (auto& line : table.lines) {
        std::istringstream fields(line);
        std::string oid, type, value;
        // The first two words are the OID and the type. The rest of the line, after its leading
        // blanks, is the value, so a value may hold spaces: "X string FORM-A" gives the arm X)
        // printf ... "$2" string 'FORM-A';;.
        fields >> oid >> type;
        std::getline(fields >> std::ws, value);
        script += "  " + oid + ") printf '%s\\n%s\\n%s\\n' \"$2\" " + type + " '" + value + "';;\n";
    }
    script += "esac\n";
    std::string path = folder + "/pass" + std::to_string(number) + ".sh";
    WriteFile(path, script);
    return "pass " + table.subtree + " /bin/sh " + path + "\n";
}

} // namespace

std::string OwnLoopbackAddress(int slot) {
    return LoopbackAddressOf(static_cast<unsigned>(getpid()), slot);
}

std::string LoopbackAddressOf(unsigned pid, int slot) {
    // The ids each slot numbers: 1 to 2^22 - 1, so that the four slots fill the 24 bits of
    // the loopback net but for its first address and its last three.
    constexpr unsigned kIds = (1u << 22) - 1;
    if (slot < 0 || slot >= kLoopbackSlots)
        throw std::out_of_range("no loopback slot " + std::to_string(slot));
    // Worked example: pid 1000 and slot 1 give 4194303 + 999 + 1 = 4195303 = 64*65536 + 3*256 +
    // 231, which is 127.64.3.231. Ids above kIds wrap, so pid 4194304 takes the address of pid 1.
    unsigned host = static_cast<unsigned>(slot) * kIds + (pid - 1) % kIds + 1;
    std::ostringstream text;
    text << "127." << (host >> 16) << '.' << ((host >> 8) & 255) << '.' << (host & 255);
    return text.str();
}

SnmpAgent::SnmpAgent(const std::string& address, const std::string& configuration,
                     const std::vector<PassTable>& passTables, const std::string& community)
    : address_(address), folder_(TempFolder("snmpd")) {
    std::string config = folder_ + "/snmpd.conf";
    std::string text =
        "agentaddress udp:" + address + ":161\nrocommunity " + community + "\n" + configuration;
    for (size_t i = 0; i < passTables.size(); ++i)
        text += PassLine(folder_, static_cast<int>(i), passTables[i]);
    WriteFile(config, text);
    fs::create_directories(folder_ + "/state");
    std::string log = folder_ + "/snmpd.log";
    // -f keeps snmpd in the foreground, so pid_ is the daemon itself and waitpid sees it exit. -C
    // skips the default configuration files, -c names this one, and -Lf writes the log that a
    // failed start reports.
    std::vector<std::string> args = {"snmpd", "-f", "-C", "-c", config, "-Lf", log};
    std::vector<std::string> env = {"SNMP_PERSISTENT_DIR=" + folder_ + "/state",
                                    "MIBS=", "PATH=/usr/sbin:/usr/bin:/sbin:/bin"};
    std::vector<char*> argv, envp;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    if (posix_spawnp(&pid_, "snmpd", nullptr, nullptr, argv.data(), envp.data()) != 0)
        throw std::runtime_error("cannot start snmpd");
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Answers(address_, community)) {
        // With WNOHANG, waitpid returns 0 while snmpd runs. Anything else means it exited or
        // cannot be waited for, and the log is thrown at once instead of waiting out the 10
        // seconds.
        if (std::chrono::steady_clock::now() > deadline || waitpid(pid_, nullptr, WNOHANG) != 0) {
            std::ifstream in(log);
            std::stringstream text;
            text << in.rdbuf();
            throw std::runtime_error("snmpd on " + address_ + " does not answer:\n" + text.str());
        }
    }
}

SnmpAgent::~SnmpAgent() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

FakeAgent::FakeAgent(const std::string& address, Handler handler) : handler_(std::move(handler)) {
    fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in where = Port161(address);
    if (bind(fd_, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0)
        throw std::runtime_error("cannot bind the fake agent to " + address + ":161");
    thread_ = std::thread([this] { Serve(); });
}

FakeAgent::~FakeAgent() {
    // Serve notices stop_ only after its current 20 ms poll and any reply delays in progress.
    // Joining before close keeps the thread from using a closed descriptor.
    stop_ = true;
    thread_.join();
    close(fd_);
}

void FakeAgent::Serve() {
    while (!stop_) {
        pollfd wait = {fd_, POLLIN, 0};
        if (poll(&wait, 1, 20) != 1)
            continue;
        char buffer[4096];
        sockaddr_in from{};
        socklen_t size = sizeof from;
        ssize_t n =
            recvfrom(fd_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &size);
        if (n < 0)
            continue;
        int index = requests_++;
        for (auto& reply : handler_(std::string(buffer, n), index)) {
            // Delays add up: replies with delays 100 and 50 leave 100 ms and 150 ms after the
            // request is read.
            std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
            sendto(fd_, reply.bytes.data(), reply.bytes.size(), 0,
                   reinterpret_cast<sockaddr*>(&from), size);
        }
    }
}

namespace ber {

std::string Tlv(unsigned char tag, const std::string& contents) {
    std::string out(1, static_cast<char>(tag));
    size_t length = contents.size();
    // Contents under 128 bytes take the short form. Longer contents take 0x82 and two big-endian
    // length bytes, so 300 bytes give 82 01 2C.
    if (length < 128) {
        out += static_cast<char>(length);
    } else {
        out += static_cast<char>(0x82);
        out += static_cast<char>(length >> 8);
        out += static_cast<char>(length & 0xFF);
    }
    return out + contents;
}

std::string Integer(long value) {
    std::string bytes;
    // Takes the low 32 bits big-endian, then drops leading 00 or FF bytes that only repeat the
    // sign. So 1 gives 01, 200 keeps 00 C8 because C8 has its top bit set, and -1 gives FF.
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += static_cast<char>((value >> shift) & 0xFF);
    while (bytes.size() > 1 &&
           ((bytes[0] == 0 && !(bytes[1] & 0x80)) || (bytes[0] == '\xFF' && (bytes[1] & 0x80))))
        bytes.erase(0, 1);
    return Tlv(2, bytes);
}

std::string Oid(const std::vector<unsigned> arcs) {
    // The first two arcs share one byte, 40 * arcs[0] + arcs[1], so 1.3 gives 43, and arcs must
    // hold at least two. Later arcs go out in base 128, high group first, with 0x80 on every group
    // but the last: 52817 gives 83 9C 51.
    std::string contents(1, static_cast<char>(40 * arcs[0] + arcs[1]));
    for (size_t i = 2; i < arcs.size(); ++i) {
        std::string groups(1, static_cast<char>(arcs[i] & 0x7F));
        for (unsigned v = arcs[i] >> 7; v; v >>= 7)
            groups.insert(groups.begin(), static_cast<char>(0x80 | (v & 0x7F)));
        contents += groups;
    }
    return Tlv(6, contents);
}

long RequestId(const std::string& request) {
    // 30 L 02 01 00 04 n community A0 L 02 n id...
    const auto* b = reinterpret_cast<const unsigned char*>(request.data());
    // The fixed offsets assume short-form lengths and a version encoded as 02 01 00, which puts
    // the community tag at offset 5. With a 6-byte community the PDU tag is at 13 and the id's
    // INTEGER at 15, so the probe of Answers reads 02 01 01, id 1.
    size_t at = 2 + 3;
    if (request.size() < at + 2 || b[0] != 0x30 || b[at] != 4)
        return -1;
    at += 2 + b[at + 1];
    if (request.size() < at + 4 || b[at] != 0xA0)
        return -1;
    at += 2;
    size_t n = b[at + 1];
    if (b[at] != 2 || request.size() < at + 2 + n)
        return -1;
    long id = (b[at + 2] & 0x80) ? -1 : 0;
    for (size_t i = 0; i < n; ++i)
        id = (id << 8) | b[at + 2 + i];
    return id;
}

std::string Response(const std::string& community, long id, const std::string& value,
                     int errorStatus, int errorIndex) {
    // value is a finished TLV, placed as is after the OID. Tag 0xA2 marks a GetResponse, under
    // version 0 as in the request.
    std::string binding = Tlv(0x30, Oid({1, 3, 6, 1, 2, 1, 1, 2, 0}) + value);
    return Tlv(0x30, Integer(0) + Tlv(4, community) +
                         Tlv(0xA2, Integer(id) + Integer(errorStatus) + Integer(errorIndex) +
                                       Tlv(0x30, binding)));
}

} // namespace ber
} // namespace qdtest
