// qdhost print's mistakes: each is one line on standard error with its exit status, and no
// job file is left behind.
#include "support/host_fixture.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

struct Mistake {
    std::vector<std::string> arguments; // after "print T610", before "-o JOB"
    int status;
    std::string message;
};

void PrintTo(const Mistake& mistake, std::ostream* out) {
    for (const std::string& word : mistake.arguments)
        *out << word << " ";
}

class PrintMistakeTest : public qdtest::HostTest, public ::testing::WithParamInterface<Mistake> {
protected:
    void SetUp() override { Install({"--option", "OptionalDuplexer=False"}); }
};

TEST_P(PrintMistakeTest, IsOneLineAndWritesNoJob) {
    std::string job = root.path() + "/job.prn";
    std::vector<std::string> command = {"print"};
    command.insert(command.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    if (GetParam().arguments.empty() || GetParam().arguments.back() != "--no-output") {
        command.push_back("-o");
        command.push_back(job);
    } else {
        command.pop_back();
    }
    qdtest::ProgramRun run = Run(command);
    EXPECT_EQ(run.exitCode, GetParam().status);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, "qdhost: " + GetParam().message + "\n");
    EXPECT_FALSE(fs::exists(job));
}

const Mistake kMistakes[] = {
    {{"T61", "--pages", "1"}, 1, "no printer named \"T61\" (nearest: T610)"},
    {{"T610", "--pages", "1", "--no-output"}, 2, "print needs -o JOB.prn, the job file to write"},
    {{"T610"}, 2, "print needs INPUT or --pages N (see qdhost print --help)"},
    {{"T610", "--pages", "0"}, 2, "--pages takes 1 to 100000, not 0"},
    {{"T610", "--pages", "2x"}, 2, "--pages takes 1 to 100000, not 2x"},
    {{"T610", "--kernal", "--pages", "1"},
     2,
     "unknown option --kernal for print (nearest: --kernel, --user, --nup)"},
    {{"T610", "--pages", "1", "--nup", "3"}, 2, "unknown value \"3\" for --nup (nearest: 1, 2, 4)"},
    {{"T610", "--pages", "1", "--paper", "A7"},
     2,
     "unknown option \"A7\" for PaperSize (nearest: A3, A4, A5; or a number)"},
    {{"T610", "--pages", "1", "--copies", "10000"}, 2, "Copies takes 1 to 9999, not 10000"},
    {{"T610", "--pages", "1", "--set", "Copies=0"}, 2, "Copies takes 1 to 9999, not 0"},
    {{"T610", "--pages", "1", "--set", "ZoomNum=401"}, 2, "ZoomNum takes 25 to 400, not 401"},
    {{"T610", "--pages", "1", "--set", "Rotate180=300"}, 2, "Rotate180 takes 0 to 255, not 300"},
    {{"T610", "--pages", "1", "--set", "Nupp=2up"},
     2,
     "unknown settings field \"Nupp\" (nearest: Nup, NupStyle, Copies)"},
    {{"T610", "--pages", "1", "--set", "Nup=3up"},
     2,
     "unknown option \"3up\" for Nup (nearest: 1up, 2up, 4up; or a number)"},
    {{"T610", "--pages", "1", "--set", "Nup"}, 2, "--set needs FIELD=VALUE, not \"Nup\""},
    {{"T610", "--pages", "1", "--set", "DepartmentName=ACCOUNTING"},
     2,
     "DepartmentName holds at most 8 bytes, not 10"},
    {{"T610", "--pages", "1", "--watermark", "SECRET"},
     2,
     "the printer has no watermark \"SECRET\" (nearest: TOP SECRET, COPY, DRAFT)"},
    {{"T610", "--pages", "1", "--retention", "secured", "--job-id", "1"},
     2,
     "--retention secured needs --job-id ID and --password PASSWORD"},
    {{"T610", "--pages", "1", "--password", "1234"}, 2, "--password goes with --retention secured"},
    {{"T610", "--pages", "1", "--retention", "kept"},
     2,
     "unknown value \"kept\" for --retention (nearest: none, hold, secured)"},
    {{"T610", "--pages", "1", "--auth-user", "ann", "--auth-public"},
     2,
     "--auth-user and --auth-public exclude each other"},
    {{"T610", "--pages", "1", "--duplex", "long"},
     1,
     "the printer \"T610\" has no duplex unit (install it with --option OptionalDuplexer=True)"},
};

INSTANTIATE_TEST_SUITE_P(Commands, PrintMistakeTest, ::testing::ValuesIn(kMistakes));

} // namespace
