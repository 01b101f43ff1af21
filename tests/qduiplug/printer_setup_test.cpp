// Printer install, upgrade and the spooler's events: the printer data values byte for byte,
// the print processor QDPRPROC, QDUIPROC's default watermarks and favourite, a write of the
// set-up that fails, the spooler's own identity during a cache refresh, and the print
// processor's removal with the driver.
#include "ui_plugin_fixture.h"

#include <qd/kernel_control.h>
#include <qd/spooler_control.h>
#include <winsplp.h>

#include <gmock/gmock.h>

#include <cstring>
#include <functional>

namespace {

using namespace qdtest;

// The braced bytes are turned into a vector so they compare with what Value returns.
std::vector<BYTE> Bytes(std::initializer_list<BYTE> bytes) {
    return bytes;
}

std::vector<BYTE> TextBytes(std::u16string_view text) {
    // The buffer has one extra zeroed character for the terminator. For example, "QDSPLUM.dll" has
    // 11 characters and gives 24 bytes.
    std::vector<BYTE> bytes((text.size() + 1) * sizeof(char16_t), 0);
    std::memcpy(bytes.data(), text.data(), text.size() * sizeof(char16_t));
    return bytes;
}

class PrinterSetupTest : public UiPluginTest {
protected:
    void SetUp() override {
        UiPluginTest::SetUp();
        Load();
    }

    struct ExpectedValue {
        const char16_t* name;
        DWORD type;
        std::vector<BYTE> data;
    };

    // Each set-up must write these values with exactly these bytes and types. LDCol is REG_SZ even
    // though it holds DWORD bytes.
    static std::vector<ExpectedValue> SetUpValues() {
        return {
            {u"HF_PsCompatible", REG_DWORD, Bytes({0, 0, 0, 0})},
            {u"HF_ImageMode", REG_DWORD, Bytes({0, 0, 0, 0})},
            {u"LDCol", REG_SZ, Bytes({1, 0, 0, 0})},
            {u"SPLUserModePrinterDriver", REG_SZ, TextBytes(u"QDSPLUM.dll")},
            {u"AutoFitMsg", REG_BINARY, Bytes({1, 0})},
            {u"UseServerPaper", REG_BINARY, Bytes({0, 0})},
        };
    }

    // Each value and its type is checked, and then only the presence of QDUIPROC's watermark count
    // and favourite.
    static void ExpectSetUp(const char* what) {
        for (const ExpectedValue& value : SetUpValues()) {
            DWORD type = 0;
            EXPECT_EQ(Value(value.name, &type), value.data) << what;
            EXPECT_EQ(type, value.type) << what;
        }
        EXPECT_TRUE(HasValue(u"WMInfoCnt")) << what << ": QDUIPROC's default watermarks";
        EXPECT_TRUE(HasValue(u"EasySet001")) << what << ": QDUIPROC's built-in favourite";
    }

    // Only the set-up's own values and the watermark count are checked here. The favourite is not
    // checked.
    static void ExpectNothingWritten(const char* what) {
        for (const ExpectedValue& value : SetUpValues())
            EXPECT_FALSE(HasValue(value.name)) << what;
        EXPECT_FALSE(HasValue(u"WMInfoCnt")) << what;
    }

    // Takes every value off the printer, as from a printer that was never set up.
    static void ClearPrinterData() {
        // The first enumeration, with no buffers, reports the largest name and data sizes. The
        // buffers are sized from these, plus one.
        HANDLE printer = nullptr;
        PRINTER_DEFAULTSW defaults = {nullptr, nullptr, PRINTER_ALL_ACCESS};
        ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(kPrinterName), &printer, &defaults));
        DWORD nameBytes = 0, type = 0, dataBytes = 0, nameNeeded = 0, dataNeeded = 0;
        EnumPrinterDataW(printer, 0, nullptr, 0, &nameBytes, &type, nullptr, 0, &dataBytes);
        std::vector<WCHAR> name(nameBytes / sizeof(WCHAR) + 1);
        std::vector<BYTE> data(dataBytes + 1);
        // Index 0 is read each time because deleting a value moves the next one to index 0. The
        // loop ends once enumeration stops answering ERROR_SUCCESS.
        while (EnumPrinterDataW(printer, 0, name.data(), nameBytes, &nameNeeded, &type, data.data(),
                                dataBytes, &dataNeeded) == ERROR_SUCCESS)
            ASSERT_EQ(DeletePrinterDataW(printer, name.data()), DWORD(ERROR_SUCCESS));
        ClosePrinter(printer);
    }

    std::u16string ProcessorFolder() {
        WCHAR folder[MAX_PATH] = {};
        DWORD needed = 0;
        EXPECT_TRUE(GetPrintProcessorDirectoryW(
            nullptr, nullptr, 1, reinterpret_cast<LPBYTE>(folder), sizeof folder, &needed));
        return folder;
    }

    bool ProcessorFileExists() {
        // The print processor's file is looked for in the print processor directory.
        return GetFileAttributesW((ProcessorFolder() + u"\\QDPRPROC.DLL").c_str()) !=
               INVALID_FILE_ATTRIBUTES;
    }
};

TEST_F(PrinterSetupTest, InitialisingAPrinterSetsItUp) {
    EXPECT_EQ(driver->PrinterEvent(PRINTER_EVENT_INITIALIZE), S_OK);
    ExpectSetUp("initialise");
    EXPECT_EQ(PrintProcessor(), u"QDPRPROC");
}

TEST_F(PrinterSetupTest, ASecondInstallKeepsWhatTheStoresHold) {
    ASSERT_EQ(driver->PrinterEvent(PRINTER_EVENT_INITIALIZE), S_OK);
    std::vector<BYTE> favourite = Value(u"EasySet001");
    // After the first set-up, the watermark count, PaperSources and AutoFitMsg are changed. Only
    // AutoFitMsg belongs to the set-up's own values.
    SetValue(u"WMInfoCnt", REG_DWORD, {9, 0, 0, 0});
    SetValue(u"PaperSources", REG_BINARY, {3, 0, 0, 0});
    SetValue(u"AutoFitMsg", REG_BINARY, {0, 0});
    EXPECT_EQ(driver->PrinterEvent(PRINTER_EVENT_ADD_CONNECTION), S_OK);
    EXPECT_EQ(Value(u"WMInfoCnt"), Bytes({9, 0, 0, 0}));
    EXPECT_EQ(Value(u"EasySet001"), favourite);
    EXPECT_EQ(Value(u"PaperSources"), Bytes({3, 0, 0, 0}));
    // The connection keeps the stores' watermarks, favourite and PaperSources, but AutoFitMsg is
    // back to {1, 0}.
    EXPECT_EQ(Value(u"AutoFitMsg"), Bytes({1, 0})) << "the set-up's own values are written again";
}

TEST_F(PrinterSetupTest, WithoutQdUiProcTheValuesAreWrittenAllTheSame) {
    driver.reset();
    // The driver is released before the file is removed, and loaded again after.
    RemoveFromDriverFolder("QDUIPROC.DLL");
    Load();
    EXPECT_EQ(driver->PrinterEvent(PRINTER_EVENT_INITIALIZE), S_OK);
    EXPECT_EQ(Value(u"LDCol"), Bytes({1, 0, 0, 0}));
    EXPECT_FALSE(HasValue(u"WMInfoCnt"));
}

struct UpgradeCase {
    const char* name;
    // The OS version comes from a function, so each case builds its version only when it runs.
    qd::OsVersion (*os)();
    DWORD level;
    HRESULT result;
    const char16_t* processor;
};

class UpgradeTest : public PrinterSetupTest, public ::testing::WithParamInterface<UpgradeCase> {};

// The values are written whatever the level and system; only level 2 on Windows 2000 and
// later sets the print processor through the upgrade itself and answers S_OK.
TEST_P(UpgradeTest, SetsUpThePrinterAndSucceedsOnlyWhenLevel2SetsTheProcessor) {
    const UpgradeCase& c = GetParam();
    // The OS version is set before the upgrade so the upgrade decides by it.
    qd::SetOsVersion(c.os());
    EXPECT_EQ(driver->UpgradePrinter(c.level), c.result);
    ExpectSetUp(c.name);
    EXPECT_EQ(PrintProcessor(), c.processor);
}

INSTANTIATE_TEST_SUITE_P(
    Upgrades, UpgradeTest,
    ::testing::Values(UpgradeCase{"Level1OnXp", qd::WindowsXP, 1, E_NOTIMPL, u"QDPRPROC"},
                      UpgradeCase{"Level2OnXp", qd::WindowsXP, 2, S_OK, u"QDPRPROC"},
                      UpgradeCase{"Level2OnNt4", qd::WindowsNT4, 2, E_NOTIMPL, u"winprint"}),
    [](const ::testing::TestParamInfo<UpgradeCase>& info) { return info.param.name; });

// Each persisted write of the set-up fails in turn: the set-up answers that write's error, and
// a second set-up completes the printer.
TEST_F(PrinterSetupTest, AWriteThatFailsFailsTheSetUp) {
    const HRESULT writeFault = HRESULT_FROM_WIN32(ERROR_WRITE_FAULT);
    unsigned k = 1;
    // Each round fails the kth persisted write and clears the failure at once, so the retry runs
    // without it. The first k past the last write answers S_OK and ends the loop.
    for (;; ++k) {
        // Each round starts from an empty printer so every write of the set-up happens again.
        ClearPrinterData();
        qd::FailNthPersistedWrite(k);
        HRESULT result = driver->PrinterEvent(PRINTER_EVENT_INITIALIZE);
        qd::FailNthPersistedWrite(0);
        if (result == S_OK)
            break;
        ASSERT_EQ(result, writeFault) << "write " << k;
        ASSERT_EQ(driver->PrinterEvent(PRINTER_EVENT_INITIALIZE), S_OK) << "write " << k;
        ExpectSetUp("set up again");
    }
    // Reaching a k above 10 means that more than ten writes each failed the set-up in turn.
    EXPECT_GT(k, 10u) << "the values, the watermarks, the favourite and the print processor";
}

TEST_F(PrinterSetupTest, TheWritesAfterOneThatFailsAreMade) {
    // Only the first write fails. HF_PsCompatible, first in the list, is missing, while the later
    // values, QDUIPROC's stores and the print processor are still written.
    qd::FailNthPersistedWrite(1);
    EXPECT_EQ(driver->PrinterEvent(PRINTER_EVENT_INITIALIZE),
              HRESULT_FROM_WIN32(ERROR_WRITE_FAULT));
    EXPECT_FALSE(HasValue(u"HF_PsCompatible"));
    EXPECT_TRUE(HasValue(u"WMInfoCnt"));
    EXPECT_TRUE(HasValue(u"EasySet001"));
    EXPECT_TRUE(HasValue(u"UseServerPaper"));
    EXPECT_EQ(PrintProcessor(), u"QDPRPROC");
}

// The upgrade and the cache refresh answer a failed write of their set-up as the
// initialisation does.
TEST_F(PrinterSetupTest, EverySetUpAnswersAWriteThatFails) {
    struct Entry {
        const char* name;
        std::function<HRESULT()> call;
    };
    // Level 1 is used for the upgrade. Each entry starts from cleared data, fails the first write,
    // and then clears the failure.
    const Entry entries[] = {
        {"upgrade", [&] { return driver->UpgradePrinter(1); }},
        {"cache refresh", [&] { return driver->PrinterEvent(PRINTER_EVENT_CACHE_REFRESH); }},
    };
    for (const Entry& entry : entries) {
        ClearPrinterData();
        qd::FailNthPersistedWrite(1);
        EXPECT_EQ(entry.call(), HRESULT_FROM_WIN32(ERROR_WRITE_FAULT)) << entry.name;
        qd::FailNthPersistedWrite(0);
    }
}

// Each flush of the set-up's writes, as a handle that wrote them closes, fails in turn: the
// initialisation and the upgrade answer it, and succeed once no flush fails.
TEST_F(PrinterSetupTest, AFlushThatFailsFailsTheSetUp) {
    struct Entry {
        const char* name;
        std::function<HRESULT()> call;
        // The upgrade has one flush more because it sets the print processor first.
        unsigned flushes; // QDUIPROC's watermarks and favourite, the set-up's own values
    };
    const Entry entries[] = {
        {"initialisation", [&] { return driver->PrinterEvent(PRINTER_EVENT_INITIALIZE); }, 3},
        {"upgrade", [&] { return driver->UpgradePrinter(2); }, 4}, // and the processor first
    };
    for (const Entry& entry : entries)
        for (unsigned k = 1; k <= entry.flushes + 1; ++k) {
            ClearPrinterData();
            qd::FailNthFlush(k);
            HRESULT result = entry.call();
            qd::FailNthFlush(0);
            EXPECT_EQ(result, k <= entry.flushes ? HRESULT_FROM_WIN32(ERROR_WRITE_FAULT) : S_OK)
                << entry.name << ", flush " << k;
        }
}

TEST_F(PrinterSetupTest, NtFourInitialisesOnlyLocalOnlyNames) {
    // On NT 4.0 a plain printer name is refused and nothing is written. The same name with
    // ",LocalOnly" appended is set up, but the print processor is left alone.
    qd::SetOsVersion(qd::WindowsNT4());
    EXPECT_EQ(driver->PrinterEvent(PRINTER_EVENT_INITIALIZE), E_NOTIMPL);
    ExpectNothingWritten("no suffix");
    std::u16string local = std::u16string(kPrinterName) + u",LocalOnly";
    EXPECT_EQ(Plugin()->PrinterEvent(local.data(), PRINTER_EVENT_INITIALIZE, 0, 0), S_OK);
    EXPECT_EQ(Value(u"LDCol"), Bytes({1, 0, 0, 0}));
    EXPECT_EQ(PrintProcessor(), u"winprint") << "no print processor on NT 4.0";
    // A cache refresh is also refused on NT 4.0.
    EXPECT_EQ(driver->PrinterEvent(PRINTER_EVENT_CACHE_REFRESH), E_NOTIMPL);
}

TEST_F(PrinterSetupTest, EventsThatNeedNoWork) {
    // The two delete events answer S_OK without work. The cache delete, attribute change and the
    // unknown event 99 answer E_NOTIMPL.
    for (INT event : {PRINTER_EVENT_DELETE, PRINTER_EVENT_DELETE_CONNECTION})
        EXPECT_EQ(driver->PrinterEvent(event), S_OK) << event;
    for (INT event : {PRINTER_EVENT_CACHE_DELETE, PRINTER_EVENT_ATTRIBUTES_CHANGED, 99})
        EXPECT_EQ(driver->PrinterEvent(event), E_NOTIMPL) << event;
    ExpectNothingWritten("events without work");
    // "Nope" cannot be opened, so even an initialisation is refused.
    EXPECT_EQ(Plugin()->PrinterEvent(const_cast<LPWSTR>(u"Nope"), PRINTER_EVENT_INITIALIZE, 0, 0),
              E_NOTIMPL)
        << "a printer that cannot be opened";
}

TEST_F(PrinterSetupTest, CacheRefreshWorksAsTheSpoolerAndImpersonatesAgain) {
    EXPECT_EQ(driver->PrinterEvent(PRINTER_EVENT_CACHE_REFRESH), S_OK);
    ExpectSetUp("cache refresh");
    auto calls = qd::SpoolerContextCalls();
    // The refresh first reverts to the spooler and then impersonates again with the same token it
    // reverted from, so the caller is back to the client.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, qd::SpoolerContextCall::Revert);
    EXPECT_EQ(calls[1].kind, qd::SpoolerContextCall::Impersonate);
    EXPECT_EQ(calls[1].token, calls[0].token);
    EXPECT_FALSE(qd::RunningAsSpooler());
}

TEST_F(PrinterSetupTest, OnlyTheCacheRefreshSetsUpForAUserWhoDoesNotAdminister) {
    // A user who is not a printer administrator cannot initialise. The cache refresh still sets up
    // because it runs as the spooler.
    qd::SetPrinterAdministrator(false);
    EXPECT_EQ(driver->PrinterEvent(PRINTER_EVENT_INITIALIZE), E_NOTIMPL);
    ExpectNothingWritten("initialise as a user");
    EXPECT_EQ(driver->PrinterEvent(PRINTER_EVENT_CACHE_REFRESH), S_OK);
    // Administration is restored before ExpectSetUp reads the values back.
    qd::SetPrinterAdministrator(true);
    ExpectSetUp("cache refresh as the spooler");
}

TEST_F(PrinterSetupTest, CacheRefreshNeedsBothSpoolerCalls) {
    // Without ImpersonatePrinterClient the refresh fails before reverting, so it makes no calls
    // and writes nothing.
    qd::HideSystemExport(u"SPOOLSS.DLL", "ImpersonatePrinterClient");
    EXPECT_EQ(driver->PrinterEvent(PRINTER_EVENT_CACHE_REFRESH), E_FAIL);
    EXPECT_TRUE(qd::SpoolerContextCalls().empty()) << "the spooler's identity is not touched";
    ExpectNothingWritten("no impersonation call");
}

TEST_F(PrinterSetupTest, CacheRefreshOfAPrinterThatCannotBeOpenedImpersonatesAgain) {
    // Even though the printer cannot be opened, the refresh reverts and impersonates again, so the
    // caller is no longer the spooler.
    EXPECT_EQ(
        Plugin()->PrinterEvent(const_cast<LPWSTR>(u"Nope"), PRINTER_EVENT_CACHE_REFRESH, 0, 0),
        E_NOTIMPL);
    EXPECT_EQ(qd::SpoolerContextCalls().size(), 2u);
    EXPECT_FALSE(qd::RunningAsSpooler());
}

TEST_F(PrinterSetupTest, DeletingTheDriverRemovesTheProcessorOnceNoPrinterUsesIt) {
    ASSERT_EQ(driver->PrinterEvent(PRINTER_EVENT_INITIALIZE), S_OK);
    // While a printer still uses the processor, deleting the driver is refused and the file stays.
    EXPECT_EQ(driver->DriverEvent(DRIVER_EVENT_DELETE), E_NOTIMPL) << "still in use";
    EXPECT_TRUE(ProcessorFileExists());
    HANDLE printer = nullptr;
    PRINTER_DEFAULTSW defaults = {nullptr, nullptr, PRINTER_ALL_ACCESS};
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(kPrinterName), &printer, &defaults));
    ASSERT_TRUE(DeletePrinter(printer));
    ClosePrinter(printer);
    // A driver initialisation is not implemented.
    EXPECT_EQ(driver->DriverEvent(DRIVER_EVENT_INITIALIZE), E_NOTIMPL);
    qd::SetOsVersion(qd::WindowsNT4());
    // On NT 4.0 the delete is refused. On Windows 2000 it removes the processor file. Once the
    // file is gone, a second delete is refused.
    EXPECT_EQ(driver->DriverEvent(DRIVER_EVENT_DELETE), E_NOTIMPL);
    qd::SetOsVersion(qd::Windows2000());
    EXPECT_EQ(driver->DriverEvent(DRIVER_EVENT_DELETE), S_OK);
    EXPECT_FALSE(ProcessorFileExists());
    EXPECT_EQ(driver->DriverEvent(DRIVER_EVENT_DELETE), E_NOTIMPL) << "nothing left to delete";
}

} // namespace
