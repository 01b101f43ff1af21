// The pages' printer helpers on a real printer of the spooler: the driver's name, the
// administrator test, and the available memory written as printer data.
#include "page_fixture.h"
#include "sheet_fixture.h"

#include "pages/driver_items.h"
#include "stores/printer_name.h"

#include <qd/spooler_control.h>

namespace qdtest {
namespace {

// Fixture that opens kPrinterName with PRINTER_ALL_ACCESS before each test and asserts a handle,
// so every test starts with a live printer. TearDown closes that handle before the base teardown
// runs.
class PrinterHelpersTest : public UiPluginTest {
protected:
    void SetUp() override {
        UiPluginTest::SetUp();
        PRINTER_DEFAULTSW access = {nullptr, nullptr, PRINTER_ALL_ACCESS};
        OpenPrinterW(const_cast<LPWSTR>(kPrinterName), &printer, &access);
        ASSERT_NE(printer, nullptr);
    }
    void TearDown() override {
        ClosePrinter(printer);
        UiPluginTest::TearDown();
    }
    HANDLE printer = nullptr;
};

TEST_F(PrinterHelpersTest, TheDriversNameIsCutToTheBuffer) {
    WCHAR name[32];
    EXPECT_TRUE(GetPrinterDriverName(printer, name, 32));
    EXPECT_EQ(std::u16string(name), u"T610 PostScript");
    // With room for only 5 characters, "T610 PostScript" keeps four characters plus the
    // terminator, giving "T610", and the call still reports success.
    EXPECT_TRUE(GetPrinterDriverName(printer, name, 5));
    EXPECT_EQ(std::u16string(name), u"T610");
    lstrcpynW(name, u"earlier", 32);
    // A null printer handle fails, and afterwards the buffer filled beforehand is checked to still
    // read "earlier".
    EXPECT_FALSE(GetPrinterDriverName(nullptr, name, 8));
    EXPECT_EQ(std::u16string(name), u"earlier") << "kept but for its last character";
    EXPECT_TRUE(GetPrinterName(printer, name, 32));
    EXPECT_EQ(std::u16string(name), kPrinterName);
}

TEST_F(PrinterHelpersTest, OnlyAnAdministratorMayAdministerThePrinter) {
    EXPECT_TRUE(HasPrinterAdminAccess(kPrinterName));
    EXPECT_FALSE(HasPrinterAdminAccess(u"No Such Printer"));
    EXPECT_FALSE(HasPrinterAdminAccess(nullptr));
    // With the administrator right turned off, even the real printer fails the check. It is turned
    // back on so that later tests see an administrator again.
    qd::SetPrinterAdministrator(false);
    EXPECT_FALSE(HasPrinterAdminAccess(kPrinterName));
    qd::SetPrinterAdministrator(true);
}

TEST_F(PrinterHelpersTest, TheAvailableMemoryIsWrittenAsFreeMem) {
    PageHost host;
    OPTITEM memory{};
    memory.pName = reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(kDriverAvailableMemoryName));
    memory.Sel = 12582;
    OPTITEM other{};
    other.pName = const_cast<LPWSTR>(u"Hard Disk");
    other.Sel = 1;
    host.SetDriverItems({other, memory});
    host.device.Printer = printer;
    // WriteFreeMemory skips the "Hard Disk" item placed first and finds the item named
    // kDriverAvailableMemoryName. It writes that item's Sel 12582 (0x3126) as a REG_DWORD, which
    // reads back little-endian as 26 31 00 00.
    WriteFreeMemory(host.PrinterContext());
    DWORD type = 0;
    std::vector<BYTE> value = Value(u"FreeMem", &type);
    EXPECT_EQ(type, DWORD(REG_DWORD));
    EXPECT_EQ(value, (std::vector<BYTE>{0x26, 0x31, 0, 0}));
}

} // namespace
} // namespace qdtest
