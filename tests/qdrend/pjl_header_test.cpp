// The PJL job header: its lines for each retention, department and authentication setting,
// N-up and copies; the secret lines, deciphered by OpenSSL to the passwords typed; and values
// that would end a line or a quoted value, neutralised. Both builds name the job "Report" of
// the user "alice" (the user-mode build from the device's document and the logged-on user,
// the kernel-mode build from the job-information file).
#include "job_stream_fixture.h"

#include <outside_program.h>

#include <common/password_field.h>

#include <qd/kernel_control.h>
#include <qd/platform.h>

#include <gmock/gmock.h>

#include <functional>

using namespace qdtest;
using ::testing::ElementsAreArray;

namespace {

class PjlHeaderTest : public JobStreamTest {
protected:
    // The same user name goes to the current user and to the job-information file, so the expected
    // header is the same in both builds.
    void SetUp() override {
        JobStreamTest::SetUp();
        qd::SetCurrentUser(u"alice");
        WriteJobInfoFile("Report", "alice");
    }

    // Prints one page with the current settings and returns the header's PJL lines.
    std::vector<std::string> Header() {
        PrintedJob job = Print();
        return HeaderLines(Parse(job.stream));
    }

    // The 72 bytes of a secret line, deciphered with the password key.
    static std::string DecipheredSecret(const qdhost::PjlJob& job, const std::string& variable) {
        // A missing line returns "<no line>", which then fails the comparison instead of
        // dereferencing null.
        const qdhost::PjlLine* line = qdhost::FindPjlSet(job, variable);
        if (!line)
            return "<no line>";
        // The decipher program must exit with 0; its output is what gets compared.
        ProgramRun run = DecipherWithPasswordKey(line->value);
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        return run.output;
    }
};

// The lines that start every header here, in this order.
constexpr const char* kHead[] = {"JOB", "STRINGCODESET = UTF8", "JOBNAME = \"Report\"",
                                 "USERNAME = \"alice\"", "BQCOE = 72"};

// Builds a whole expected header: the head, the case's lines, QTY = 1 unless single is false, then
// ENTER. Lines({"HOLD = OFF"}) gives eight lines, with QTY = 1 seventh.
std::vector<std::string> Lines(std::initializer_list<const char*> middle, bool single = true) {
    std::vector<std::string> lines(std::begin(kHead), std::end(kHead));
    lines.insert(lines.end(), middle.begin(), middle.end());
    if (single)
        lines.push_back("QTY = 1");
    lines.push_back("ENTER LANGUAGE=POSTSCRIPT");
    return lines;
}

TEST_P(PjlHeaderTest, APlainJobHasTheShortestHeaderAndTheEndOfJob) {
    PrintedJob job = Print();
    // The golden holds the text at the start and at the end of the stream, joined by a marker
    // line.
    ExpectGolden(Visible(job.At(PSINJECT_BEGINSTREAM)) + "--- end of stream\n" +
                     Visible(job.At(PSINJECT_ENDSTREAM)),
                 "pjl_plain_job.txt");
    EXPECT_THAT(HeaderLines(Parse(job.stream)), ElementsAreArray(Lines({"HOLD = OFF"})));
    EXPECT_TRUE(Render(job.stream, "nullpage").Clean());
}

struct HeaderCase {
    const char* name;
    std::function<void(DocSettings&)> set;
    std::vector<std::string> lines;
};

// Every secret appears as <secret> in the expected lines. These cases therefore check which lines
// appear and in what order, while the deciphering tests check the bytes.
const HeaderCase kHeaderCases[] = {
    {"BoxStore",
     [](DocSettings& s) {
         s.JobRetention = 1;
         std::strcpy(s.BoxNumber, "007");
         std::strcpy(s.BoxFileName, "Minutes");
     },
     Lines({"BOXHOLD = STORE", "BOXNUM = 007", "BOXFILENAME = \"Minutes\""})},
    {"BoxStoreAndPrintNamedAfterTheJob",
     [](DocSettings& s) {
         // With no box file name set, the expected BOXFILENAME is the job name "Report".
         s.JobRetention = 2;
         std::strcpy(s.BoxNumber, "12");
     },
     Lines({"BOXHOLD = STOREANDPRINT", "BOXNUM = 12", "BOXFILENAME = \"Report\""})},
    {"SecuredPrint",
     [](DocSettings& s) {
         // Retention 3 gives a held private job. Retention 4, in the next case, writes only HOLD =
         // OFF.
         s.JobRetention = 3;
         std::strcpy(s.SecuredJobId, "J-42");
         EncipherField("1234", s.SecuredJobPassword, sizeof s.SecuredJobPassword);
     },
     Lines({"HOLD = ON", "HOLDTYPE = PRIVATE", "BQJOBID = \"J-42\"", "HOLDKEY = <secret>"})},
    {"ProofPrintHoldsNothingHere", [](DocSettings& s) { s.JobRetention = 4; },
     Lines({"HOLD = OFF"})},
    {"Department",
     [](DocSettings& s) {
         s.DepartmentManagement = 1;
         std::strcpy(s.DepartmentName, "Sales");
         EncipherField("s3cret", s.DepartmentPassword, sizeof s.DepartmentPassword);
     },
     Lines({"BQSECTIONNAME = \"Sales\"", "BQSECTIONKEY = <secret>", "HOLD = OFF"})},
    {"NamedUser",
     [](DocSettings& s) {
         s.Authentication = 1;
         s.UserKind = 1;
         // The name holds bytes above 0x7F and is expected back unchanged inside the quotes, under
         // the UTF8 code set the header declares.
         std::strcpy(s.UserName, "\xC5\x81ukasz");
         EncipherField("pa55", s.UserPassword, sizeof s.UserPassword);
     },
     Lines({"HOLD = OFF", "BOXHOLDTYPE = PRIVATE", "BQUSERNAME = \"\xC5\x81ukasz\"",
            "BQUSERKEY = <secret>"})},
    {"PublicUser",
     [](DocSettings& s) {
         s.Authentication = 1;
         s.UserKind = 0;
         // For user kind 0 the typed name is ignored, and both name and key read "Public".
         std::strcpy(s.UserName, "ignored");
     },
     Lines({"HOLD = OFF", "BOXHOLDTYPE = PUBLIC", "BQUSERNAME = \"Public\"",
            "BQUSERKEY = \"Public\""})},
    {"TwoUp", [](DocSettings& s) { s.Nup = 1; }, Lines({"HOLD = OFF", "INFONIN1 = N2"})},
    {"SixteenUp", [](DocSettings& s) { s.Nup = 5; }, Lines({"HOLD = OFF", "INFONIN1 = N16"})},
    {"BookletCountsNoPages", [](DocSettings& s) { s.Nup = 6; }, Lines({"HOLD = OFF"})},
    {"TwoCopiesNoQuantity", [](DocSettings& s) { s.Copies = 2; }, Lines({"HOLD = OFF"}, false)},
};

// Beyond retention and authentication, Nup 1 and 5 give N2 and N16, booklet code 6 writes no
// INFONIN1, and two copies drop QTY = 1.
TEST_P(PjlHeaderTest, LinesForEachSetting) {
    for (const HeaderCase& c : kHeaderCases) {
        SCOPED_TRACE(c.name);
        // The DEVMODE is reset for each case so no setting leaks between cases.
        devmode = DefaultDevMode();
        c.set(Settings());
        PrintedJob job = Print();
        EXPECT_THAT(HeaderLines(Parse(job.stream)), ElementsAreArray(c.lines));
        EXPECT_TRUE(Render(job.stream, "nullpage").Clean());
    }
}

TEST_P(PjlHeaderTest, SecretLinesDecipherToThePasswordsTyped) {
    // The 64-character password goes into the larger user field; the department gets the short
    // field.
    std::string longPassword(64, 'k');
    Settings().DepartmentManagement = 1;
    std::strcpy(Settings().DepartmentName, "Sales");
    EncipherField("8charpw!", Settings().DepartmentPassword, kShortPasswordFieldSize);
    Settings().JobRetention = 3;
    // No secured-job password: the fill alone.
    Settings().Authentication = 1;
    Settings().UserKind = 1;
    std::strcpy(Settings().UserName, "bob");
    EncipherField(longPassword.c_str(), Settings().UserPassword, kUserPasswordFieldSize);
    qdhost::PjlJob job = Parse(Print().stream);
    // Each secret line deciphers to the device form of its password, not to the password as typed.
    EXPECT_EQ(DecipheredSecret(job, "BQSECTIONKEY"), PasswordDeviceForm("8charpw!"));
    EXPECT_EQ(DecipheredSecret(job, "HOLDKEY"), PasswordDeviceForm(""));
    EXPECT_EQ(DecipheredSecret(job, "BQUSERKEY"), PasswordDeviceForm(longPassword));
}

// A password whose device form enciphers to bytes that end lines and quoted values.
std::string PasswordWithAwkwardCipherText() {
    // Tries "p0", "p1" and so on up to "p99999". It enciphers each device form and returns the
    // first whose 72 bytes hold a double quote, a CR and an LF. An empty result makes the test
    // stop at its ASSERT.
    for (int n = 0; n < 100000; ++n) {
        std::string password = "p" + std::to_string(n);
        std::string form = PasswordDeviceForm(password);
        uint8_t field[kLargestPasswordFieldSize];
        EncipherField(form.c_str(), field, sizeof field);
        // Only the first 72 bytes count, the length of a deciphered secret line.
        std::string cipher(reinterpret_cast<char*>(field), 72);
        if (cipher.find('"') != std::string::npos && cipher.find('\r') != std::string::npos &&
            cipher.find('\n') != std::string::npos)
            return password;
    }
    return {};
}

TEST_P(PjlHeaderTest, SecretBytesGoRawEvenWhenTheyHoldQuotesAndLineEnds) {
    std::string password = PasswordWithAwkwardCipherText();
    ASSERT_FALSE(password.empty());
    Settings().JobRetention = 3;
    std::strcpy(Settings().SecuredJobId, "J-1");
    EncipherField(password.c_str(), Settings().SecuredJobPassword, kShortPasswordFieldSize);
    PrintedJob printed = Print();
    qdhost::PjlJob job = Parse(printed.stream);
    // Even with such bytes in the secret, the header keeps exactly the usual lines, with none
    // split or added.
    EXPECT_THAT(HeaderLines(job),
                ElementsAreArray(Lines({"HOLD = ON", "HOLDTYPE = PRIVATE", "BQJOBID = \"J-1\"",
                                        "HOLDKEY = <secret>"})));
    EXPECT_EQ(DecipheredSecret(job, "HOLDKEY"), PasswordDeviceForm(password));
    EXPECT_TRUE(Render(printed.stream, "nullpage").Clean());
}

TEST_P(PjlHeaderTest, ValuesCannotAddPjlCommands) {
    // The same hostile job name from the spooler (user-mode build) and from the file.
    const char* hostile = "R\"\r\n@PJL SET HOLD = ON\r\n";
    // Both sources of the job and user names get the same values, so each build meets them.
    WriteJobInfoFile(hostile, "eve\n@PJL SET QTY = 9");
    qd::SetCurrentUser(u"eve\n@PJL SET QTY = 9");
    qdhost::JobDescription description;
    description.jobId = kPrintedJobId;
    description.documentName = qd::ToUtf16(hostile);
    DocSettings& s = Settings();
    s.JobRetention = 3;
    // Seventeen bytes: J, CR, LF and "@PJL SET HOLD ". The expected "J@PJL SET HOLD " shows the
    // field is read only up to its size and CR and LF are dropped.
    std::memcpy(s.SecuredJobId, "J\r\n@PJL SET HOLD ", 17); // fills the field, no terminator
    s.DepartmentManagement = 1;
    // The nine bytes lose the quote, CR and LF, leaving "Sales@".
    std::memcpy(s.DepartmentName, "Sales\"\r\n@", 9); // fills the field, no terminator
    EncipherField("pw", s.DepartmentPassword, sizeof s.DepartmentPassword);
    s.Authentication = 1;
    s.UserKind = 1;
    // The quote and the control bytes 0x01 and 0x1F are all dropped.
    std::strcpy(s.UserName, "mallory\"\x01\x1F");
    PrintedJob printed = Print(description);
    qdhost::PjlJob job = Parse(printed.stream);
    // Every value keeps its text but loses quotes, CRs, LFs and control bytes. "@PJL" therefore
    // stays inside a value, and the line count stays as usual.
    std::vector<std::string> expected = {"JOB",
                                         "STRINGCODESET = UTF8",
                                         "JOBNAME = \"R@PJL SET HOLD = ON\"",
                                         "USERNAME = \"eve@PJL SET QTY = 9\"",
                                         "BQCOE = 72",
                                         "BQSECTIONNAME = \"Sales@\"",
                                         "BQSECTIONKEY = <secret>",
                                         "HOLD = ON",
                                         "HOLDTYPE = PRIVATE",
                                         "BQJOBID = \"J@PJL SET HOLD \"",
                                         "HOLDKEY = <secret>",
                                         "BOXHOLDTYPE = PRIVATE",
                                         "BQUSERNAME = \"mallory\"",
                                         "BQUSERKEY = <secret>",
                                         "QTY = 1",
                                         "ENTER LANGUAGE=POSTSCRIPT"};
    EXPECT_THAT(HeaderLines(job), ElementsAreArray(expected));
    EXPECT_TRUE(Render(printed.stream, "nullpage").Clean());
}

TEST_P(PjlHeaderTest, ABoxNumberCannotAddPjlCommands) {
    Settings().JobRetention = 1;
    // BOXNUM is unquoted and loses CR and LF; the file name loses its quotes and newline.
    std::memcpy(Settings().BoxNumber, "1\r\n@PJL E", 10); // fills the field, no terminator
    std::strcpy(Settings().BoxFileName, "Plan \"B\"\n");
    EXPECT_THAT(Header(), ElementsAreArray(Lines({"BOXHOLD = STORE", "BOXNUM = 1@PJL E",
                                                  "BOXFILENAME = \"Plan B\""})));
}

TEST_P(PjlHeaderTest, AWholeSecuredJobRunsAndItsPasswordsDecipher) {
    DocSettings& s = Settings();
    // Code 2 puts four pages on a sheet, so nine pages give three sheets, the third holding one
    // page. DoubleSides 2 asks for duplex on all of them.
    s.Nup = 2;
    s.DoubleSides = 2;
    s.Watermark = 1;
    // The watermark text is a wide string, written at its offset in the record.
    SetWideText(offsetof(DocSettings, WatermarkRecord.Text), u"SECRET");
    s.JobRetention = 3;
    std::strcpy(s.SecuredJobId, "J-7");
    EncipherField("2468", s.SecuredJobPassword, kShortPasswordFieldSize);
    s.DepartmentManagement = 1;
    std::strcpy(s.DepartmentName, "Ops");
    EncipherField("dept", s.DepartmentPassword, kShortPasswordFieldSize);
    s.Authentication = 1;
    s.UserKind = 1;
    std::strcpy(s.UserName, "alice");
    EncipherField("alice-pw", s.UserPassword, kUserPasswordFieldSize);
    PrintedJob printed = Print(9);
    qdhost::PjlJob job = Parse(printed.stream);
    // All three secrets survive a full job with N-up, duplex and a watermark.
    EXPECT_EQ(DecipheredSecret(job, "HOLDKEY"), PasswordDeviceForm("2468"));
    EXPECT_EQ(DecipheredSecret(job, "BQSECTIONKEY"), PasswordDeviceForm("dept"));
    EXPECT_EQ(DecipheredSecret(job, "BQUSERKEY"), PasswordDeviceForm("alice-pw"));
    DeviceReport report = Render(printed.stream);
    EXPECT_TRUE(report.Clean()) << report.log;
    ASSERT_EQ(report.sheets.size(), 3u);
    for (const Sheet& sheet : report.sheets)
        EXPECT_TRUE(sheet.duplex);
}

TEST_P(PjlHeaderTest, ACopyCountBeyondTheLimitBecomesTheLimit) {
    // Only counts above 9999 change: 20000 becomes 9999, while 9999, 5, 0 and -3 stay as given.
    for (short copies : {20000, 9999, 5, 0, -3}) {
        SCOPED_TRACE(copies);
        Public().dmCopies = copies;
        auto device = Enable(devmode);
        ASSERT_TRUE(device);
        ASSERT_TRUE(qdhost::PrintJob(*driver, *device, {}));
        // The limit is written back into the device's own DEVMODE, which is what is read here.
        EXPECT_EQ(device->devmode.publicPart()->dmCopies, copies > 9999 ? 9999 : copies);
        driver->DisableDevice(*device);
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, PjlHeaderTest, ::testing::ValuesIn(kRenderBuilds), BuildName);

} // namespace
