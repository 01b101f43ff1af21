// Print processors: installed from their folder with the datatypes their library names, set
// as a printer's processor, refused for deletion while a printer names them, and persisted;
// and the spooler's identity around RevertToPrinterSelf and ImpersonatePrinterClient.
#include "spooler_fixture.h"

#include <winsplp.h>

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

// The one processor name every helper below installs, deletes or sets, so each test works on this
// processor alone.
constexpr char16_t kProcessor[] = u"QDPRPROC";

class PrintProcessorTest : public qdtest::SpoolerTest {
protected:
    // Asks at level 1 for the local machine's default environment. The size passed is the array's
    // size in bytes, MAX_PATH wide characters. If the call fails, EXPECT_TRUE records it and the
    // zeroed array still yields an empty string.
    std::u16string Folder() {
        WCHAR folder[MAX_PATH] = {};
        DWORD needed = 0;
        EXPECT_TRUE(GetPrintProcessorDirectoryW(
            nullptr, nullptr, 1, reinterpret_cast<LPBYTE>(folder), sizeof folder, &needed));
        return folder;
    }

    // Puts the stand-in processor library into the processor folder.
    void PlaceLibrary() {
        // Copies the library from the host's driver folder to the host path behind the processor
        // folder, so AddPrintProcessorW can find it by file name alone.
        qdtest::CopyHostFile(qdtest::DriverDir() + "/QDPRPROC.DLL",
                             qd::HostPathFromWindows(Folder() + u"\\QDPRPROC.DLL"));
    }

    // Passes only a bare file name, which the tests expect to be looked up in Folder(). The
    // processor name is always kProcessor.
    static BOOL Install(const char16_t* file = u"QDPRPROC.DLL") {
        return AddPrintProcessorW(nullptr, nullptr, const_cast<LPWSTR>(file),
                                  const_cast<LPWSTR>(kProcessor));
    }

    static BOOL Delete() {
        return DeletePrintProcessorW(nullptr, nullptr, const_cast<LPWSTR>(kProcessor));
    }

    // EnumPrintProcessorsW packs an array of PRINTPROCESSOR_INFO_1W at the start of the buffer and
    // reports its count in returned, which the loop reads once Fetch has finished.
    static std::vector<std::u16string> Processors() {
        DWORD returned = 0;
        auto bytes = Fetch([&](LPBYTE buffer, DWORD size, LPDWORD needed) {
            return EnumPrintProcessorsW(nullptr, nullptr, 1, buffer, size, needed, &returned);
        });
        std::vector<std::u16string> names;
        auto* infos = reinterpret_cast<const PRINTPROCESSOR_INFO_1W*>(bytes.data());
        for (DWORD i = 0; i < returned; ++i)
            names.push_back(infos[i].pName);
        return names;
    }

    // Reads the printer's whole level 2 record, swaps in the processor and datatype, and writes
    // the record back, so every other setting is sent exactly as read. The literals only need to
    // live until SetPrinterW returns.
    BOOL SetProcessor(const char16_t* processor, const char16_t* datatype) {
        HANDLE printer = Open(PRINTER_ALL_ACCESS);
        auto bytes = Fetch([&](LPBYTE buffer, DWORD size, LPDWORD needed) {
            return GetPrinterW(printer, 2, buffer, size, needed);
        });
        auto* info = reinterpret_cast<PRINTER_INFO_2W*>(bytes.data());
        info->pPrintProcessor = const_cast<LPWSTR>(processor);
        info->pDatatype = const_cast<LPWSTR>(datatype);
        return SetPrinterW(printer, 2, bytes.data(), 0);
    }
};

TEST_F(PrintProcessorTest, FolderIsTheEnvironmentsProcessorFolder) {
    // sizeof a UTF-16 literal counts its terminating zero, so needed is the path's length plus
    // one, in bytes. A buffer of 8 wide characters is too small for it.
    EXPECT_EQ(Folder(), u"C:\\WINDOWS\\System32\\spool\\prtprocs\\x64");
    WCHAR small[8];
    DWORD needed = 0;
    EXPECT_FALSE(GetPrintProcessorDirectoryW(nullptr, nullptr, 1, reinterpret_cast<LPBYTE>(small),
                                             sizeof small, &needed));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(needed, DWORD(sizeof(u"C:\\WINDOWS\\System32\\spool\\prtprocs\\x64")));
    // An environment name the spooler does not serve is refused before any buffer is looked at, so
    // a null buffer of size zero is enough here.
    EXPECT_FALSE(GetPrintProcessorDirectoryW(nullptr, const_cast<LPWSTR>(u"Windows 3.1"), 1,
                                             nullptr, 0, &needed));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_ENVIRONMENT));
}

TEST_F(PrintProcessorTest, InstalledProcessorServesPrintersWithItsDatatypes) {
    // Before installation neither call accepts the processor: the printer does not know the name,
    // and the file is not yet in the processor folder.
    EXPECT_FALSE(SetProcessor(kProcessor, u"RAW"));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_UNKNOWN_PRINTPROCESSOR));
    EXPECT_FALSE(Install());
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));

    PlaceLibrary();
    ASSERT_TRUE(Install());
    // The built-in winprint is listed first and the new processor after it. A second install under
    // the same name is refused.
    EXPECT_THAT(Processors(), ElementsAre(u"winprint", kProcessor));
    EXPECT_FALSE(Install());
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PRINT_PROCESSOR_ALREADY_INSTALLED));

    // The processor serves only the datatypes its library reports. The test expects RAW among them
    // and "NT EMF 1.008" not.
    EXPECT_FALSE(SetProcessor(kProcessor, u"NT EMF 1.008"));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_DATATYPE));
    ASSERT_TRUE(SetProcessor(kProcessor, u"RAW"));

    // After the process state is dropped the processor is still listed, so its installation was
    // persisted and not only kept in memory.
    qd::ResetProcessState();
    EXPECT_THAT(Processors(), ElementsAre(u"winprint", kProcessor));
}

TEST_F(PrintProcessorTest, DeletionWaitsUntilNoPrinterNamesTheProcessor) {
    PlaceLibrary();
    ASSERT_TRUE(Install());
    ASSERT_TRUE(SetProcessor(kProcessor, u"RAW"));
    // Deletion is refused while the fixture's printer names the processor. Pointing the printer
    // back to winprint lets it go through.
    EXPECT_FALSE(Delete());
    EXPECT_EQ(GetLastError(), DWORD(ERROR_CAN_NOT_COMPLETE));

    ASSERT_TRUE(SetProcessor(u"winprint", u"RAW"));
    ASSERT_TRUE(Delete());
    EXPECT_THAT(Processors(), ElementsAre(u"winprint"));
    EXPECT_NE(GetFileAttributesW((Folder() + u"\\QDPRPROC.DLL").c_str()), INVALID_FILE_ATTRIBUTES)
        << "the library's file is the caller's to remove";
    // A second deletion of the same name finds nothing to delete.
    EXPECT_FALSE(Delete());
    EXPECT_EQ(GetLastError(), DWORD(ERROR_UNKNOWN_PRINTPROCESSOR));
}

TEST_F(PrintProcessorTest, OnlyAdministratorsInstallOrDelete) {
    PlaceLibrary();
    // The administrator flag is read on each call, so it can be switched between the install and
    // the delete within one test.
    qd::SetPrinterAdministrator(false);
    EXPECT_FALSE(Install());
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    qd::SetPrinterAdministrator(true);
    ASSERT_TRUE(Install());
    qd::SetPrinterAdministrator(false);
    EXPECT_FALSE(Delete());
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    qd::ResetMachineSettings();
    // Even the built-in winprint cannot be deleted here; the test expects access to be refused.
    EXPECT_FALSE(DeletePrintProcessorW(nullptr, nullptr, const_cast<LPWSTR>(u"winprint")));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
}

TEST_F(PrintProcessorTest, ALibraryWithoutTheDatatypeCallIsRefused) {
    qdtest::CopyHostFile(qdtest::DriverDir() + "/QDIMAGES.DLL",
                         qd::HostPathFromWindows(Folder() + u"\\QDIMAGES.DLL"));
    // The file is found in the folder but lacks the datatype call, and the refusal leaves only
    // winprint listed.
    EXPECT_FALSE(Install(u"QDIMAGES.DLL"));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PROC_NOT_FOUND));
    EXPECT_THAT(Processors(), ElementsAre(u"winprint"));
}

using ClientIdentityTest = qdtest::SpoolerTest;

TEST_F(ClientIdentityTest, RevertGivesTheTokenThatImpersonationTakesBackOnce) {
    EXPECT_FALSE(qd::RunningAsSpooler());
    HANDLE token = RevertToPrinterSelf();
    ASSERT_NE(token, nullptr);
    EXPECT_TRUE(qd::RunningAsSpooler());
    // Reverting when already the spooler yields no token, so the token from the first call is the
    // only one that can restore the client.
    EXPECT_EQ(RevertToPrinterSelf(), nullptr) << "already the spooler itself";
    // A handle that RevertToPrinterSelf did not give out is refused. The real token is taken back
    // only once, so the second ImpersonatePrinterClient with it fails.
    EXPECT_FALSE(ImpersonatePrinterClient(reinterpret_cast<HANDLE>(0x1234)));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    EXPECT_TRUE(ImpersonatePrinterClient(token));
    EXPECT_FALSE(qd::RunningAsSpooler());
    EXPECT_FALSE(ImpersonatePrinterClient(token));
    // Every call is recorded, failed ones included: two reverts and three impersonations make five
    // entries, with the successful impersonation at index 3.
    auto calls = qd::SpoolerContextCalls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].kind, qd::SpoolerContextCall::Revert);
    EXPECT_EQ(calls[0].token, token);
    EXPECT_EQ(calls[3].kind, qd::SpoolerContextCall::Impersonate);
    EXPECT_EQ(calls[3].token, token);
}

TEST_F(ClientIdentityTest, TheSpoolerAsItselfAdministersPrinting) {
    // Without the administrator setting the client cannot open the printer for full access. The
    // spooler's own identity can, and may write printer data. After impersonating the client
    // again, the open is refused once more.
    qd::SetPrinterAdministrator(false);
    EXPECT_EQ(Open(PRINTER_ALL_ACCESS), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    HANDLE token = RevertToPrinterSelf();
    HANDLE printer = Open(PRINTER_ALL_ACCESS);
    EXPECT_NE(printer, nullptr);
    EXPECT_EQ(SetData(printer, u"Value", REG_DWORD, {1, 0, 0, 0}), DWORD(ERROR_SUCCESS));
    ASSERT_TRUE(ImpersonatePrinterClient(token));
    EXPECT_EQ(Open(PRINTER_ALL_ACCESS), nullptr);
}

TEST_F(ClientIdentityTest, SpoolerLibraryCallsAreFoundByNameUnlessHidden) {
    HMODULE spooler = LoadLibraryW(u"spoolss.dll");
    ASSERT_NE(spooler, nullptr);
    EXPECT_NE(GetProcAddress(spooler, "RevertToPrinterSelf"), nullptr);
    EXPECT_NE(GetProcAddress(spooler, "ImpersonatePrinterClient"), nullptr);
    // Hiding one export affects only that name on the already loaded module. Resetting the machine
    // settings makes it findable again through the same handle.
    qd::HideSystemExport(u"SPOOLSS.DLL", "ImpersonatePrinterClient");
    EXPECT_EQ(GetProcAddress(spooler, "ImpersonatePrinterClient"), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PROC_NOT_FOUND));
    EXPECT_NE(GetProcAddress(spooler, "RevertToPrinterSelf"), nullptr);
    qd::ResetMachineSettings();
    EXPECT_NE(GetProcAddress(spooler, "ImpersonatePrinterClient"), nullptr);
    FreeLibrary(spooler);
}

} // namespace
