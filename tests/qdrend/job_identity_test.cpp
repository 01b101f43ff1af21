// The job's identity in the PJL header. The user-mode build asks the spooler for the job's
// names and the notification library for the driver job identifier (on a machine with one
// fixed network adapter and a stopped clock); the kernel-mode build reads the job-information
// file, whatever it holds.
#include "job_stream_fixture.h"
#include "spooled_printer.h"

#include <job_identity_values.h>
#include <notify_stand_in.h>

#include <common/xpp_info_record.h>

#include <qd/engine_control.h>
#include <qd/kernel_control.h>
#include <qd/net_control.h>
#include <qd/platform.h>

#include <gmock/gmock.h>

using namespace qdtest;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

// The value of a header line, "<none>" without the line.
std::string Value(const qdhost::PjlJob& job, const std::string& variable) {
    const qdhost::PjlLine* line = qdhost::FindPjlSet(job, variable);
    return line ? line->value : "<none>";
}

// Runs the user-mode build against an open spooled printer, so the driver can ask the spooler for
// the job's names. SetUp fixes the adapter list and stops the clock so that the driver job
// identifier comes out the same on every run. TearDown puts NetBIOS back.
class SpoolerIdentityTest : public JobStreamTest {
protected:
    // The order matters. The base SetUp runs first, then the adapters and the clock are fixed, and
    // last the driver is reloaded with the printer's name and handle. ReloadDriver also resets
    // devmode to the default.
    void SetUp() override {
        JobStreamTest::SetUp();
        qd::SetNetbiosAdapters({kAdapter});
        StopClockAtJobTime();
        // A failed assertion here ends SetUp before the reload, so a printer that could not be
        // opened never reaches the driver.
        ASSERT_NE(printer.handle(), nullptr);
        qdhost::PrinterSettings settings;
        settings.name = kSpooledPrinterName;
        settings.handle = printer.handle();
        ReloadDriver(settings);
    }
    void TearDown() override {
        JobStreamTest::TearDown();
        qd::ResetNetbios();
    }

    // Prints a document that `user` started on the printer, stored in a box so that the
    // header shows the default box file name too.
    qdhost::PjlJob PrintDocument(const std::u16string& document,
                                 const std::u16string& user = u"carol") {
        // StartDocument returns the spooler's job id for the document. Zero is rejected because
        // the driver would then have no job to look up.
        qdhost::JobDescription description;
        description.documentName = document;
        description.jobId = printer.StartDocument(document, user);
        EXPECT_NE(description.jobId, 0u);
        // The retention is set on devmode after the document starts but before Print, which
        // enables the device with devmode as it stands then.
        Settings().JobRetention = 1;
        PrintedJob job = Print(description);
        // Rendering with the nullpage device checks that the PostScript behind this header still
        // runs without an error.
        EXPECT_TRUE(Render(job.stream, "nullpage").Clean());
        return Parse(job.stream);
    }

    // Puts the notification library into the user-mode driver folder. Without it the header has no
    // DRIVERJOBID line, as the MissingLibrary case below expects.
    static void InstallNotifyBesideTheRenderer() {
        InstallNotifyLibrary(qdhost::DriverFolder(qdhost::DriverMode::User));
    }

    SpooledPrinter printer;
};

TEST_P(SpoolerIdentityTest, NamesFromTheSpoolerAndAnIdentifierFromTheNotificationLibrary) {
    InstallNotifyBesideTheRenderer();
    qdhost::PjlJob job = PrintDocument(u"Quarterly report");
    EXPECT_EQ(Value(job, "JOBNAME"), "Quarterly report");
    EXPECT_EQ(Value(job, "USERNAME"), "carol");
    EXPECT_EQ(Value(job, "DRIVERJOBID"), kJobIdOfThisMachine);
    std::vector<NotifyCall> calls = NotifyCalls();
    // The library is called exactly once per job, with the printer's name. It hands back the
    // identifier that the header then holds.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].printerName, "T610 PS");
    EXPECT_EQ(calls[0].received, kJobIdOfThisMachine);
}

TEST_P(SpoolerIdentityTest, WithoutAnAdapterTheIdentifierBeginsWithAFixedPrefix) {
    InstallNotifyBesideTheRenderer();
    // With an empty adapter list the identifier is still 26 characters long: a fixed 6-character
    // start, 6 uppercase hex digits that may vary, and a fixed 14-character end.
    qd::SetNetbiosAdapters({});
    std::string id = Value(PrintDocument(u"Report"), "DRIVERJOBID");
    EXPECT_THAT(id, ::testing::MatchesRegex("ACDE48[0-9A-F]{6}0C03090507002D"));
}

// The loop resets only devmode between cases. The library file and the notify settings stay as the
// previous case left them, so each case's prepare step sets what it needs.
TEST_P(SpoolerIdentityTest, WhatTheNotificationLibraryDecides) {
    struct {
        const char* name;
        std::function<void()> prepare;
        std::string id;
    } cases[] = {
        {"MissingLibrary", [] {}, "<none>"},
        {"LibraryWithoutTheEntry",
         [] {
             // A module that lacks the entry, copied in under the library's name, has the same
             // effect as no library: the identifier is left out.
             CopyHostFile(QD_PLAIN_MODULE,
                          qd::HostPathFromWindows(qdhost::DriverFolder(qdhost::DriverMode::User) +
                                                  u"\\QDNOTIFY.DLL"));
         },
         "<none>"},
        {"FailingCallKeepsItsIdentifier",
         [] {
             InstallNotifyBesideTheRenderer();
             // A nonzero result from the call leaves the identifier the driver computed in the
             // header. Any rewrite is ignored.
             SetNotifyResult(5);
         },
         kJobIdOfThisMachine},
        {"RewrittenIdentifier",
         [] {
             InstallNotifyBesideTheRenderer();
             SetNotifyResult(0);
             // With a result of 0, the text the library wrote back replaces the identifier whole.
             SetNotifyRewrite(u"0123456789ABCDEF0123456789");
         },
         "0123456789ABCDEF0123456789"},
        {"RewrittenIdentifierCannotAddPjlCommands",
         [] {
             InstallNotifyBesideTheRenderer();
             // The quote, CR and LF are dropped from the rewritten text. The rest stays inside the
             // one DRIVERJOBID value, so QTY is still 1.
             SetNotifyRewrite(u"AB\"\r\n@PJL SET QTY=9");
         },
         "AB@PJL SET QTY=9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        devmode = DefaultDevMode();
        qdhost::PjlJob job = PrintDocument(u"Report");
        EXPECT_EQ(Value(job, "DRIVERJOBID"), c.id);
        // QTY is checked to show that the header goes on after the identifier.
        EXPECT_EQ(Value(job, "QTY"), "1") << "the header goes on after the identifier";
    }
}

// The box file name is cut to 30 bytes in the ANSI code page, and the cut never splits a
// character. The job name stays whole. In 1252, 40 × U+00E9 gives 30 characters because each is
// one byte. In 932, 40 × U+65E5 gives 15 characters because each is two bytes.
TEST_P(SpoolerIdentityTest, TheDefaultBoxFileNameIsTheJobNameCut) {
    // The 29 'a' use bytes 1 to 29. The double-byte character would need bytes 30 and 31, so it is
    // dropped whole and the name ends after the 'a'.
    const std::u16string dayAfter29 = std::u16string(29, u'a') + u"\u65E5" + u"bc";
    struct {
        UINT codePage;
        std::u16string document;
        std::string boxFileName;
    } cases[] = {
        {1252, std::u16string(30, u'x'), std::string(30, 'x')},
        {1252, std::u16string(31, u'x'), std::string(30, 'x')},
        {1252, std::u16string(40, u'\u00E9'), qd::ToUtf8(std::u16string(30, u'\u00E9'))},
        {932, std::u16string(40, u'\u65E5'), qd::ToUtf8(std::u16string(15, u'\u65E5'))},
        {932, dayAfter29, std::string(29, 'a')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boxFileName);
        // Each case sets the code page and starts again from the default DEVMODE.
        ASSERT_TRUE(qd::SetAnsiCodePage(c.codePage));
        devmode = DefaultDevMode();
        qdhost::PjlJob job = PrintDocument(c.document);
        EXPECT_EQ(Value(job, "JOBNAME"), qd::ToUtf8(c.document));
        EXPECT_EQ(Value(job, "BOXFILENAME"), c.boxFileName);
    }
}

TEST_P(SpoolerIdentityTest, LongNamesAreWrittenWhole) {
    // 80 single-byte characters of code page 932 are 240 bytes of UTF-8: the whole field.
    ASSERT_TRUE(qd::SetAnsiCodePage(932));
    std::u16string katakana(100, u'\uFF71');
    qdhost::PjlJob job = PrintDocument(katakana, std::u16string(70, u'u'));
    // Of the 100 half-width katakana only 80 reach the header.
    EXPECT_EQ(Value(job, "JOBNAME"), qd::ToUtf8(katakana.substr(0, 80)));
    // The 70-character user name is cut to 64 characters; in ASCII that is 64 bytes.
    EXPECT_EQ(Value(job, "USERNAME"), std::string(64, 'u'));
}

TEST_P(SpoolerIdentityTest, WithoutTheJobTheDocumentSeenAtStartAndTheLoggedOnUser) {
    // No document is started on the printer, so job 999 is unknown to the spooler. The job name
    // then comes from the description and the user name from the logged-on user.
    qd::SetCurrentUser(u"dave");
    qdhost::JobDescription description;
    description.documentName = u"Not spooled";
    description.jobId = 999;
    PrintedJob job = Print(description);
    qdhost::PjlJob pjl = Parse(job.stream);
    EXPECT_EQ(Value(pjl, "JOBNAME"), "Not spooled");
    EXPECT_EQ(Value(pjl, "USERNAME"), "dave");
}

// The spooler lookup is tested only with the user-mode build, kRenderBuilds[0].
INSTANTIATE_TEST_SUITE_P(User, SpoolerIdentityTest, ::testing::Values(kRenderBuilds[0]), BuildName);

// Tests the kernel-mode build, which takes the names, the cut length and the identifier from the
// job-information file. InfoFilePath is the same path that WriteJobInfoFile writes.
class JobInfoFileTest : public JobStreamTest {
protected:
    static std::string InfoFilePath() {
        return qd::HostPathFromWindows(u"C:\\WINDOWS\\System32\\XPPINFO.INF");
    }

    qdhost::PjlJob PrintBoxedJob() {
        Settings().JobRetention = 1;
        // Print() prints "Report" as spooler job kPrintedJobId. WriteJobInfoFile writes its record
        // for that same job unless another id is given.
        PrintedJob job = Print();
        EXPECT_TRUE(Render(job.stream, "nullpage").Clean());
        return Parse(job.stream);
    }
};

TEST_P(JobInfoFileTest, TheNamesCutAndIdentifierRecorded) {
    // A cut length of 9 bytes covers "Budget " (7 bytes) and the two bytes of U+00E9, so the box
    // file name ends right after that character.
    WriteJobInfoFile("Budget \xC3\xA9t\xC3\xA9", "erin", 9, "001B213C4D5E0C03090507002D");
    qdhost::PjlJob job = PrintBoxedJob();
    EXPECT_EQ(Value(job, "JOBNAME"), "Budget \xC3\xA9t\xC3\xA9");
    EXPECT_EQ(Value(job, "USERNAME"), "erin");
    EXPECT_EQ(Value(job, "BOXFILENAME"), "Budget \xC3\xA9");
    EXPECT_EQ(Value(job, "DRIVERJOBID"), "001B213C4D5E0C03090507002D");
}

// Each case writes a damaged or unexpected file. If the driver rejects the record, JOBNAME and
// USERNAME are present but empty, and DRIVERJOBID is left out. If it accepts the record, the names
// are cut to at most 192 bytes and the identifier to 26 characters. A cut length of -7, -1 or 1000
// leaves the box name whole. A cut of 2 that would split U+00E9 backs off to "a".
TEST_P(JobInfoFileTest, NothingInTheFileIsTrusted) {
    struct {
        const char* name;
        std::function<void()> write;
        std::string jobName;
        std::string userName;
        std::string boxFileName;
        std::string id;
    } cases[] = {
        {"NoFile", [] {}, "", "", "", "<none>"},
        {"ShorterThanARecord",
         [] {
             WriteJobInfoFile("Short", "frank");
             std::string bytes = ReadHostFile(InfoFilePath());
             // The file is cut to one byte short of a record.
             WriteHostFile(InfoFilePath(), bytes.substr(0, kXppInfoRecordSize - 1));
         },
         "", "", "", "<none>"},
        {"AnotherJobs", [] { WriteJobInfoFile("Other", "oscar", -1, "", kPrintedJobId + 1); }, "",
         "", "", "<none>"},
        {"RecordWithoutItsJob",
         [] {
             WriteJobInfoFile("Unowned", "ursula");
             std::string bytes = ReadHostFile(InfoFilePath());
             // The file is cut to exactly the record, which drops the job part with its tag and
             // spooler job id. The record is then refused.
             WriteHostFile(InfoFilePath(), bytes.substr(0, kXppInfoRecordSize));
         },
         "", "", "", "<none>"},
        {"FieldsWithoutTerminators",
         [] {
             WriteJobInfoFile(std::string(193, 'j'), std::string(193, 'u'), -1,
                              std::string(27, 'A'));
         },
         std::string(192, 'j'), std::string(192, 'u'), std::string(192, 'j'), std::string(26, 'A')},
        {"CutBeyondTheName", [] { WriteJobInfoFile("Plan", "u", 1000); }, "Plan", "u", "Plan",
         "<none>"},
        {"CutInsideACharacter", [] { WriteJobInfoFile("a\xC3\xA9z", "u", 2); }, "a\xC3\xA9z", "u",
         "a", "<none>"},
        {"NegativeCut", [] { WriteJobInfoFile("Plan", "u", -7); }, "Plan", "u", "Plan", "<none>"},
        {"IdentifierCannotAddPjlCommands",
         [] { WriteJobInfoFile("Plan", "u", -1, "A\"\r\n@PJL SET QTY=9"); }, "Plan", "u", "Plan",
         "A@PJL SET QTY=9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is removed before each case so that NoFile really has no file and no case reads
        // the one before it.
        std::remove(InfoFilePath().c_str());
        c.write();
        devmode = DefaultDevMode();
        qdhost::PjlJob job = PrintBoxedJob();
        EXPECT_EQ(Value(job, "JOBNAME"), c.jobName);
        EXPECT_EQ(Value(job, "USERNAME"), c.userName);
        EXPECT_EQ(Value(job, "BOXFILENAME"), c.boxFileName);
        EXPECT_EQ(Value(job, "DRIVERJOBID"), c.id);
    }
}

// Only the first engine allocation fails, after the device is already enabled. The job still
// prints, with empty names, no identifier and the rest of the header (QTY=1).
TEST_P(JobInfoFileTest, WithoutPoolMemoryTheHeaderHasAnEmptyIdentity) {
    WriteJobInfoFile("Plan", "grace", -1, "001B213C4D5E0C03090507002D");
    auto device = Enable(devmode);
    ASSERT_TRUE(device);
    qdhost::JobDescription description;
    description.jobId = kPrintedJobId;
    qd::FailNthEngineAllocation(1);
    std::vector<qdhost::Injection> injections;
    ASSERT_TRUE(qdhost::PrintJob(*driver, *device, description, &injections));
    qdhost::PjlJob job = Parse(device->stream);
    EXPECT_EQ(Value(job, "JOBNAME"), "");
    EXPECT_EQ(Value(job, "USERNAME"), "");
    EXPECT_EQ(Value(job, "DRIVERJOBID"), "<none>");
    EXPECT_EQ(Value(job, "QTY"), "1");
    driver->DisableDevice(*device);
    // Once the device is disabled, no pool block with this tag is left over from the failed job.
    EXPECT_EQ(qd::EnginePoolBlocks(qd::EnginePoolTag("Dal0")), 0u);
}

// The job-information file is tested only with the kernel-mode build, kRenderBuilds[1].
INSTANTIATE_TEST_SUITE_P(Kernel, JobInfoFileTest, ::testing::Values(kRenderBuilds[1]), BuildName);

} // namespace
