// Printers: adding them, the information calls and their size protocol, access rights,
// printer files that cannot be read, settings that persist across a restart of the process,
// and failed writes that lose nothing.
#include "spooler_fixture.h"

#include <qd/persistence.h>
#include <qd/platform.h>
#include <qd/state_problems.h>

#include <algorithm>
#include <cstring>
#include <functional>

using namespace qdtest;

namespace {

// Reads any level of GetPrinterW through the fixture's Fetch, which hands each attempt its buffer,
// size and needed pointer.
class PrintersTest : public SpoolerTest {
protected:
    std::vector<BYTE> Info(HANDLE printer, DWORD level) {
        return Fetch([&](LPBYTE buffer, DWORD size, LPDWORD needed) {
            return GetPrinterW(printer, level, buffer, size, needed);
        });
    }
};

TEST_F(PrintersTest, InformationIsPackedIntoTheCallersBuffer) {
    HANDLE printer = Open(PRINTER_ACCESS_USE);
    ASSERT_NE(printer, nullptr);
    DWORD needed = 0;
    // A first call with no buffer reports the size. The record, its strings and its devmode are
    // packed into one buffer, so the size exceeds the two structures alone.
    EXPECT_FALSE(GetPrinterW(printer, 2, nullptr, 0, &needed));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    ASSERT_GT(needed, sizeof(PRINTER_INFO_2W) + sizeof(DEVMODEW));
    // The buffer is filled with 0xAB so a refused call can be seen to have written nothing.
    std::vector<BYTE> buffer(needed, 0xAB);
    EXPECT_FALSE(GetPrinterW(printer, 2, buffer.data(), needed - 1, &needed));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(buffer[0], 0xAB); // untouched
    // A null buffer with a nonzero size is a different error from a buffer that is too small.
    EXPECT_FALSE(GetPrinterW(printer, 2, nullptr, needed, &needed));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_USER_BUFFER);
    ASSERT_TRUE(GetPrinterW(printer, 2, buffer.data(), needed, &needed));

    auto& info = *reinterpret_cast<PRINTER_INFO_2W*>(buffer.data());
    // The record's string and devmode pointers must point back into the caller's own buffer.
    auto inside = [&](const void* p) {
        return p >= buffer.data() && p < buffer.data() + buffer.size();
    };
    EXPECT_EQ(info.pServerName, nullptr);
    EXPECT_TRUE(inside(info.pPrinterName) && inside(info.pDevMode) && inside(info.pDatatype));
    EXPECT_EQ(std::u16string(info.pPrinterName), kPrinter);
    EXPECT_EQ(std::u16string(info.pPortName), u"IP_10.0.0.5");
    EXPECT_EQ(std::u16string(info.pDriverName), kDriver);
    EXPECT_EQ(std::u16string(info.pPrintProcessor), u"winprint");
    EXPECT_EQ(std::u16string(info.pDatatype), u"RAW");
    EXPECT_EQ(std::u16string(info.pLocation), u"room 2.14");
    EXPECT_EQ(info.Attributes & PRINTER_ATTRIBUTE_LOCAL, DWORD(PRINTER_ATTRIBUTE_LOCAL));
    // The devmode comes back byte for byte as the fixture set it.
    EXPECT_EQ(std::memcmp(info.pDevMode, &devmode, sizeof devmode), 0);

    std::vector<BYTE> one = Info(printer, 1);
    ASSERT_FALSE(one.empty());
    auto& level1 = *reinterpret_cast<PRINTER_INFO_1W*>(one.data());
    // Level 1's description joins the printer name, a driver name and the location with commas.
    EXPECT_EQ(std::u16string(level1.pDescription), u"T610 PS,T610 PostScript,room 2.14");
    EXPECT_EQ(std::u16string(level1.pName), kPrinter);
    EXPECT_EQ(std::u16string(level1.pComment), u"second floor");
    EXPECT_FALSE(GetPrinterW(printer, 7, buffer.data(), needed, &needed));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_LEVEL);
}

TEST_F(PrintersTest, AnsiInformationCarriesAnAnsiDevmode) {
    HANDLE printer = nullptr;
    // The ANSI name is matched regardless of case. The handle joins the fixture's list of opened
    // handles.
    ASSERT_TRUE(OpenPrinterA(const_cast<LPSTR>("t610 ps"), &printer, nullptr));
    opened.push_back(printer);
    std::vector<BYTE> buffer = Fetch([&](LPBYTE b, DWORD size, LPDWORD needed) {
        return GetPrinterA(printer, 2, b, size, needed);
    });
    ASSERT_FALSE(buffer.empty());
    auto& info = *reinterpret_cast<PRINTER_INFO_2A*>(buffer.data());
    EXPECT_EQ(std::string(info.pPrinterName), "T610 PS");
    // DEVMODEA's device name is 32 one-byte characters instead of 32 wide ones. It therefore opens
    // the record as a plain string, and each later field up to dmPaperSize sits 32 bytes earlier
    // than in DEVMODEW.
    auto* ansi = reinterpret_cast<const BYTE*>(info.pDevMode);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(ansi)), "T610 PS");
    WORD size, paper;
    // Offset 36 is dmSize, after the 32-byte name and the two version words. 156 is
    // sizeof(DEVMODEA), not the wide size.
    std::memcpy(&size, ansi + 36, 2);
    std::memcpy(&paper, ansi + 32 + (offsetof(DEVMODEW, dmPaperSize) - 64), 2);
    EXPECT_EQ(size, 156);
    EXPECT_EQ(paper, DMPAPER_A4);
}

TEST_F(PrintersTest, AddingAPrinterChecksWhatItNames) {
    // Each case differs from a valid add in one thing and must fail with its own error.
    struct Case {
        const char* what;
        std::function<HANDLE()> add;
        DWORD error;
    } cases[] = {
        {"same name", [&] { return Add(u"t610 ps"); }, ERROR_PRINTER_ALREADY_EXISTS},
        {"comma", [&] { return Add(u"a,b"); }, ERROR_INVALID_PRINTER_NAME},
        {"empty", [&] { return Add(u""); }, ERROR_INVALID_PRINTER_NAME},
        {"driver", [&] { return Add(u"P2", u"Nope"); }, ERROR_UNKNOWN_PRINTER_DRIVER},
        {"processor", [&] { return Add(u"P2", kDriver, u"QDPRPROC"); },
         ERROR_UNKNOWN_PRINTPROCESSOR},
        {"datatype", [&] { return Add(u"P2", kDriver, u"winprint", u"XPS"); },
         ERROR_INVALID_DATATYPE},
        {"level", [] { return AddPrinterW(nullptr, 1, nullptr); }, ERROR_INVALID_LEVEL},
        {"administrator",
         [&] {
             // The flag is restored inside the case, so later cases and the Add after the loop run
             // as administrator.
             qd::SetPrinterAdministrator(false);
             HANDLE h = Add(u"P2");
             qd::SetPrinterAdministrator(true);
             return h;
         },
         ERROR_ACCESS_DENIED},
    };
    for (auto& c : cases) {
        // Cleared before each case so an error left by an earlier case cannot satisfy the check.
        SetLastError(0);
        EXPECT_EQ(c.add(), nullptr) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
    HANDLE second = Add(u"P2");
    ASSERT_NE(second, nullptr);
    // The deleted printer's handle stays open: it answers ERROR_PRINTER_DELETED and can still be
    // closed.
    EXPECT_TRUE(DeletePrinter(second));
    EXPECT_FALSE(GetPrinterW(second, 2, nullptr, 0, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_PRINTER_DELETED);
    EXPECT_TRUE(ClosePrinter(second));
}

TEST_F(PrintersTest, AccessRightsFollowTheAdministratorSetting) {
    // Without the administrator setting, each right that includes administering or deleting is
    // refused at open.
    qd::SetPrinterAdministrator(false);
    for (ACCESS_MASK access :
         {ACCESS_MASK(PRINTER_ALL_ACCESS), ACCESS_MASK(PRINTER_ACCESS_ADMINISTER),
          ACCESS_MASK(GENERIC_ALL), ACCESS_MASK(DELETE)}) {
        EXPECT_EQ(Open(access), nullptr) << access;
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED) << access;
    }
    HANDLE user = Open(PRINTER_ACCESS_USE);
    ASSERT_NE(user, nullptr);
    // A handle opened with no defaults is held to the same limits as PRINTER_ACCESS_USE in the
    // checks below.
    HANDLE byDefault = nullptr;
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(kPrinter), &byDefault, nullptr));
    opened.push_back(byDefault);
    for (HANDLE handle : {user, byDefault}) {
        EXPECT_EQ(SetData(handle, u"FreeMem", REG_DWORD, {1, 0, 0, 0}), DWORD(ERROR_ACCESS_DENIED));
        EXPECT_EQ(DeletePrinterDataW(handle, const_cast<LPWSTR>(u"FreeMem")),
                  DWORD(ERROR_ACCESS_DENIED));
        std::vector<BYTE> info = Fetch([&](LPBYTE b, DWORD size, LPDWORD needed) {
            return GetPrinterW(handle, 2, b, size, needed);
        });
        EXPECT_FALSE(SetPrinterW(handle, 2, info.data(), 0));
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
        EXPECT_FALSE(DeletePrinter(handle));
    }
    // Neither refused write reached the stored data.
    EXPECT_EQ(GetData(user, u"FreeMem"), std::vector<BYTE>{0xEE});

    qd::SetPrinterAdministrator(true);
    // The user handle opened earlier sees the new value, so reads are not bound to what existed
    // when that handle was opened.
    HANDLE admin = Open(PRINTER_ALL_ACCESS);
    ASSERT_NE(admin, nullptr);
    EXPECT_EQ(SetData(admin, u"FreeMem", REG_DWORD, {1, 0, 0, 0}), DWORD(ERROR_SUCCESS));
    EXPECT_EQ(GetData(user, u"FreeMem"), (std::vector<BYTE>{1, 0, 0, 0}));
}

TEST_F(PrintersTest, EnumerationListsEveryLocalPrinterInOneBuffer) {
    HANDLE second = Add(u"Second");
    ASSERT_NE(second, nullptr);
    ClosePrinter(second);
    for (DWORD level : {1u, 2u}) {
        // Starts at 7 so the check proves the call writes the count.
        DWORD returned = 7;
        std::vector<BYTE> buffer = Fetch([&](LPBYTE b, DWORD size, LPDWORD needed) {
            return EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, level, b, size, needed, &returned);
        });
        ASSERT_EQ(returned, 2u) << level;
        std::vector<std::u16string> names;
        for (DWORD i = 0; i < returned; ++i)
            names.push_back(
                level == 1 ? reinterpret_cast<PRINTER_INFO_1W*>(buffer.data())[i].pName
                           : reinterpret_cast<PRINTER_INFO_2W*>(buffer.data())[i].pPrinterName);
        // Sorted because the order of the listing is not part of what is checked.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::u16string>{u"Second", kPrinter}));
    }
    DWORD needed = 0, returned = 7;
    // Connections are asked for and none exist, so the call succeeds with a count of zero. Level 4
    // of the local printers is refused.
    EXPECT_TRUE(
        EnumPrintersW(PRINTER_ENUM_CONNECTIONS, nullptr, 1, nullptr, 0, &needed, &returned));
    EXPECT_EQ(returned, 0u);
    EXPECT_FALSE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &needed, &returned));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_LEVEL);
}

// A printer file that cannot be read, or that holds another printer's name, hides its
// printer and keeps its name taken; the other printers open and are listed, whether they are
// looked up before the list is made or after.
TEST_F(PrintersTest, AnUnreadablePrinterFileRefusesOnlyItsOwnPrinterAndStaysAsItIs) {
    HANDLE second = Add(u"Second");
    ASSERT_NE(second, nullptr);
    ClosePrinter(second);
    // Second's file is replaced by text that is not JSON. A file for Stray gets a copy of the
    // fixture printer's file, so it names a printer that has its own file.
    std::string folder = root.path() + "/spool/printers/";
    std::string good = ReadHostFile(folder + qd::StateFileName(kPrinter) + ".json");
    WriteHostFile(folder + qd::StateFileName(u"Second") + ".json", "{ not json");
    WriteHostFile(folder + qd::StateFileName(u"Stray") + ".json", good);
    // The first call has no buffer and only gets the size; the second fills the buffer. A failure
    // returns a one-entry list that cannot equal the expected names.
    auto listed = [] {
        DWORD needed = 0, returned = 0;
        EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 1, nullptr, 0, &needed, &returned);
        std::vector<BYTE> buffer(needed);
        if (!EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 1, buffer.data(), needed, &needed,
                           &returned))
            return std::vector<std::u16string>{u"(failed)"};
        std::vector<std::u16string> names;
        for (DWORD i = 0; i < returned; ++i)
            names.push_back(reinterpret_cast<PRINTER_INFO_1W*>(buffer.data())[i].pName);
        return names;
    };
    // Each pass starts from a fresh process state, once listing before any open and once after, so
    // the result cannot depend on which lookup reads the files first.
    for (bool listFirst : {true, false}) {
        qd::ResetProcessState();
        opened.clear();
        if (listFirst) {
            EXPECT_EQ(listed(), std::vector<std::u16string>{kPrinter});
        }
        EXPECT_NE(Open(PRINTER_ACCESS_USE), nullptr) << listFirst;
        // Both broken files keep their names taken: opening and adding are refused alike with
        // ERROR_FILE_CORRUPT.
        for (const char16_t* name : {u"Second", u"Stray"}) {
            EXPECT_EQ(Open(PRINTER_ACCESS_USE, name), nullptr) << listFirst;
            EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_CORRUPT)) << listFirst;
            EXPECT_EQ(Add(name), nullptr) << listFirst;
            EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_CORRUPT)) << listFirst;
        }
        EXPECT_EQ(listed(), std::vector<std::u16string>{kPrinter}) << listFirst;
    }
    // The broken files are left exactly as they were.
    EXPECT_EQ(ReadHostFile(folder + qd::StateFileName(u"Second") + ".json"), "{ not json");
    EXPECT_EQ(ReadHostFile(folder + qd::StateFileName(u"Stray") + ".json"), good);
    std::vector<std::string> said;
    // Gathers the problems the state code reported as text. The expected texts spell the file
    // names in capitals.
    for (const qd::StateProblem& problem : qd::StateProblems())
        said.push_back(problem.text);
    for (std::string text : {folder + "SECOND.json: is not valid JSON (at byte 4)",
                             folder + "STRAY.json: names the printer \"" + qd::ToUtf8(kPrinter) +
                                 "\", whose file is another"})
        EXPECT_NE(std::find(said.begin(), said.end(), text), said.end())
            << text << "\nsaid: " << testing::PrintToString(said);
}

TEST_F(PrintersTest, NamesThatAreNoPrinter) {
    HANDLE handle = nullptr;
    // An unknown name and an Xcv port name both fail as printer names.
    EXPECT_FALSE(OpenPrinterW(const_cast<LPWSTR>(u"Nope"), &handle, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PRINTER_NAME);
    EXPECT_FALSE(OpenPrinterW(const_cast<LPWSTR>(u",XcvPort IP_10.0.0.5"), &handle, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PRINTER_NAME);
    // With the computer name set, a server-qualified name opens the local printer, and the server
    // part is matched regardless of case.
    qd::SetComputerName(u"PRINTHOST");
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"\\\\printhost\\T610 PS"), &handle, nullptr));
    EXPECT_TRUE(ClosePrinter(handle));
    // The LocalOnly suffix after a comma is accepted; any other suffix is not.
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"T610 PS,LocalOnly"), &handle, nullptr));
    EXPECT_TRUE(ClosePrinter(handle));
    EXPECT_FALSE(OpenPrinterW(const_cast<LPWSTR>(u"T610 PS,Other"), &handle, nullptr));
    // A null name opens the print server, and GetPrinterW refuses that handle as invalid.
    ASSERT_TRUE(OpenPrinterW(nullptr, &handle, nullptr)); // the print server
    EXPECT_FALSE(GetPrinterW(handle, 2, nullptr, 0, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_TRUE(ClosePrinter(handle));
    // Closing twice fails because the first close ended the handle.
    EXPECT_FALSE(ClosePrinter(handle));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    // Defaults naming a datatype the printer's processor does not serve make the open fail.
    PRINTER_DEFAULTSW defaults = {const_cast<LPWSTR>(u"XPS"), nullptr, PRINTER_ACCESS_USE};
    EXPECT_FALSE(OpenPrinterW(const_cast<LPWSTR>(kPrinter), &handle, &defaults));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_DATATYPE);
}

TEST_F(PrintersTest, SettingsPersistAcrossARestart) {
    HANDLE admin = Open(PRINTER_ALL_ACCESS);
    std::vector<BYTE> buffer = Info(admin, 2);
    auto& info = *reinterpret_cast<PRINTER_INFO_2W*>(buffer.data());
    // The replaced pointers lead to literals outside the buffer. SetPrinterW reads them during the
    // call, so the buffer's own strings need not change.
    info.pComment = const_cast<LPWSTR>(u"moved");
    info.pPortName = const_cast<LPWSTR>(u"IP_10.0.0.9");
    info.pDevMode->dmPaperSize = DMPAPER_LETTER;
    ASSERT_TRUE(SetPrinterW(admin, 2, buffer.data(), 0));

    // The reset ends every handle, so closing admin fails and the fixture's list is cleared. The
    // new handle opens under a different case of the name.
    qd::ResetProcessState(); // handles and caches go, the files stay
    EXPECT_FALSE(ClosePrinter(admin));
    opened.clear();
    std::vector<BYTE> after = Info(Open(PRINTER_ACCESS_USE, u"T610 ps"), 2);
    auto& stored = *reinterpret_cast<PRINTER_INFO_2W*>(after.data());
    EXPECT_EQ(std::u16string(stored.pComment), u"moved");
    EXPECT_EQ(std::u16string(stored.pPortName), u"IP_10.0.0.9");
    EXPECT_EQ(stored.pDevMode->dmPaperSize, DMPAPER_LETTER);
}

TEST_F(PrintersTest, SetPrinterRefusesWhatAddPrinterRefuses) {
    HANDLE admin = Open(PRINTER_ALL_ACCESS);
    std::vector<BYTE> buffer = Info(admin, 2);
    auto& info = *reinterpret_cast<PRINTER_INFO_2W*>(buffer.data());
    // Each refused change is undone before the next, so every call differs from a valid record in
    // one field only. A new printer name is refused rather than treated as a rename.
    info.pDriverName = const_cast<LPWSTR>(u"Nope");
    EXPECT_FALSE(SetPrinterW(admin, 2, buffer.data(), 0));
    EXPECT_EQ(GetLastError(), ERROR_UNKNOWN_PRINTER_DRIVER);
    info.pDriverName = const_cast<LPWSTR>(kDriver);
    info.pPrinterName = const_cast<LPWSTR>(u"Renamed");
    EXPECT_FALSE(SetPrinterW(admin, 2, buffer.data(), 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PRINTER_NAME);
    info.pPrinterName = const_cast<LPWSTR>(kPrinter);
    // A control command sent with the record is refused, as is a level 2 record passed as level 1.
    EXPECT_FALSE(SetPrinterW(admin, 2, buffer.data(), PRINTER_CONTROL_PAUSE));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PRINTER_COMMAND);
    EXPECT_FALSE(SetPrinterW(admin, 1, buffer.data(), 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_LEVEL);
}

TEST_F(PrintersTest, AFailedWriteChangesNothingInMemoryOrOnDisk) {
    HANDLE admin = Open(PRINTER_ALL_ACCESS);
    ASSERT_EQ(SetData(admin, u"HF_ImageMode", REG_DWORD, {1, 0, 0, 0}), DWORD(ERROR_SUCCESS));
    // The printer's files: its snapshot and its journal.
    std::string printer = root.path() + "/spool/printers/" + qd::StateFileName(kPrinter);
    // Joined into one string so a single comparison shows whether either file changed.
    auto files = [&] {
        return ReadHostFile(printer + ".json") + ReadHostFile(printer + ".journal");
    };
    std::string before = files();
    // The record with the changed comment is prepared before any failure is armed, so only
    // SetPrinterW's own write meets the failure.
    std::vector<BYTE> info = Info(admin, 2);
    reinterpret_cast<PRINTER_INFO_2W*>(info.data())->pComment = const_cast<LPWSTR>(u"lost");

    // The cases change a stored value, add one, remove one, replace the settings and remove the
    // printer. Each must report ERROR_WRITE_FAULT and leave both files byte for byte.
    struct Failing {
        const char* what;
        std::function<DWORD()> write;
    } failing[] = {
        {"set data",
         [&] {
             return SetData(admin, u"HF_ImageMode", REG_DWORD, {2, 0, 0, 0});
         }},
        {"new data",
         [&] {
             return SetData(admin, u"LDCol", REG_DWORD, {1, 0, 0, 0});
         }},
        {"delete data",
         [&] { return DeletePrinterDataW(admin, const_cast<LPWSTR>(u"HF_ImageMode")); }},
        {"set printer",
         [&] { return SetPrinterW(admin, 2, info.data(), 0) ? DWORD(0) : GetLastError(); }},
        {"delete printer", [&] { return DeletePrinter(admin) ? DWORD(0) : GetLastError(); }},
    };
    for (auto& f : failing) {
        // Armed again before every write, so in each case the first persisted write is the one
        // that fails.
        qd::FailNthPersistedWrite(1);
        EXPECT_EQ(f.write(), DWORD(ERROR_WRITE_FAULT)) << f.what;
        EXPECT_EQ(files(), before) << f.what;
    }
    // A failed add must also leave no file or taken name behind.
    qd::FailNthPersistedWrite(1);
    EXPECT_EQ(Add(u"P2"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_WRITE_FAULT);

    // The same state is checked in memory and then after a restart from disk, so no failed write
    // was kept in memory or half written.
    for (bool restarted : {false, true}) {
        if (restarted) {
            qd::ResetProcessState();
            opened.clear();
            admin = Open(PRINTER_ALL_ACCESS);
        }
        EXPECT_EQ(GetData(admin, u"HF_ImageMode"), (std::vector<BYTE>{1, 0, 0, 0}));
        EXPECT_EQ(GetData(admin, u"LDCol"), std::vector<BYTE>{0xEE});
        std::vector<BYTE> now = Info(admin, 2);
        EXPECT_EQ(std::u16string(reinterpret_cast<PRINTER_INFO_2W*>(now.data())->pComment),
                  u"second floor");
        EXPECT_EQ(Open(PRINTER_ACCESS_USE, u"P2"), nullptr);
    }
    HANDLE added = Add(u"P2"); // the name is free: the failed add left nothing behind
    EXPECT_NE(added, nullptr);
    ClosePrinter(added);
}

} // namespace
