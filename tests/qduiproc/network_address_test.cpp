// The device address of a printer's port: through XcvDataW, through each port monitor's
// registry key in the table's order, the buffer contract, and texts that are no address.
#include "settings/address_syntax.h"
#include "settings/network_address.h"
#include "monitor_ports.h"
#include "spooler_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace qdtest;

// Fixture that moves the spooler's test printer onto a port and reads back the address that
// GetPrinterIpAddress finds for it, so each test sets monitor registry values first and then asks
// for the address.
class NetworkAddressTest : public SpoolerTest {
protected:
    // Moves the printer to the port.
    void UsePort(const char16_t* port) {
        // Full access is asked for because writing level 2 back with SetPrinterW needs
        // administrative rights on the printer.
        HANDLE printer = Open(PRINTER_ALL_ACCESS);
        ASSERT_NE(printer, nullptr);
        // Level 2 returns a PRINTER_INFO_2W together with the strings it points into, and the
        // whole of it is written back, so every field but the port stays as it was read.
        std::vector<BYTE> buffer = Fetch([&](BYTE* data, DWORD size, DWORD* needed) {
            return GetPrinterW(printer, 2, data, size, needed);
        });
        ASSERT_FALSE(buffer.empty());
        // Only the pointer is swapped: port must stay alive until SetPrinterW has returned, which
        // holds for the string literals the tests pass.
        reinterpret_cast<PRINTER_INFO_2W*>(buffer.data())->pPortName = const_cast<LPWSTR>(port);
        // A command of 0 tells SetPrinterW to store the info rather than pause, resume or purge
        // the printer.
        ASSERT_TRUE(SetPrinterW(printer, 2, buffer.data(), 0));
    }

    // The address of the device behind the printer on the port, or "" when none is found.
    std::string AddressOfPrinterOn(const char16_t* port) {
        UsePort(port);
        return Address();
    }

    std::string Address() {
        char address[64] = {};
        DWORD length = 0;
        if (!GetPrinterIpAddress(kPrinter, address, sizeof address, &length))
            return "";
        EXPECT_EQ(length, strlen(address) + 1);
        return address;
    }
};

TEST_F(NetworkAddressTest, TheStandardMonitorAnswersThroughXcvData) {
    SetMonitorPortValue(u"Standard TCP/IP Port", u"IP_A", u"IPAddress", u"10.0.0.1");
    SetMonitorPortValue(u"Standard TCP/IP Port", u"IP_A", u"HostName", u"first.example");
    EXPECT_EQ(AddressOfPrinterOn(u"IP_A"), "first.example") << "the monitor's host address";
    qd::SetOsVersion(qd::WindowsNT4());
    EXPECT_EQ(AddressOfPrinterOn(u"IP_A"), "10.0.0.1") << "NT 4.0 reads the registry alone";
    qd::SetOsVersion(qd::WindowsXP());
    qd::SetPrinterAdministrator(false);
    // The printer is still on IP_A from the line before; it is not moved again, since the fixture
    // moves it with full access, which a non-administrator may lack.
    EXPECT_EQ(Address(), "10.0.0.1") << "the monitor cannot be opened";
}

struct MonitorCase {
    const char16_t* monitor;
    const char16_t* value;
    const char* address;
};

class MonitorKeyTest : public NetworkAddressTest,
                       public ::testing::WithParamInterface<MonitorCase> {};

TEST_P(MonitorKeyTest, EachMonitorsKeyGivesItsValue) {
    SetMonitorPortValue(GetParam().monitor, u"PORT9", GetParam().value,
                        qd::ToUtf16(GetParam().address));
    // A second value under the same port key, with another address, shows that only the monitor's
    // own named value is read.
    SetMonitorPortValue(GetParam().monitor, u"PORT9", u"Unrelated", u"10.1.1.1");
    // On NT 4.0 no XcvData query is made, so each case exercises the registry key of its monitor
    // alone.
    qd::SetOsVersion(qd::WindowsNT4());
    EXPECT_EQ(AddressOfPrinterOn(u"PORT9"), GetParam().address);
}

INSTANTIATE_TEST_SUITE_P(
    Monitors, MonitorKeyTest,
    ::testing::Values(MonitorCase{u"Standard TCP/IP Port", u"IPAddress", "10.0.1.1"},
                      MonitorCase{u"NTX Port", u"IPAddress", "10.0.2.1"},
                      MonitorCase{u"Velmor Port", u"IPAddress", "10.0.3.1"},
                      MonitorCase{u"LPR Port", u"Printer Name", "lpr-host.example"},
                      MonitorCase{u"Velmor Port+", u"IPAddress", "10.0.5.1"},
                      MonitorCase{u"Digital Network Port", u"TCP/IP Address", "10.0.6.1"},
                      MonitorCase{u"HP Standard TCP/IP Port", u"IPAddress", "fe80::6"}));

TEST_F(NetworkAddressTest, TheFirstMonitorInTheTablesOrderWins) {
    SetMonitorPortValue(u"HP Standard TCP/IP Port", u"TWICE", u"IPAddress", u"10.0.0.7");
    SetMonitorPortValue(u"LPR Port", u"TWICE", u"Printer Name", u"10.0.0.4");
    // Both keys hold usable addresses, and the LPR value is returned, so LPR Port comes before HP
    // Standard TCP/IP Port in the monitor table.
    EXPECT_EQ(AddressOfPrinterOn(u"TWICE"), "10.0.0.4");
}

// The first three values are skipped (not a host name, too long, the wrong registry type), and the
// search goes on to the fourth monitor's value.
TEST_F(NetworkAddressTest, ValuesThatCannotServeAreSkipped) {
    SetMonitorPortValue(u"NTX Port", u"ODD", u"IPAddress", u"http://evil/?");
    SetMonitorPortValue(u"Velmor Port", u"ODD", u"IPAddress", std::u16string(300, u'a'));
    SetMonitorPortValue(u"LPR Port", u"ODD", u"Printer Name", u"10.0.0.3", REG_EXPAND_SZ);
    SetMonitorPortValue(u"Digital Network Port", u"ODD", u"TCP/IP Address", u"10.0.0.6");
    EXPECT_EQ(AddressOfPrinterOn(u"ODD"), "10.0.0.6");
    EXPECT_EQ(AddressOfPrinterOn(u"NOWHERE"), "");
    char address[32];
    // A null length pointer is accepted when the printer does not exist.
    EXPECT_FALSE(GetPrinterIpAddress(u"No such printer", address, sizeof address, nullptr));
}

TEST_F(NetworkAddressTest, ABufferThatIsTooSmallIsLeftAlone) {
    SetMonitorPortValue(u"NTX Port", u"P15", u"IPAddress", u"192.168.100.200");
    char buffer[16];
    DWORD length = 0;
    memset(buffer, '#', sizeof buffer);
    EXPECT_TRUE(QueryMonitorRegistryIp(nullptr, u"P15", buffer, 16, &length));
    EXPECT_STREQ(buffer, "192.168.100.200");
    EXPECT_EQ(length, 16u);
    // With 15 or 0 characters of room the call fails with ERROR_INSUFFICIENT_BUFFER, still reports
    // the 16 needed and writes nothing into the buffer.
    for (DWORD size : {15u, 0u}) {
        memset(buffer, '#', sizeof buffer);
        length = 0;
        SetLastError(0);
        EXPECT_FALSE(QueryMonitorRegistryIp(nullptr, u"P15", buffer, size, &length)) << size;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
        EXPECT_EQ(length, 16u);
        EXPECT_EQ(buffer[0], '#');
    }
    // A null buffer of size 0 serves as a size query that reports the length needed.
    EXPECT_FALSE(QueryMonitorRegistryIp(nullptr, u"P15", nullptr, 0, &length));
    EXPECT_EQ(length, 16u);
    SetMonitorPortValue(u"Standard TCP/IP Port", u"X15", u"IPAddress", u"192.168.100.201");
    // ",XcvPort X15" is the XcvPort object name for the port; this path keeps the same buffer
    // contract.
    EXPECT_FALSE(QueryXcvIpAddress(u",XcvPort X15", buffer, 15, &length));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_TRUE(QueryPortIpAddress(nullptr, u"X15", buffer, 16, &length));
    EXPECT_STREQ(buffer, "192.168.100.201");
}

TEST(AddressSyntaxTest, HostNamesAndLiteralsOnly) {
    const std::pair<const char16_t*, bool> cases[] = {
        {u"10.0.0.5", true},
        {u"255.255.255.255", true},
        {u"printer", true},
        {u"prn-2.floor3.example", true},
        {u"::1", true},
        {u"::", true},
        {u"fe80::1:2", true},
        {u"2001:db8:0:0:0:0:0:1", true},
        {u"::ffff:10.0.0.1", true},
        {u"", false},
        {u"256.0.0.1", false},
        {u"10.0.0", false},
        {u"10.0.0.5.", false},
        {u"-prn.example", false},
        {u"prn..example", false},
        {u"prn example", false},
        {u"prn/x", false},
        {u"prn.example:8080", false},
        {u"[::1]", false},
        {u"fe80::1%eth0", false},
        {u"1::2::3", false},
        {u"1:2:3:4:5:6:7:8:9", false},
        {u"12345::1", false},
    };
    for (auto [text, valid] : cases)
        EXPECT_EQ(IsHostNameOrAddress(text), valid) << qd::ToUtf8(text);
    // Host names may be at most 63 characters: 63 passes and 64 fails.
    EXPECT_TRUE(IsHostNameOrAddress(std::u16string(63, u'a').c_str()));
    EXPECT_FALSE(IsHostNameOrAddress(std::u16string(64, u'a').c_str()));
    EXPECT_FALSE(IsHostNameOrAddress(nullptr));
}

} // namespace
