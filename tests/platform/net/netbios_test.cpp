// NetBIOS adapter calls: the adapter list, resets and the local adapter status, on fixed
// adapters, on none, with failing resets, and on the machine's own adapters as the operating
// system lists them in /sys/class/net.
#include <nb30.h>
#include <qd/kernel_control.h>
#include <qd/net_control.h>
#include <temp_root.h>
#include <windows.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

using namespace qdtest;

namespace {

// The two fixed adapter addresses differ, so each lana number can be matched to the address it
// reports.
constexpr qd::HardwareAddress kFirst = {0x00, 0x1B, 0x21, 0x3C, 0x4D, 0x5E};
constexpr qd::HardwareAddress kSecond = {0xAC, 0xDE, 0x48, 0x00, 0x11, 0x22};

// NCBASTAT writes an ADAPTER_STATUS directly followed by the NAME_BUFFER entries; this struct
// gives room for 30 names.
struct StatusAnswer {
    ADAPTER_STATUS status;
    NAME_BUFFER names[30];
};

class NetbiosTest : public RootedTest {
protected:
    // Every test sets its own adapters or reset results through qd::, and qd::ResetNetbios runs
    // after each one.
    void TearDown() override { qd::ResetNetbios(); }

    // Builds an NCB for the local adapter, using the call name "*" padded with spaces to NCBNAMSZ,
    // and checks that the return value equals ncb_retcode. When out is given, the completed NCB is
    // copied there so a caller can read fields the call updated, such as ncb_length.
    static UCHAR Command(UCHAR command, UCHAR lana, void* buffer, WORD length, NCB* out = nullptr) {
        NCB ncb{};
        ncb.ncb_command = command;
        ncb.ncb_lana_num = lana;
        ncb.ncb_buffer = static_cast<PUCHAR>(buffer);
        ncb.ncb_length = length;
        std::memset(ncb.ncb_callname, ' ', NCBNAMSZ);
        ncb.ncb_callname[0] = '*';
        UCHAR result = Netbios(&ncb);
        EXPECT_EQ(ncb.ncb_retcode, result);
        if (out)
            *out = ncb;
        return result;
    }

    // NCBENUM fills LANA_ENUM, where length counts the valid entries of lana.
    static std::vector<UCHAR> Lanas() {
        LANA_ENUM lanas{};
        EXPECT_EQ(Command(NCBENUM, 0, &lanas, sizeof lanas), NRC_GOODRET);
        return {lanas.lana, lanas.lana + lanas.length};
    }

    // Copies the 6-byte adapter_address from an NCBASTAT answer; the lana must have been reset
    // first, or the call fails with NRC_ENVNOTDEF.
    static qd::HardwareAddress AddressOf(UCHAR lana) {
        StatusAnswer answer{};
        EXPECT_EQ(Command(NCBASTAT, lana, &answer, sizeof answer), NRC_GOODRET);
        qd::HardwareAddress address;
        std::memcpy(address.data(), answer.status.adapter_address, 6);
        return address;
    }
};

TEST_F(NetbiosTest, ListsResetsAndAnswersFixedAdapters) {
    qd::SetNetbiosAdapters({kFirst, kSecond});
    qd::SetComputerName(u"PRINTSRV");
    // Lana numbers follow the order of the list given to SetNetbiosAdapters, starting at 0.
    EXPECT_THAT(Lanas(), ::testing::ElementsAre(0, 1));
    for (UCHAR lana : {0, 1})
        EXPECT_EQ(Command(NCBRESET, lana, nullptr, 0), NRC_GOODRET);
    EXPECT_EQ(AddressOf(0), kFirst);
    EXPECT_EQ(AddressOf(1), kSecond);

    StatusAnswer answer{};
    NCB done;
    ASSERT_EQ(Command(NCBASTAT, 1, &answer, sizeof answer, &done), NRC_GOODRET);
    // The completed ncb_length counts only what was written: the header and the one name entry.
    EXPECT_EQ(done.ncb_length, sizeof(ADAPTER_STATUS) + sizeof(NAME_BUFFER));
    EXPECT_EQ(answer.status.name_count, 1);
    // The name is the computer name padded with spaces to 15 characters, with a zero in the 16th
    // byte.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(answer.names[0].name), NCBNAMSZ),
              std::string("PRINTSRV       \0", NCBNAMSZ));
    EXPECT_EQ(answer.names[0].name_flags, REGISTERED | UNIQUE_NAME);
}

TEST_F(NetbiosTest, RefusesWhatCannotBeAnswered) {
    qd::SetNetbiosAdapters({kFirst});
    StatusAnswer answer{};
    // NCBASTAT before any reset fails, and a lana past the single adapter gets NRC_BRIDGE, both
    // for reset and, after lana 0 is reset, for status.
    EXPECT_EQ(Command(NCBASTAT, 0, &answer, sizeof answer), NRC_ENVNOTDEF) << "not reset yet";
    EXPECT_EQ(Command(NCBRESET, 1, nullptr, 0), NRC_BRIDGE);
    EXPECT_EQ(Command(NCBRESET, 0, nullptr, 0), NRC_GOODRET);
    EXPECT_EQ(Command(NCBASTAT, 1, &answer, sizeof answer), NRC_BRIDGE);

    NCB done;
    // A buffer exactly the size of the header is filled as far as it goes, with NRC_INCOMP,
    // ncb_length set to the header size and name_count 0. A buffer smaller than the header, a null
    // buffer, and a 1-byte LANA_ENUM buffer are all refused with NRC_BUFLEN.
    EXPECT_EQ(Command(NCBASTAT, 0, &answer, sizeof(ADAPTER_STATUS), &done), NRC_INCOMP);
    EXPECT_EQ(done.ncb_length, sizeof(ADAPTER_STATUS));
    EXPECT_EQ(answer.status.name_count, 0);
    EXPECT_EQ(Command(NCBASTAT, 0, &answer, sizeof(ADAPTER_STATUS) - 1), NRC_BUFLEN);
    EXPECT_EQ(Command(NCBASTAT, 0, nullptr, sizeof answer), NRC_BUFLEN);
    UCHAR tiny[1];
    EXPECT_EQ(Command(NCBENUM, 0, tiny, sizeof tiny), NRC_BUFLEN);

    NCB remote{};
    remote.ncb_command = NCBASTAT;
    remote.ncb_buffer = reinterpret_cast<PUCHAR>(&answer);
    remote.ncb_length = sizeof answer;
    // Any call name other than "*" asks a remote machine, which is answered with NRC_CMDTMO.
    std::memcpy(remote.ncb_callname, "OTHERHOST       ", NCBNAMSZ);
    EXPECT_EQ(Netbios(&remote), NRC_CMDTMO);

    // An unknown command code and the ASYNCH flag are both refused with NRC_ILLCMD, and a null NCB
    // with NRC_INVADDRESS.
    EXPECT_EQ(Command(0x7F, 0, nullptr, 0), NRC_ILLCMD);
    EXPECT_EQ(Command(NCBRESET | ASYNCH, 0, nullptr, 0), NRC_ILLCMD);
    EXPECT_EQ(Netbios(nullptr), NRC_INVADDRESS);
}

TEST_F(NetbiosTest, AMachineWithoutAdaptersOrWithFailingResets) {
    qd::SetNetbiosAdapters({});
    EXPECT_THAT(Lanas(), ::testing::IsEmpty());
    EXPECT_EQ(Command(NCBRESET, 0, nullptr, 0), NRC_BRIDGE);

    qd::SetNetbiosAdapters({kFirst});
    // An injected reset failure returns its code and leaves the lana unreset, so status still gets
    // NRC_ENVNOTDEF. Injecting NRC_GOODRET lets the next reset succeed.
    qd::FailNetbiosReset(NRC_NORESOURCES);
    EXPECT_EQ(Command(NCBRESET, 0, nullptr, 0), NRC_NORESOURCES);
    StatusAnswer answer{};
    EXPECT_EQ(Command(NCBASTAT, 0, &answer, sizeof answer), NRC_ENVNOTDEF);
    qd::FailNetbiosReset(NRC_GOODRET);
    EXPECT_EQ(Command(NCBRESET, 0, nullptr, 0), NRC_GOODRET);
    EXPECT_EQ(AddressOf(0), kFirst);
}

// The up Ethernet interfaces with a hardware address, read from sysfs: an account of the
// machine's adapters independent of the one the platform takes.
std::vector<qd::HardwareAddress> SysfsAdapters() {
    // Pairs of ifindex and address, so that sorting orders the adapters by interface index.
    std::vector<std::pair<int, qd::HardwareAddress>> found;
    for (auto& entry : std::filesystem::directory_iterator("/sys/class/net")) {
        auto read = [&](const char* name) {
            std::ifstream in(entry.path() / name);
            std::string text;
            in >> text;
            return text;
        };
        qd::HardwareAddress address{};
        unsigned bytes[6];
        // Type 1 is ARPHRD_ETHER, and flags, written in hex, must have IFF_UP (bit 0). The address
        // must parse as six hex fields.
        if (read("type") != "1" || (std::stoul(read("flags"), nullptr, 16) & 1) == 0 ||
            std::sscanf(read("address").c_str(), "%x:%x:%x:%x:%x:%x", &bytes[0], &bytes[1],
                        &bytes[2], &bytes[3], &bytes[4], &bytes[5]) != 6)
            continue;
        for (int i = 0; i < 6; ++i)
            address[i] = static_cast<BYTE>(bytes[i]);
        // An all-zero address is skipped.
        if (address != qd::HardwareAddress{})
            found.emplace_back(std::stoi(read("ifindex")), address);
    }
    std::sort(found.begin(), found.end());
    std::vector<qd::HardwareAddress> addresses;
    for (auto& [index, address] : found)
        addresses.push_back(address);
    return addresses;
}

TEST_F(NetbiosTest, AnswersTheMachinesOwnAdaptersThroughNetapi32) {
    HMODULE netapi = LoadLibraryW(u"NETAPI32.DLL");
    ASSERT_NE(netapi, nullptr);
    // Resets go through the Netbios entry found by name, while Lanas and AddressOf call Netbios
    // directly, so a status succeeding after such a reset shows that both entries share one
    // adapter state.
    auto netbios = reinterpret_cast<UCHAR(APIENTRY*)(PNCB)>(GetProcAddress(netapi, "Netbios"));
    ASSERT_NE(netbios, nullptr);

    std::vector<qd::HardwareAddress> expected = SysfsAdapters();
    // With no SetNetbiosAdapters call the adapters come from the host, and they must match the
    // sysfs list in ifindex order.
    EXPECT_EQ(qd::HostAdapterAddresses(), expected);
    std::vector<UCHAR> lanas = Lanas();
    ASSERT_EQ(lanas.size(), expected.size());
    for (UCHAR lana : lanas) {
        NCB reset{};
        reset.ncb_command = NCBRESET;
        reset.ncb_lana_num = lana;
        EXPECT_EQ(netbios(&reset), NRC_GOODRET);
        // Indexing expected by lana relies on the lanas being 0 to n-1 in host order.
        EXPECT_EQ(AddressOf(lana), expected[lana]);
    }
    FreeLibrary(netapi);
}

} // namespace
