// The job-information file QDSPLUM writes at each document start, byte for byte: the names
// and their cuts, the job's own user, the identifier the notification library was given, and
// what the kernel-mode renderer's reader takes from it.
#include "spool_hook_fixture.h"

#include <notify_stand_in.h>

#include <common/xpp_info_record.h>

#include <gmock/gmock.h>

using namespace qdtest;

namespace {

// The 616 bytes of a record, laid out at the persisted offsets, and the trailer that names
// the spooler job.
std::string RecordBytes(DWORD spoolerJob, const std::u16string& user, int32_t cut,
                        const std::string& jobName, const std::string& userUtf8,
                        const std::string& jobId) {
    // The record's 616 bytes plus the eight-byte trailer, zero-filled, so every byte not written
    // below is expected to be zero: the string terminators and the unused tail of each field
    // included.
    std::string bytes(624, '\0');
    for (size_t i = 0; i < user.size(); ++i) {
        // The UTF-16 user name starts at offset 0, low byte first: u"alice" fills bytes 0 to 9.
        bytes[2 * i] = static_cast<char>(user[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(user[i] >> 8);
    }
    // The cut is a little-endian 32-bit value at 196: -1 gives FF FF FF FF, and 30 gives 1E 00 00
    // 00.
    for (int i = 0; i < 4; ++i)
        bytes[196 + i] = static_cast<char>(static_cast<uint32_t>(cut) >> (8 * i));
    // Replacing exactly size() bytes overwrites in place, so the buffer stays 624 bytes. The job
    // name field runs from 200 to 392, the UTF-8 user from 393 to 585, and the identifier from 586
    // to 615.
    bytes.replace(200, jobName.size(), jobName);
    bytes.replace(393, userUtf8.size(), userUtf8);
    bytes.replace(586, jobId.size(), jobId);
    bytes.replace(616, 4, "JOB#");
    // The spooler's job number follows "JOB#", little-endian: 4711 gives 67 12 00 00.
    for (int i = 0; i < 4; ++i)
        bytes[620 + i] = static_cast<char>(spoolerJob >> (8 * i));
    return bytes;
}

struct RecordCase {
    const char* name;
    // Installed as the ANSI code page before printing; it decides how many bytes each character of
    // the document name takes.
    UINT codePage;
    std::u16string document;
    // Expected at offset 196. It is -1 for the short names here, which fit in 30 bytes of the code
    // page. Otherwise it is the UTF-8 length of the whole characters within the first 30 bytes:
    // "A" plus fifteen U+3042 is 31 bytes in code page 932, the fifteenth character would straddle
    // byte 30, so 1 + 14 × 3 = 43.
    int32_t cut;
    // The cases show two limits. One hundred x keep 80 units, and a surrogate pair that would
    // split at unit 80 is dropped whole. Eighty U+3042, 240 UTF-8 bytes, keep 64 characters, which
    // is 192 bytes.
    std::u16string jobName; // what the UTF-8 job name field holds
};

class JobInfoRecordTable : public SpoolHookTest,
                           public ::testing::WithParamInterface<RecordCase> {};

TEST_P(JobInfoRecordTable, RecordBytes) {
    const RecordCase& c = GetParam();
    // With the notification library installed, the identifier field holds kJobIdOfThisMachine.
    InstallNotifyLibrary(HookFolder());
    ASSERT_TRUE(qd::SetAnsiCodePage(c.codePage));
    DWORD job = PrintDocument(c.document);
    EXPECT_EQ(InfoFileBytes(), RecordBytes(job, u"alice", c.cut, qd::ToUtf8(c.jobName), "alice",
                                           kJobIdOfThisMachine));
}

// U+65E5 is 0x93 0xFA in code page 932: its trail byte is also a lead-byte value.
const RecordCase kRecordCases[] = {
    {"ShortAsciiName", 1252, u"Report.doc", -1, u"Report.doc"},
    {"FortyByteName", 1252, Repeat(u"0123456789", 4), 30, Repeat(u"0123456789", 4)},
    {"AccentedShortName", 1252, u"Gr\u00fc\u00dfe.doc", -1, u"Gr\u00fc\u00dfe.doc"},
    {"AccentedLongName", 1252, Repeat(u"\u00e9t\u00e9 ", 10), 45, Repeat(u"\u00e9t\u00e9 ", 10)},
    {"DoubleByteAcross30thByte", 932, u"A" + Repeat(u"\u3042", 15), 43,
     u"A" + Repeat(u"\u3042", 15)},
    {"TrailByteAt30thByte", 932, Repeat(u"\u65e5", 15) + u"x", 45, Repeat(u"\u65e5", 15) + u"x"},
    {"EightyThreeByteCharacters", 932, Repeat(u"\u3042", 80), 45, Repeat(u"\u3042", 64)},
    {"HundredCharacters", 1252, Repeat(u"x", 100), 30, Repeat(u"x", 80)},
    {"SurrogatePairAcrossTheEightiethUnit", 1252, Repeat(u"a", 79) + u"\U0001F600b", 30,
     Repeat(u"a", 79)},
    {"NoName", 1252, u"", -1, u""},
};

// Each case's name becomes its test's suffix.
INSTANTIATE_TEST_SUITE_P(Documents, JobInfoRecordTable, ::testing::ValuesIn(kRecordCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpoolHookTest, TheJobsUserNotTheSpoolersAccount) {
    DWORD job = PrintDocument(u"Report.doc", u"J\u00fcrgen");
    // No library is installed here, so the identifier field stays empty; the job's user appears
    // both as UTF-16 at 0 and as UTF-8 at 393.
    EXPECT_EQ(InfoFileBytes(),
              RecordBytes(job, u"J\u00fcrgen", -1, "Report.doc", "J\xc3\xbcrgen", ""));

    // Without the job's information: the account the hook runs under, and no document name.
    HANDLE printer = Open(PRINTER_ACCESS_USE);
    qd::SetCurrentUser(u"SYSTEM");
    // Job 4711 was never started with StartDocPrinter, so the hook has no job information: the
    // record carries SYSTEM, the current account, an empty name, and the given number in its
    // trailer.
    HANDLE handle = startDoc(printer, 4711);
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE(closeDoc(handle));
    EXPECT_EQ(InfoFileBytes(), RecordBytes(4711, u"SYSTEM", -1, "", "SYSTEM", ""));
}

TEST_F(SpoolHookTest, AUserNameIsCutToSixtyFourCharactersWhole) {
    // 63 units plus a surrogate pair make 65 units; the pair would straddle the 64th, so only the
    // 63 u remain.
    std::u16string user = Repeat(u"u", 63) + u"\U0001F600";
    DWORD job = PrintDocument(u"Report.doc", user);
    EXPECT_EQ(InfoFileBytes(),
              RecordBytes(job, Repeat(u"u", 63), -1, "Report.doc", std::string(63, 'u'), ""));
}

TEST_F(SpoolHookTest, TheIdentifierTheNotificationLibraryWasGiven) {
    PrintDocument(u"Without library");
    // Before the library is installed, all 30 bytes of the identifier field are zero.
    EXPECT_EQ(InfoFileBytes().substr(586, 30), std::string(30, '\0'));

    InstallNotifyLibrary(HookFolder());
    PrintDocument(u"With library");
    // The identifier as the library received it, followed by zero bytes to the end of the 30-byte
    // field.
    EXPECT_EQ(InfoFileBytes().substr(586, 30), kJobIdOfThisMachine + std::string(4, '\0'));
    auto calls = NotifyCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].printerName, "T610 PS");
    EXPECT_EQ(calls[0].received, kJobIdOfThisMachine);

    SetNotifyRewrite(u"ZZ0123456789ABCDEF01234567");
    SetNotifyResult(1);
    PrintDocument(u"Rewritten");
    EXPECT_EQ(InfoFileBytes().substr(586, 27), std::string("ZZ0123456789ABCDEF01234567", 27));
}

TEST_F(SpoolHookTest, TheRenderersReaderTakesWhatTheHookWrote) {
    InstallNotifyLibrary(HookFolder());
    // Forty U+00E9 are 40 bytes in code page 1252, past 30, so the cut is the UTF-8 length of the
    // first 30: 60.
    DWORD job = PrintDocument(Repeat(u"\u00e9", 40), u"J\u00fcrgen");
    std::string bytes = InfoFileBytes();
    JobInfoBlock block{};
    int32_t cut = -1;
    ASSERT_TRUE(JobInfoFromRecord(bytes.data(), bytes.size(), job, &block, &cut));
    EXPECT_EQ(block.JobName, qd::ToUtf8(Repeat(u"\u00e9", 40)));
    EXPECT_EQ(block.UserName, std::string("J\xc3\xbcrgen"));
    EXPECT_EQ(block.JobId.Text, std::string(kJobIdOfThisMachine));
    EXPECT_EQ(cut, 60);
}

TEST_F(SpoolHookTest, TheLastDocumentStartedWins) {
    HANDLE second = Add(u"T610 Second");
    ASSERT_NE(second, nullptr);
    ClosePrinter(second);
    HANDLE first = nullptr, later = nullptr;
    DWORD firstJob = StartJob(&first, u"First", u"alice");
    // The later job runs as bob on a second printer, and its document starts after the first
    // one's.
    DWORD laterJob = StartJob(&later, u"Later", u"bob", u"T610 Second");
    HANDLE firstHandle = StartDoc(first, firstJob);
    HANDLE laterHandle = StartDoc(later, laterJob);
    EXPECT_TRUE(closeDoc(laterHandle));
    // The first document closes last, yet the file keeps the later start: closing does not rewrite
    // it.
    EXPECT_TRUE(closeDoc(firstHandle));
    EXPECT_EQ(InfoFileBytes(), RecordBytes(laterJob, u"bob", -1, "Later", "bob", ""));
}

} // namespace
