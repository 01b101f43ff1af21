// qdhost on state that several programs share and that can be damaged: installs with other
// options at once lose none; a damaged printer or user's hive is said by every command,
// naming the file and what is wrong with it, with a non-zero exit, and is left as it is; a
// journal with a damaged line is read up to it and kept whole beside the printer, which
// every later command says; hand-made files of shapes no writer makes are said alike.
#include "support/host_fixture.h"

#include <machine/journal_lines.h>
#include <qd/kernel_control.h>
#include <qd/persistence.h>
#include <qd/platform.h>

#include <algorithm>
#include <filesystem>
#include <map>

namespace {

namespace fs = std::filesystem;

class SharedStateTest : public qdtest::HostTest {
protected:
    void SetUp() override { Install(); }

    std::string Printers() const { return root.path() + "/spool/printers/"; }
    std::string Snapshot() const { return Printers() + "T610.json"; }
    std::string Journal() const { return Printers() + "T610.journal"; }

    // The files of a folder with their bytes (folders as "<folder>").
    static std::map<std::string, std::string> Files(const std::string& folder) {
        std::map<std::string, std::string> files;
        for (auto& entry : fs::directory_iterator(folder))
            files[entry.path().filename()] =
                entry.is_regular_file() ? qdtest::ReadHostFile(entry.path()) : "<folder>";
        return files;
    }

    std::string Option(const std::string& keyword) {
        for (const std::string& text : Texts(PrinterData(u"InstalledFeatures")))
            if (text.rfind(keyword + "=", 0) == 0)
                return text.substr(keyword.size() + 1);
        return "";
    }
};

// Each round, two installs with another option each run at once; both options are kept.
TEST_F(SharedStateTest, InstallsWithOtherOptionsAtOnceLoseNone) {
    const char* const finishers[] = {"WX308", "NB902", "WX404"};
    const char* const sources[] = {"RK140", "RK240", "RK440"};
    for (int round = 0; round < 6; ++round) {
        std::string finisher = finishers[round % 3], source = sources[round % 3];
        pid_t first = qdtest::StartQdhost({"install", "T610", "--option", "Finisher=" + finisher},
                                          root.path(), root.path() + "/first.log");
        pid_t second =
            qdtest::StartQdhost({"install", "T610", "--option", "PaperSources=" + source},
                                root.path(), root.path() + "/second.log");
        ASSERT_EQ(qdtest::WaitForProgram(first), 0)
            << qdtest::ReadHostFile(root.path() + "/first.log");
        ASSERT_EQ(qdtest::WaitForProgram(second), 0)
            << qdtest::ReadHostFile(root.path() + "/second.log");
        qd::ResetProcessState();
        EXPECT_EQ(Option("Finisher"), finisher) << round;
        EXPECT_EQ(Option("PaperSources"), source) << round;
    }
}

struct Damage {
    const char* name;
    void (*make)(const std::string& snapshot, const std::string& journal);
    const char* file; // "snapshot" or "journal": the file the message names
    const char* what; // none: the snapshot is missing beside its journal
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

class DamagedPrinterTest : public SharedStateTest, public ::testing::WithParamInterface<Damage> {};

// Every command that reads the printer fails, names the file and says what is wrong with it;
// install says which files to remove; nothing is written over, cut or removed.
TEST_P(DamagedPrinterTest, IsSaidByEveryCommandAndLeftAsItIs) {
    const Damage& damage = GetParam();
    damage.make(Snapshot(), Journal());
    std::map<std::string, std::string> damaged = Files(Printers());
    std::string said = (std::string(damage.file) == "snapshot" ? Snapshot() : Journal()) + ": " +
                       (damage.what ? damage.what : "is missing beside its journal " + Journal());
    for (std::vector<std::string> command :
         {std::vector<std::string>{"show", "T610"},
          {"print", "T610", "--pages", "1", "-o", root.path() + "/job.prn"},
          {"install", "T610", "--option", "Finisher=WX308"}}) {
        qdtest::ProgramRun run = Run(command);
        EXPECT_EQ(run.exitCode, 1) << command[0] << "\n" << run.errors;
        EXPECT_NE(run.errors.find("qdhost: " + said + "\n"), std::string::npos)
            << command[0] << "\n"
            << run.errors;
        EXPECT_EQ(run.errors.find("no printer named"), std::string::npos) << run.errors;
        EXPECT_EQ(Files(Printers()), damaged) << command[0];
        if (command[0] == "install") {
            EXPECT_NE(run.errors.find("the printer \"T610\" cannot be read: "), std::string::npos)
                << run.errors;
        }
    }
    EXPECT_FALSE(fs::exists(root.path() + "/job.prn"));
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedPrinterTest,
    ::testing::Values(Damage{"NotJson",
                             [](const std::string& snapshot, const std::string&) {
                                 qdtest::WriteHostFile(snapshot, "{\"format\": 1, \"printer\": ");
                             },
                             "snapshot", "is not valid JSON (at byte 26)"},
                      Damage{"AFolder",
                             [](const std::string& snapshot, const std::string&) {
                                 fs::remove(snapshot);
                                 fs::create_directory(snapshot);
                             },
                             "snapshot", "is not a file"},
                      Damage{"SnapshotMissing",
                             [](const std::string& snapshot, const std::string&) {
                                 fs::remove(snapshot);
                             },
                             "snapshot", nullptr}),
    [](const ::testing::TestParamInfo<Damage>& info) { return info.param.name; });

// The user's hive, where personal favourites and watermarks live, cannot be read: show says
// so and fails instead of showing none.
TEST_F(SharedStateTest, ADamagedUserHiveIsSaidAndLeftAsItIs) {
    std::string hive =
        root.path() + "/registry/users/" + qd::StateFileName(qd::CurrentUser()) + ".json";
    qdtest::WriteHostFile(hive, "not a hive");
    qdtest::ProgramRun run = Run({"show", "T610"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("qdhost: " + hive + ": is not valid JSON (at byte 2)\n"),
              std::string::npos)
        << run.errors;
    EXPECT_EQ(qdtest::ReadHostFile(hive), "not a hive");
}

// A print on a printer whose drivers' list cannot be read says the list is damaged, not that
// the printer's driver is unknown, and names the list.
TEST_F(SharedStateTest, APrintOverADamagedDriversListSaysTheListIsDamaged) {
    std::string drivers = root.path() + "/spool/drivers.json";
    qdtest::WriteHostFile(drivers, R"({"format":1,"items":[""]})");
    qdtest::ProgramRun run = Run({"print", "T610", "--pages", "1", "-o", root.path() + "/a.prn"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("is damaged (error 1009)"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("unknown printer driver"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("qdhost: " + drivers +
                              ": holds an item that is not one of its "
                              "list's\n"),
              std::string::npos)
        << run.errors;
}

// A damaged line inside the printer's journal: the printer reads up to it, the command says
// so and where the journal is kept, and the journal is kept whole beside the printer.
TEST_F(SharedStateTest, AJournalWithADamagedLineIsReadUpToItAndKeptWhole) {
    std::string journal = qdtest::ReadHostFile(Journal());
    size_t second = journal.find('\n') + 1;
    journal[second + 20] ^= 0x01;
    qdtest::WriteHostFile(Journal(), journal);
    qdtest::ProgramRun run = Run({"show", "T610"});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.errors.find("qdhost: " + Journal() +
                              ": line 2 is damaged; the store holds the "
                              "changes before it, and the journal is kept whole as " +
                              Journal() + ".damaged\n"),
              std::string::npos)
        << run.errors;
    EXPECT_EQ(qdtest::ReadHostFile(Journal() + ".damaged"), journal);
    // The copy stays beside the printer: every later command that reads it says so.
    std::string copy = "qdhost: " + Journal() + ".damaged: is a damaged journal of " + Snapshot() +
                       ", set aside; the changes after its damaged line are only there\n";
    Install();
    qdtest::ProgramRun again = Run({"show", "T610"});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.errors, copy);
    fs::remove(Journal() + ".damaged");
    EXPECT_EQ(Run({"show", "T610"}).errors, "");
}

struct HandMade {
    const char* name;
    // Makes the file in the state root; answers the message qdhost must say of it, after
    // "qdhost: ".
    std::string (*make)(const std::string& root);
    int exitCode;
    const char* command = "show"; // run on the printer T610
};

void PrintTo(const HandMade& file, std::ostream* out) {
    *out << file.name;
}

// The printer's journal with a line of this text added, whole and checksummed: the line's
// message, from the journal's path.
std::string AddJournalLine(const std::string& root, const std::string& text, const char* what) {
    std::string journal = root + "/spool/printers/T610.journal";
    std::string lines = qdtest::ReadHostFile(journal);
    size_t line = std::count(lines.begin(), lines.end(), '\n') + 1;
    qdtest::WriteHostFile(journal, lines + qd::machine::JournalLine(text));
    return journal + ": line " + std::to_string(line) + " " + what +
           "; the store holds the changes before it, and the journal is kept whole as " + journal +
           ".damaged";
}

// A list of this many small values, {"name":"v0","type":0,"data":""} onwards: past the bound
// of a store's values when there are half a million, though their names and data are few
// bytes.
std::string SmallValues(int count) {
    std::string values;
    for (int i = 0; i < count; ++i)
        values += std::string(i ? "," : "") + R"({"name":"v)" + std::to_string(i) +
                  R"(","type":0,"data":""})";
    return values;
}

// A spooler's list file (`list` in the state root) of one item whose list `member` holds
// 140,000 empty texts: past the bound of what a read keeps of such lists, in well under a
// MiB. Its message.
std::string WideList(const std::string& root, const char* list, const std::string& item,
                     const char* member) {
    std::string texts = R"("")";
    for (int i = 1; i < 140000; ++i)
        texts += R"(,"")";
    std::string path = root + "/" + list;
    qdtest::WriteHostFile(path, R"({"format":1,"items":[{)" + item + R"(,")" + member + R"(":[)" +
                                    texts + "]}]}");
    return path + ": holds more than 16 MiB of array items";
}

class HandMadeStateTest : public SharedStateTest, public ::testing::WithParamInterface<HandMade> {};

// Hand-made state files of shapes no writer makes: a command that reads the file says what is
// wrong with it, naming the file, with the exit status it must give, and neither crashes nor
// takes the memory the structure would take if it were built.
TEST_P(HandMadeStateTest, IsSaidWithItsExitStatus) {
    std::string said = GetParam().make(root.path());
    qdtest::ProgramRun run = Run({GetParam().command, "T610"});
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.errors;
    EXPECT_NE(run.errors.find("qdhost: " + said + "\n"), std::string::npos) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Files, HandMadeStateTest,
    ::testing::Values(
        HandMade{"KeysNestedDeeperThanWindowsAllows",
                 [](const std::string& root) {
                     std::string hive =
                         root + "/registry/users/" + qd::StateFileName(qd::CurrentUser()) + ".json";
                     constexpr int kLevels = 30000;
                     std::string text = R"({"format":1,"root":{"name":"","values":[],"keys":[)";
                     for (int i = 0; i < kLevels; ++i)
                         text += R"({"name":"k","values":[],"keys":[)";
                     for (int i = 0; i < kLevels; ++i)
                         text += "]}";
                     qdtest::WriteHostFile(hive, text + "]}}");
                     return hive + ": holds keys deeper than 512 levels";
                 },
                 1},
        HandMade{"NestedArraysInAJournalLine",
                 [](const std::string& root) {
                     return AddJournalLine(root,
                                           std::string(100000, '[') + std::string(100000, ']'),
                                           "is no change of this store");
                 },
                 0},
        HandMade{"AnUnclosedArrayInAJournalLine",
                 [](const std::string& root) {
                     return AddJournalLine(root, std::string(1 << 20, '['),
                                           "is no change of this store");
                 },
                 0},
        HandMade{"AByteOfTheWholeLastLineChanged",
                 [](const std::string& root) {
                     std::string journal = root + "/spool/printers/T610.journal";
                     std::string lines = qdtest::ReadHostFile(journal);
                     size_t last = lines.rfind('\n', lines.size() - 2) + 1;
                     lines[last + 30] ^= 0x01;
                     qdtest::WriteHostFile(journal, lines);
                     size_t line = std::count(lines.begin(), lines.end(), '\n');
                     return journal + ": line " + std::to_string(line) +
                            " is damaged; the store holds the changes before it, and the "
                            "journal is kept whole as " +
                            journal + ".damaged";
                 },
                 0},
        HandMade{"ADriversListNestedDeeperThanItsFormat",
                 [](const std::string& root) {
                     std::string drivers = root + "/spool/drivers.json";
                     qdtest::WriteHostFile(drivers, std::string(1 << 20, '['));
                     return drivers + ": nests its JSON deeper than 4 levels";
                 },
                 1, "install"},
        HandMade{"ADriversListOfAText",
                 [](const std::string& root) {
                     std::string drivers = root + "/spool/drivers.json";
                     qdtest::WriteHostFile(drivers, R"({"format":1,"items":[""]})");
                     return drivers + ": holds an item that is not one of its list's";
                 },
                 1, "install"},
        HandMade{"ADriverOfManyDependentFiles",
                 [](const std::string& root) {
                     return WideList(root, "spool/drivers.json",
                                     R"("name":"T610 PostScript","environment":"Windows x64",)"
                                     R"("driverFile":"QDRENDU.DLL","dataFile":"QDDEVCAP.VPD",)"
                                     R"("configFile":"QDUIPLUG.DLL","helpFile":"","monitor":"",)"
                                     R"("defaultDatatype":"RAW","version":3)",
                                     "dependentFiles");
                 },
                 1, "install"},
        HandMade{"AProcessorOfManyDatatypes",
                 [](const std::string& root) {
                     return WideList(root, "spool/printprocessors.json",
                                     R"("name":"QDPRPROC","environment":"Windows x64",)"
                                     R"("file":"QDPRPROC.DLL")",
                                     "datatypes");
                 },
                 1, "install"},
        HandMade{"AUsersKeyOfManySmallValues",
                 [](const std::string& root) {
                     std::string hive =
                         root + "/registry/users/" + qd::StateFileName(qd::CurrentUser()) + ".json";
                     qdtest::WriteHostFile(
                         hive, R"({"format":1,"root":{"name":"","written":0,"keys":[],"values":[)" +
                                   SmallValues(500000) + "]}}");
                     return hive + ": holds more than 64 MiB of keys and values";
                 },
                 1},
        HandMade{"APrintersDataOfManySmallValues",
                 [](const std::string& root) {
                     std::string snapshot = root + "/spool/printers/T610.json";
                     std::string text = qdtest::ReadHostFile(snapshot);
                     size_t data = text.find(R"("data": [)") + 9;
                     text.insert(data, SmallValues(500000) + (text[data] == ']' ? "" : ","));
                     qdtest::WriteHostFile(snapshot, text);
                     return snapshot + ": holds more than 64 MiB of values";
                 },
                 1}),
    [](const ::testing::TestParamInfo<HandMade>& info) { return info.param.name; });

} // namespace
