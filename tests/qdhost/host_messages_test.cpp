// What qdhost says where it said something wrong or nothing: each case runs its commands in
// order on a printer of its own, and the last one's output (or errors) holds the words.
#include "support/host_fixture.h"

namespace {

struct Said {
    const char* name;
    std::vector<std::vector<std::string>> commands; // "{}" stands for the test's folder
    int status;                                     // of the last command
    bool errors;                                    // the words are on standard error
    std::string words;
};

void PrintTo(const Said& said, std::ostream* out) {
    *out << said.name;
}

class HostMessageTest : public qdtest::HostTest, public ::testing::WithParamInterface<Said> {};

// Writes marks.txt before any command so that a case can print it. Five of its characters lie
// outside Latin-1: the en dash, the check mark, the two ideographs and the emoji; é is inside.
// That gives the count of 5 the CharactersBeyondThePage case expects.
TEST_P(HostMessageTest, SaysWhatIsTheCase) {
    Install();
    qdtest::WriteHostFile(root.path() + "/marks.txt",
                          "dash \u2013, check \u2713, \u6F22\u5B57, \U0001F600, caf\u00E9\n");
    qdtest::ProgramRun run = {};
    // The command is taken by value, so filling in the folder changes a copy and leaves the case's
    // own words as they are for the test's name and later runs.
    for (std::vector<std::string> command : GetParam().commands) {
        for (std::string& word : command)
            if (word.find("{}") != std::string::npos)
                word.replace(word.find("{}"), 2, root.path());
        // Each run overwrites the last one, so only the final command's status and output are
        // checked. An earlier command that fails is only seen through what the last one says.
        run = Run(command);
    }
    EXPECT_EQ(run.exitCode, GetParam().status) << run.errors;
    const std::string& said = GetParam().errors ? run.errors : run.output;
    // A substring search: the words may sit anywhere in the chosen stream. On failure the whole
    // stream is printed.
    EXPECT_NE(said.find(GetParam().words), std::string::npos) << said;
}

const Said kSaid[] = {
    {"PublicUsersKeyIsPlainText",
     {{"print", "T610", "--pages", "1", "--auth-public", "-o", "{}/job.prn"},
      {"render", "{}/job.prn", "-o", "{}/job.pdf"}},
     0,
     false,
     "  BQUSERKEY = \"Public\" (plain text, not enciphered)\n"},
    {"FilePortIsAccepted",
     {{"install", "T610", "--port", "printer.example"}, {"install", "T610", "--port", "FILE:"}},
     0,
     false,
     "Printer \"T610\" installed again: driver T610 PostScript, port FILE:,"},
    {"NumberOutsideTheList",
     {{"print", "T610", "--pages", "1", "--set", "Nup=99", "-o", "{}/job.prn"}},
     2,
     true,
     "qdhost: Nup takes 1up, 2up, 4up, 6up, 9up, 16up or Booklet, not 99\n"},
    {"KeywordFieldNamesItsKeywords",
     {{"print", "T610", "--pages", "1", "--set", "Zoom=300", "-o", "{}/job.prn"}},
     2,
     true,
     "qdhost: Zoom takes ZoomAuto or ZoomManual, not 300\n"},
    {"CharactersBeyondThePage",
     {{"print", "T610", "{}/marks.txt", "-o", "{}/job.prn"}},
     0,
     true,
     "qdhost: 5 characters of marks.txt are not in the page's character set (Latin-1) and "
     "print as ?\n"},
    {"GreyJobRendersInGrey",
     {{"print", "T610", "--pages", "1", "--set", "SelectColor=Grayscale", "-o", "{}/job.prn"},
      {"render", "{}/job.prn", "-o", "{}/page-%d.png"}},
     0,
     false,
     "Rendered 1 page in grey with Ghostscript"},
};

// The case name becomes the test's name, so each name must be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, HostMessageTest, ::testing::ValuesIn(kSaid),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
