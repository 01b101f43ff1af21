// Port configuration through XcvDataW: the standard TCP/IP monitor answers a port's host
// address from its registry key; other monitors, unknown ports, plain printer handles and
// callers who do not administer printing get the documented failures.
#include "monitor_ports.h"
#include "spooler_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace qdtest;

class XcvDataTest : public SpoolerTest {
protected:
    void SetUp() override {
        SpoolerTest::SetUp();
        SetMonitorPortValue(u"Standard TCP/IP Port", u"IP_10.0.0.5", u"IPAddress", u"10.0.0.5");
        // The empty IPAddress makes the ByName port one set up by host name, so its answer must
        // come from HostName.
        SetMonitorPortValue(u"Standard TCP/IP Port", u"ByName", u"IPAddress", u"");
        SetMonitorPortValue(u"Standard TCP/IP Port", u"ByName", u"HostName", u"prn.example");
        SetMonitorPortValue(u"LPR Port", u"LPR1", u"Printer Name", u"queue");
    }

    // The monitor's answer for "IPAddress", or a text naming the failure.
    std::u16string Address(const std::u16string& port) {
        // The ",XcvPort " prefix opens the port's monitor rather than a printer. The handle goes
        // through Open, so TearDown closes it.
        HANDLE xcv = Open(SERVER_ACCESS_ADMINISTER, (u",XcvPort " + port).c_str());
        if (!xcv)
            return u"open failed";
        // The first XcvDataW call has no output buffer. The call itself must succeed, and the
        // monitor's own result comes back in status, which should be ERROR_INSUFFICIENT_BUFFER
        // with the byte size in needed.
        DWORD needed = 0;
        DWORD status = 0;
        if (!XcvDataW(xcv, u"IPAddress", nullptr, 0, nullptr, 0, &needed, &status))
            return u"call failed";
        // Any other status is turned into text: the LPR port's status of 50 becomes "status 50".
        if (status != ERROR_INSUFFICIENT_BUFFER)
            return u"status " + qd::ToUtf16(std::to_string(status));
        std::vector<WCHAR> text(needed / sizeof(WCHAR));
        EXPECT_TRUE(XcvDataW(xcv, u"IPAddress", nullptr, 0, reinterpret_cast<BYTE*>(text.data()),
                             needed, &needed, &status));
        EXPECT_EQ(status, static_cast<DWORD>(ERROR_SUCCESS));
        return text.data();
    }
};

// COM7 has no monitor port, so the open fails. Address returns straight after that failure, so the
// later GetLastError still holds the error from the open.
TEST_F(XcvDataTest, TheStandardMonitorAnswersThePortsHostAddress) {
    EXPECT_EQ(Address(u"IP_10.0.0.5"), u"10.0.0.5");
    EXPECT_EQ(Address(u"ByName"), u"prn.example") << "a port set up by name";
    EXPECT_EQ(Address(u"LPR1"), u"status 50") << "ERROR_NOT_SUPPORTED";
    EXPECT_EQ(Address(u"COM7"), u"open failed");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PRINTER_NAME));
}

TEST_F(XcvDataTest, TheServersNameMayStandInFront) {
    WCHAR computer[MAX_COMPUTERNAME_LENGTH + 1];
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    ASSERT_TRUE(GetComputerNameW(computer, &size));
    std::u16string name = u"\\\\" + std::u16string(computer) + u"\\,XcvPort IP_10.0.0.5";
    EXPECT_NE(Open(SERVER_ACCESS_ADMINISTER, name.c_str()), nullptr);
}

// Turning off administrator rights makes the monitor's open fail, before XcvDataW is ever reached.
TEST_F(XcvDataTest, OnlyAdministratorsOpenAMonitor) {
    qd::SetPrinterAdministrator(false);
    EXPECT_EQ(Address(u"IP_10.0.0.5"), u"open failed");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

// A handle opened with PRINTER_ACCESS_USE on a printer is refused by XcvDataW as the wrong kind of
// handle.
TEST_F(XcvDataTest, APrinterHandleIsNoMonitor) {
    HANDLE printer = Open(PRINTER_ACCESS_USE);
    ASSERT_NE(printer, nullptr);
    DWORD needed = 0;
    DWORD status = 0;
    EXPECT_FALSE(XcvDataW(printer, u"IPAddress", nullptr, 0, nullptr, 0, &needed, &status));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

// Looking up XcvDataW by name in WINSPOOL.DRV must give the same address as the symbol the test
// links against.
TEST_F(XcvDataTest, TheCallIsFoundByNameInTheSpoolerLibrary) {
    HMODULE spooler = LoadLibraryW(u"WINSPOOL.DRV");
    ASSERT_NE(spooler, nullptr);
    EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(spooler, "XcvDataW")),
              reinterpret_cast<void*>(&XcvDataW));
    FreeLibrary(spooler);
}

} // namespace
