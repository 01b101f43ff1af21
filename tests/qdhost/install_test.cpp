// qdhost install and show: the driver's files in the machine's driver folders, the printer
// with its port and installable options, a second install that keeps what it is not told,
// and the printer shown back.
#include "support/host_fixture.h"

#include <easyset_list.h>
#include <easyset_save.h>
#include <value_store.h>
#include <watermark_store.h>

#include <common/doc_settings_defaults.h>
#include <qd/platform.h>
#include <qd/spooler_control.h>

#include <cstring>

#include <algorithm>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

class InstallTest : public qdtest::HostTest {
protected:
    // Reads the printer data value InstalledFeatures and splits it into texts with Texts. Each
    // entry has the form "Keyword=Option".
    std::vector<std::string> Features() { return Texts(PrinterData(u"InstalledFeatures")); }
    // Matches a whole entry exactly, so "HardDisk=True" does not match "HardDisk=False".
    bool HasFeature(const std::string& text) {
        std::vector<std::string> features = Features();
        return std::find(features.begin(), features.end(), text) != features.end();
    }
};

TEST_F(InstallTest, SetsUpTheDriverThePrinterItsPortAndOptions) {
    qdtest::ProgramRun run = Run({"install", "T610", "--model", "T610P", "--port", "10.0.0.5",
                                  "--option", "Finisher=WX308", "--option", "PunchHole=6"});
    // Stops here on failure, because every check below reads the installed printer.
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(
        run.output.find("Printer \"T610\" installed: driver T610 PostScript, port IP_10.0.0.5"),
        std::string::npos)
        << run.output;

    // The PRINTER_INFO_2W strings point into this buffer, so the buffer must outlive info.
    std::vector<BYTE> buffer = PrinterInfo();
    auto& info = *reinterpret_cast<PRINTER_INFO_2W*>(buffer.data());
    EXPECT_EQ(std::u16string(info.pDriverName), u"T610 PostScript");
    EXPECT_EQ(std::u16string(info.pPortName), u"IP_10.0.0.5");
    EXPECT_EQ(std::u16string(info.pPrintProcessor), u"QDPRPROC")
        << "the interface plug-in's set-up ran";
    std::u16string hook = u"QDSPLUM.dll";
    std::vector<BYTE> named = PrinterData(u"SPLUserModePrinterDriver");
    // The value is stored as UTF-16 with its terminating null. "QDSPLUM.dll" has 11 characters, so
    // it takes (11 + 1) * 2 = 24 bytes, and the memcmp below compares the terminator too.
    EXPECT_EQ(named.size(), (hook.size() + 1) * 2);
    EXPECT_EQ(std::memcmp(named.data(), hook.c_str(), named.size()), 0);
    // A four-byte little-endian count of 6.
    EXPECT_EQ(PrinterData(u"WMInfoCnt"), (std::vector<BYTE>{6, 0, 0, 0}));
    // Each listed file must be a byte-for-byte copy of the one in the driver folder of the build.
    for (const char* file : {"QDRENDU.DLL", "QDUIPLUG.DLL", "QDUIPROC.DLL", "QDSPLUM.DLL",
                             "QDDEVPRC.DLL", "QDDLGRES.DLL", "QDDEVCAP.VPD", "QDCSDATA.VPD"})
        EXPECT_EQ(qdtest::ReadHostFile(qd::PrinterDriverDirectory() + "/" + file),
                  qdtest::ReadHostFile(qdtest::DriverDir() + "/" + file))
            << file;
    // The kernel-mode files go to the folder named 2 under the x64 drivers folder. That Windows
    // path is mapped to where it lies on the host.
    std::string kernelFolder =
        qd::HostPathFromWindows(u"C:\\WINDOWS\\System32\\spool\\drivers\\x64\\2");
    EXPECT_TRUE(fs::exists(kernelFolder + "/QDRENDK.DLL"));
    EXPECT_TRUE(fs::exists(kernelFolder + "/QDDEVCAP.VPD"));

    // Besides the model and the two options given, the features hold values that were never
    // passed: PaperSources, OptionalDuplexer and HardDisk.
    for (const char* feature : {"PrnModel=T610P", "Finisher=WX308", "PunchHole=6",
                                "PaperSources=None", "OptionalDuplexer=True", "HardDisk=False"})
        EXPECT_TRUE(HasFeature(feature)) << feature;
    // The Standard TCP/IP Port monitor keeps each port under its own key, which is named like the
    // port, with the address in IPAddress.
    HKEY port = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE,
                            u"System\\CurrentControlSet\\Control\\Print\\Monitors\\"
                            u"Standard TCP/IP Port\\Ports\\IP_10.0.0.5",
                            0, KEY_QUERY_VALUE, &port),
              ERROR_SUCCESS);
    // Zero-filled, so the text stays terminated when the registry returns fewer than 32 characters
    // without a null. The size is given in bytes, as RegQueryValueExW expects.
    WCHAR address[32] = {};
    DWORD size = sizeof address;
    EXPECT_EQ(RegQueryValueExW(port, u"IPAddress", nullptr, nullptr,
                               reinterpret_cast<BYTE*>(address), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(address), u"10.0.0.5");
    RegCloseKey(port);
}

// Name and Text both take the given string, and "Arial" is copied without its null. All three stay
// terminated only because the record starts zeroed.
WatermarkRecord Watermark(const char16_t* name) {
    WatermarkRecord mark = {};
    std::u16string text = name;
    std::copy(text.begin(), text.end(), mark.Name);
    std::copy(text.begin(), text.end(), mark.Text);
    std::copy_n(u"Arial", 5, mark.FontFace);
    mark.Style = 1;
    mark.PointSize = 60;
    mark.Frame = kWatermarkFrameNone;
    return mark;
}

// The header comes first, then the name and the default document settings.
EasySetRecord Favourite(const char* name) {
    EasySetRecord record = {};
    SetEasySetHeader(&record);
    std::strcpy(record.Name, name);
    InitDocSettingsDefaults(&record.Settings);
    return record;
}

// What a user made of the printer: a shared watermark behind the built-in ones, a personal
// watermark, and a shared and a personal favourite.
void MakeTheUsersOwn() {
    // A failed ASSERT returns only from this helper. The test that calls it goes on running.
    HANDLE printer = nullptr;
    PRINTER_DEFAULTSW defaults = {nullptr, nullptr, PRINTER_ALL_ACCESS};
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"T610"), &printer, &defaults));
    WatermarkRecord* shared = nullptr;
    // The shared list that is written is the one read here plus TEAM MARK, so the built-in
    // watermarks stay at the front. The vector holds its own copy, so the read list can be freed
    // at once.
    DWORD count = ReadSharedWatermarks(printer, &shared);
    std::vector<WatermarkRecord> marks(shared, shared + count);
    FreeWatermarkList(shared);
    marks.push_back(Watermark(u"TEAM MARK"));
    ASSERT_TRUE(WriteSharedWatermarks(u"T610", marks.data(), static_cast<DWORD>(marks.size())));
    WatermarkRecord mine = Watermark(u"MY MARK");
    ASSERT_TRUE(WriteUserWatermarks(kMakerName, u"T610", &mine, 1));
    EasySetList* list = CreateEasySetList();
    // The list starts with the printer's shared favourites. Team is then appended as shared and
    // Mine as personal, and the same list is handed to both saves.
    ReadSharedEasySets(printer, list);
    EasySetRecord team = Favourite("Team"), own = Favourite("Mine");
    AppendEasySet(list, &team, kEasySetShared);
    AppendEasySet(list, &own, kEasySetPersonal);
    EXPECT_TRUE(SaveSharedEasySets(list, u"T610"));
    EXPECT_TRUE(SavePersonalEasySets(list, kMakerName, u"T610"));
    FreeEasySetList(list);
    ClosePrinter(printer);
}

TEST_F(InstallTest, InstallingAgainKeepsWhatItIsNotTold) {
    // The first install sets model, port and Finisher. The second names only HardDisk=True, so the
    // rest must come through from the first.
    Install({"--model", "T610P", "--port", "printer.example", "--option", "Finisher=WX308"});
    MakeTheUsersOwn();
    qdtest::ProgramRun run = Run({"install", "T610", "--option", "HardDisk=True"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.output.find("installed again"), std::string::npos) << run.output;
    EXPECT_TRUE(HasFeature("PrnModel=T610P"));
    EXPECT_TRUE(HasFeature("Finisher=WX308"));
    EXPECT_TRUE(HasFeature("HardDisk=True"));
    std::vector<BYTE> buffer = PrinterInfo();
    EXPECT_EQ(std::u16string(reinterpret_cast<PRINTER_INFO_2W*>(buffer.data())->pPortName),
              u"IP_printer.example");
    qdtest::ProgramRun show = Run({"show", "T610"});
    // The column widths of show are part of each expected line. The trailing space after "shared "
    // and "personal " leaves the rest of a watermark line unchecked.
    for (const char* line : {"  Default         shared, built in\n", "  Team            shared\n",
                             "  Mine            personal\n", "  CONFIDENTIAL    shared ",
                             "  TEAM MARK       shared ", "  MY MARK         personal "})
        EXPECT_NE(show.output.find(line), std::string::npos) << line << "\n" << show.output;
}

// FILE:, the default port, takes a printer back from its device, in any case.
TEST_F(InstallTest, TheFilePortTakesAPrinterBackFromItsDevice) {
    // A host name or IPv4 address becomes a port named IP_ plus the address. FILE: in either case
    // becomes "FILE:". The order alternates so that each install moves the printer from a device
    // to FILE: or back.
    const std::pair<const char*, std::u16string> ports[] = {
        {"printer.example", u"IP_printer.example"},
        {"FILE:", u"FILE:"},
        {"127.0.0.1", u"IP_127.0.0.1"},
        {"file:", u"FILE:"}};
    for (const auto& [given, port] : ports) {
        SCOPED_TRACE(given);
        Install({"--port", given});
        std::vector<BYTE> buffer = PrinterInfo();
        EXPECT_EQ(std::u16string(reinterpret_cast<PRINTER_INFO_2W*>(buffer.data())->pPortName),
                  port);
    }
}

// Uses EXPECT rather than ASSERT because an ASSERT cannot stand in a function that returns a
// value. The printer is opened with default access.
std::vector<std::u16string> SharedWatermarkNames() {
    HANDLE printer = nullptr;
    EXPECT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"T610"), &printer, nullptr));
    WatermarkRecord* shared = nullptr;
    DWORD count = ReadSharedWatermarks(printer, &shared);
    std::vector<std::u16string> names;
    for (DWORD i = 0; i < count; ++i)
        names.emplace_back(shared[i].Name);
    FreeWatermarkList(shared);
    ClosePrinter(printer);
    return names;
}

// Only the two own watermarks are written, without the built-in ones. After each install the six
// built-in names come first and the two own ones follow. The second pass shows that installing
// again neither repeats nor drops them.
TEST_F(InstallTest, OwnSharedWatermarksOfAShortListSurviveInstallingAgain) {
    Install();
    WatermarkRecord own[] = {Watermark(u"TEAM MARK"), Watermark(u"OFFICE")};
    ASSERT_TRUE(WriteSharedWatermarks(u"T610", own, 2));
    const std::vector<std::u16string> expected = {u"CONFIDENTIAL", u"TOP SECRET", u"COPY",
                                                  u"DO NOT COPY",  u"DRAFT",      u"FINAL",
                                                  u"TEAM MARK",    u"OFFICE"};
    for (int again = 1; again <= 2; ++again) {
        qdtest::ProgramRun run = Run({"install", "T610"});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_EQ(SharedWatermarkNames(), expected) << again;
    }
}

// The listed lines include defaults that were never asked for, such as HardDisk False and the
// built-in CONFIDENTIAL at 200 pt. The 117 EasySet values are folded into a single line.
TEST_F(InstallTest, ShowTellsThePrinterBack) {
    Install({"--port", "10.0.0.5", "--option", "MailBinKit=True"});
    qdtest::ProgramRun run = Run({"show", "T610"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    for (const char* line :
         {"Printer \"T610\"\n", "  driver: T610 PostScript\n", "  port: IP_10.0.0.5\n",
          "  print processor: QDPRPROC\n", "  PrnModel          T610\n",
          "  MailBinKit        True\n", "  HardDisk          False\n", "Printer data:\n",
          "  SPLUserModePrinterDriver   REG_SZ       \"QDSPLUM.dll\"\n",
          "  EasySet001 .. EasySet117   REG_BINARY   117 values\n", "Favourites:\n",
          "  Default         shared, built in\n", "Watermarks:\n",
          "  CONFIDENTIAL    shared   \"Confidential\", Arial 200 pt regular, angle 0\n"})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
}

// Stores ESC in a personal watermark's name and in a REG_SZ printer data value. Show must print no
// ESC byte at all: the name shows "?" in its place, and the REG_SZ value shows as hex bytes. "61
// 00 1B 00" is 'a' followed by ESC in UTF-16LE.
TEST_F(InstallTest, ShowPrintsNoControlCharacterOfTheStoredTexts) {
    Install();
    WatermarkRecord mark = Watermark(u"BAD\x1B[2J");
    ASSERT_TRUE(WriteUserWatermarks(kMakerName, u"T610", &mark, 1));
    HANDLE printer = nullptr;
    PRINTER_DEFAULTSW defaults = {nullptr, nullptr, PRINTER_ALL_ACCESS};
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"T610"), &printer, &defaults));
    std::u16string note = u"a\x1B[31mb";
    EXPECT_EQ(SetPrinterDataW(printer, const_cast<LPWSTR>(u"Note"), REG_SZ,
                              reinterpret_cast<BYTE*>(note.data()),
                              static_cast<DWORD>((note.size() + 1) * 2)),
              DWORD(ERROR_SUCCESS));
    ClosePrinter(printer);
    qdtest::ProgramRun show = Run({"show", "T610"});
    EXPECT_EQ(show.output.find('\x1B'), std::string::npos);
    EXPECT_NE(show.output.find("  BAD?[2J         personal "), std::string::npos) << show.output;
    EXPECT_NE(show.output.find("  Note                       REG_SZ       61 00 1B 00"),
              std::string::npos)
        << show.output;
}

// Large values are listed by size only, as "(100000 bytes)". A 300-character name is printed
// whole, past its column, with one space before the type. Last, set after both, shows the list
// goes on past them.
TEST_F(InstallTest, ShowListsEveryPrinterDataValueWhateverItsSize) {
    Install();
    HANDLE printer = nullptr;
    PRINTER_DEFAULTSW defaults = {nullptr, nullptr, PRINTER_ALL_ACCESS};
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"T610"), &printer, &defaults));
    std::vector<BYTE> large(100000, 0x5A);
    std::u16string longName(300, u'N');
    DWORD seven = 7;
    // The casts are only there because SetPrinterDataW takes non-const pointers; the data itself
    // is not changed.
    auto set = [&](const std::u16string& name, DWORD type, const void* data, size_t size) {
        EXPECT_EQ(SetPrinterDataW(printer, const_cast<LPWSTR>(name.c_str()), type,
                                  static_cast<BYTE*>(const_cast<void*>(data)),
                                  static_cast<DWORD>(size)),
                  DWORD(ERROR_SUCCESS));
    };
    set(u"Large", REG_BINARY, large.data(), large.size());
    set(longName, REG_DWORD, &seven, sizeof seven);
    set(u"Last", REG_DWORD, &seven, sizeof seven);
    ClosePrinter(printer);
    qdtest::ProgramRun show = Run({"show", "T610"});
    ASSERT_EQ(show.exitCode, 0) << show.errors;
    const std::string lines[] = {"  Large                      REG_BINARY   (100000 bytes)\n",
                                 "  " + std::string(300, 'N') + " REG_DWORD    7\n",
                                 "  Last                       REG_DWORD    7\n"};
    for (const std::string& line : lines)
        EXPECT_NE(show.output.find(line), std::string::npos) << line << "\n" << show.output;
}

struct Mistake {
    std::vector<std::string> command;
    int status;
    std::string message;
};

// Lets gtest name a failing case by its command words.
void PrintTo(const Mistake& mistake, std::ostream* out) {
    for (const std::string& word : mistake.command)
        *out << word << " ";
}

class InstallMistakeTest : public qdtest::HostTest,
                           public ::testing::WithParamInterface<Mistake> {};

// Every mistake prints nothing on standard output and exactly one "qdhost: " line on standard
// error. Afterwards T610 still does not exist, so OpenPrinterW fails.
TEST_P(InstallMistakeTest, IsOneLineAndChangesNothing) {
    qdtest::ProgramRun run = Run(GetParam().command);
    EXPECT_EQ(run.exitCode, GetParam().status);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, "qdhost: " + GetParam().message + "\n");
    HANDLE printer = nullptr;
    EXPECT_FALSE(OpenPrinterW(const_cast<LPWSTR>(u"T610"), &printer, nullptr));
}

// Status 2 is for commands given wrongly. The show of a missing printer fails with 1.
const Mistake kInstallMistakes[] = {
    {{"install", "T6,10"},
     2,
     "\"T6,10\" cannot name a printer (1 to 220 characters, without \\ , or !)"},
    {{"install", "T610", "--model", "T620"}, 2, "unknown model \"T620\" (nearest: T610, T610P)"},
    {{"install", "T610", "--modle", "T610P"},
     2,
     "unknown option --modle for install (nearest: --model, --port, --root)"},
    {{"install", "T610", "--option", "Finisher=WX309"},
     2,
     "unknown option \"WX309\" for Finisher (nearest: WX308, WX404, WX319CB)"},
    {{"install", "T610", "--option", "Finishr=WX308"},
     2,
     "unknown installable option \"Finishr\" (nearest: Finisher, PunchHole, PrnModel)"},
    {{"install", "T610", "--option", "Finisher"},
     2,
     "--option needs KEYWORD=OPTION, not \"Finisher\""},
    {{"install", "T610", "--model", "T610", "--option", "PrnModel=T610P"},
     2,
     "--model T610 and --option PrnModel=T610P disagree"},
    {{"install", "T610", "--port", "10.0.0.5\\Ports"},
     2,
     "\"10.0.0.5\\Ports\" is no device address (a host name, an IPv4 address or FILE:)"},
    {{"install"}, 2, "install needs NAME (see qdhost install --help)"},
    {{"show", "T610"},
     1,
     "no printer named \"T610\": this machine has none (add one with qdhost install NAME)"},
    {{"instal", "T610"}, 2, "unknown command \"instal\" (nearest: install, print, show)"},
};

// With no name generator, the cases are named by their index, and PrintTo shows the command.
INSTANTIATE_TEST_SUITE_P(Commands, InstallMistakeTest, ::testing::ValuesIn(kInstallMistakes));

} // namespace
