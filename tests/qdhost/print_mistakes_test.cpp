// qdhost print's mistakes: each is one line on standard error with its exit status, and no
// job file is left behind.
#include "support/host_fixture.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// One refused print. status is the expected exit code: 1 where the printer or its installed
// hardware refuses, 2 for every other mistake in these tables. message is the single error line
// without its "qdhost: " prefix and newline.
struct Mistake {
    std::vector<std::string> arguments; // after "print T610", before "-o JOB"
    int status;
    std::string message;
};

// Shows a case as its words, each followed by a space, since Mistake has no name of its own.
void PrintTo(const Mistake& mistake, std::ostream* out) {
    for (const std::string& word : mistake.arguments)
        *out << word << " ";
}

// The duplexer is installed as absent, so a --duplex request is refused for want of the unit
// rather than accepted.
class PrintMistakeTest : public qdtest::HostTest, public ::testing::WithParamInterface<Mistake> {
protected:
    void SetUp() override { Install({"--option", "OptionalDuplexer=False"}); }
};

TEST_P(PrintMistakeTest, IsOneLineAndWritesNoJob) {
    std::string job = root.path() + "/job.prn";
    std::vector<std::string> command = {"print"};
    command.insert(command.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    // A last word "--no-output" marks the case that leaves out -o: that word is dropped instead of
    // passed on, and no -o is added. Every other case gets -o with a job path in the root. The
    // empty check keeps back() from being called on a case with no arguments.
    if (GetParam().arguments.empty() || GetParam().arguments.back() != "--no-output") {
        command.push_back("-o");
        command.push_back(job);
    } else {
        command.pop_back();
    }
    qdtest::ProgramRun run = Run(command);
    EXPECT_EQ(run.exitCode, GetParam().status);
    // A mistake prints nothing on standard output, only its one line on standard error.
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, "qdhost: " + GetParam().message + "\n");
    // Whatever the mistake, the job file named by -o must not exist afterwards, even where -o was
    // given.
    EXPECT_FALSE(fs::exists(job));
}

// Each "nearest" list holds the suggestions qdhost gives for a misspelt name or value. The counts
// in the messages are measured on the input: ACCOUNTING is 10 bytes against DepartmentName's limit
// of 8. Only the misspelt printer name and the missing duplex unit end with status 1.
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
    {{"T610", "--pages", "1", "--set", "Rotate180=300"},
     2,
     "Rotate180 takes Rotate180OFF or Rotate180ON, not 300"},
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

// With no name generator, googletest numbers these cases, and PrintTo shows their arguments.
INSTANTIATE_TEST_SUITE_P(Commands, PrintMistakeTest, ::testing::ValuesIn(kMistakes));

// A field with a list takes only its options, by keyword or number; the refusal names the list.
const Mistake kOutsideTheList[] = {
    {{"T610", "--pages", "1", "--set", "Nup=99"},
     2,
     "Nup takes 1up, 2up, 4up, 6up, 9up, 16up or Booklet, not 99"},
    {{"T610", "--pages", "1", "--set", "Zoom=300"},
     2,
     "Zoom takes ZoomAuto or ZoomManual, not 300"},
    {{"T610", "--pages", "1", "--set", "Zoom=2"}, 2, "Zoom takes ZoomAuto or ZoomManual, not 2"},
    {{"T610", "--pages", "1", "--set", "SelectColor=-1"},
     2,
     "SelectColor takes Color or Grayscale, not -1"},
    {{"T610", "--pages", "1", "--set", "UserPaper_Unit=2"},
     2,
     "UserPaper_Unit takes UserPaper_MM or UserPaper_Inch, not 2"},
};

// A number outside the list is refused as a keyword outside it would be. Zoom=2 and SelectColor=-1
// are refused just as Zoom=300 is, and each message names the full list of options.
INSTANTIATE_TEST_SUITE_P(ListedFields, PrintMistakeTest, ::testing::ValuesIn(kOutsideTheList));

// The values the job header carries as they are stored, refused as the printer's dialogs refuse
// them, in its own words where it has them; a password is never repeated.
const Mistake kRefusedPjlValues[] = {
    {{"T610", "--pages", "1", "--retention", "stored", "--box", "abc"},
     2,
     "BoxNumber \"abc\": The box number must be a number from 1 to 999999999."},
    {{"T610", "--pages", "1", "--retention", "stored", "--box", "-5"},
     2,
     "BoxNumber \"-5\": The box number must be a number from 1 to 999999999."},
    {{"T610", "--pages", "1", "--retention", "hold", "--box", " 12"},
     2,
     "BoxNumber \" 12\": The box number must be a number from 1 to 999999999."},
    {{"T610", "--pages", "1", "--retention", "stored", "--box", "12x"},
     2,
     "BoxNumber \"12x\": The box number must be a number from 1 to 999999999."},
    {{"T610", "--pages", "1", "--retention", "stored", "--box", "000"},
     2,
     "BoxNumber \"000\": The box number must be a number from 1 to 999999999."},
    {{"T610", "--pages", "1", "--retention", "stored", "--box", "1234567890"},
     2,
     "BoxNumber \"1234567890\": The box number must be a number from 1 to 999999999."},
    {{"T610", "--pages", "1", "--set", "JobRetention=StoreJob", "--set", "BoxNumber=4 2"},
     2,
     "BoxNumber \"4 2\": The box number must be a number from 1 to 999999999."},
    {{"T610", "--pages", "1", "--set", "JobRetention=StoreJob"},
     2,
     "Enter the box number for Store Job. The job cannot be stored without a box number."},
    {{"T610", "--pages", "1", "--set", "JobRetention=PrintHold"},
     2,
     "Enter the box number for Print and Hold. The job cannot be held without a box number."},
    {{"T610", "--pages", "1", "--set", "JobRetention=SecuredJob"},
     2,
     "Enter the ID of the secured job. The job cannot be printed without an ID."},
    {{"T610", "--pages", "1", "--auth-user", ""},
     2,
     "Enter the user name for user authentication. A recipient user needs a user name."},
    {{"T610", "--pages", "1", "--retention", "secured", "--job-id", "4+1", "--password", "1"},
     2,
     "SecuredJobId takes printable ASCII characters but + and \", not \"4+1\""},
    {{"T610", "--pages", "1", "--department", "Caf\u00E9"},
     2,
     "DepartmentName takes printable ASCII characters but + and \", not \"Caf\u00E9\""},
    {{"T610", "--pages", "1", "--department", "SALES", "--department-password", "\"4321\""},
     2,
     "DepartmentPassword takes printable ASCII characters but + and \""},
    {{"T610", "--pages", "1", "--auth-user", "ann\"x"},
     2,
     "UserName cannot hold + or \" or a control character, not \"ann\"x\""},
    {{"T610", "--pages", "1", "--retention", "stored", "--box", "5", "--box-file", "a\r\nb"},
     2,
     "BoxFileName cannot hold + or \" or a control character, not \"a??b\""},
    {{"T610", "--pages", "1", "--retention", "stored", "--box", "5", "--box-file",
      std::string(31, 'r')},
     2,
     "BoxFileName holds at most 30 bytes, not 31"},
    {{"T610", "--pages", "1", "--job-name", "Q\"4\""},
     2,
     "the job name \"Q\"4\"\" cannot hold a double quote or a control character: the job's "
     "PJL header quotes it"},
    {{"T610", "--pages", "1", "--user", "ann\r\n@PJL"},
     2,
     "the user name \"ann??@PJL\" cannot hold a double quote or a control character: the "
     "job's PJL header quotes it"},
};

INSTANTIATE_TEST_SUITE_P(PjlValues, PrintMistakeTest, ::testing::ValuesIn(kRefusedPjlValues));

// A user-defined paper outside the printer's limits, in the unit given.
const Mistake kRefusedUserSizes[] = {
    {{"T610", "--pages", "1", "--custom-size", "50x200mm"},
     2,
     "--custom-size takes widths of 90 to 311 mm and lengths of 140 to 1200 mm, not 50x200mm"},
    {{"T610", "--pages", "1", "--custom-size", "6x50in"},
     2,
     "--custom-size takes widths of 3.55 to 12.24 in and lengths of 5.52 to 47.24 in, not "
     "6x50in"},
    {{"T610", "--pages", "1", "--custom-size", "150x200"},
     2,
     "--custom-size takes WIDTHxLENGTH in mm or in (150x200mm, 6x9in), not \"150x200\""},
    {{"T610", "--pages", "1", "--custom-size", "6.123x9in"},
     2,
     "--custom-size takes WIDTHxLENGTH in mm or in (150x200mm, 6x9in), not \"6.123x9in\""},
    {{"T610", "--pages", "1", "--custom-size", "150x600mm"},
     2,
     "a user-defined paper longer than 457.2 mm (18 in) is 210 mm (8.27 in) to 297 mm (11.69 "
     "in) wide, not 150 mm (5.91 in)"},
    {{"T610", "--pages", "1", "--paper", "A4", "--custom-size", "150x200mm"},
     2,
     "--paper and --custom-size both choose the paper: give one of them"},
    {{"T610", "--pages", "1", "--set", "UserPaper_Width=1500", "--set", "UserPaper_WidthInch=600"},
     2,
     "UserPaper_Width and UserPaper_WidthInch give one size in two units: give one of them"},
    {{"T610", "--pages", "1", "--set", "UserPaper_LengthInch=500"},
     2,
     "UserPaper_LengthInch takes 552 to 4724, not 500"},
};

// Limits are given in the unit of the input. The inch fields count hundredths of an inch, so
// UserPaper_LengthInch=500 is 5.00 in against 5.52 to 47.24. A size without mm or in gets the
// format message. A paper longer than 457.2 mm must be 210 to 297 mm wide, so 150x600mm fails even
// though 150 and 600 each lie within the plain limits.
INSTANTIATE_TEST_SUITE_P(UserSizes, PrintMistakeTest, ::testing::ValuesIn(kRefusedUserSizes));

} // namespace
