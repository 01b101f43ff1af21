// Reading the job-information file for the PJL job header: a whole record of the reader's
// job; files of another job, of none or too short; and damaged ones whose fields run past
// their ends or whose cut length lies outside the job name. The file is built byte by byte at
// its persisted offsets.
#include <common/xpp_info_record.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Persisted offsets: the 4-byte cut length, the job name at 200 and the user name at 393 (193
// bytes each), the job identifier at 586, and the 8-byte trailer (4-byte tag, 4-byte job number)
// at 616, which makes a whole file 624 bytes.
constexpr size_t kCutAt = 196;
constexpr size_t kJobNameAt = 200;
constexpr size_t kUserNameAt = 393;
constexpr size_t kJobIdAt = 586;
constexpr size_t kTrailerAt = 616;
constexpr char kJobId[] = "001B213C4D5E0C03090507002D";
constexpr uint32_t kSpoolerJob = 0x01020304;

void Put(Bytes& bytes, size_t at, const std::string& text) {
    std::memcpy(bytes.data() + at, text.data(), text.size());
}

// Little-endian, lowest byte at `at`: 0x01020304 becomes 04 03 02 01.
void PutNumber(Bytes& bytes, size_t at, uint32_t number) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(number >> (8 * i));
}

// A negative cut is stored as its two's-complement bits, so -7 lands as 0xFFFFFFF9.
void PutCut(Bytes& bytes, int32_t cut) {
    PutNumber(bytes, kCutAt, static_cast<uint32_t>(cut));
}

// The record and the trailer that names the spooler job.
Bytes Record(const std::string& jobName, const std::string& userName, int32_t cut,
             uint32_t spoolerJob = kSpoolerJob) {
    // Zero-filled so that every text written below is terminated by the zeros after it, unless a
    // damage case overwrites them.
    Bytes bytes(624, 0);
    Put(bytes, kJobNameAt, jobName);
    Put(bytes, kUserNameAt, userName);
    Put(bytes, kJobIdAt, kJobId);
    PutCut(bytes, cut);
    Put(bytes, kTrailerAt, "JOB#");
    PutNumber(bytes, kTrailerAt + 4, spoolerJob);
    return bytes;
}

struct ReadResult {
    bool accepted;
    JobInfoBlock block;
    int32_t cut;
};

ReadResult Read(const Bytes& bytes, uint32_t spoolerJob = kSpoolerJob) {
    // The outputs are set to an empty block and a cut of -1 before the call, so a refused file can
    // be checked for leaving them untouched.
    ReadResult result;
    std::memset(&result.block, 0, sizeof result.block);
    result.cut = -1;
    result.accepted =
        JobInfoFromRecord(bytes.data(), bytes.size(), spoolerJob, &result.block, &result.cut);
    return result;
}

const std::string kLongName(40, 'N');

TEST(XppInfoRecordTest, TakesTheNamesIdentifierAndCut) {
    // The user name's non-ASCII bytes must come back byte for byte, and the 40-character job name
    // is taken whole.
    ReadResult r = Read(Record(kLongName, "J\xc3\xbcrgen", 30));
    ASSERT_TRUE(r.accepted);
    EXPECT_EQ(std::string(r.block.JobName), kLongName);
    EXPECT_EQ(std::string(r.block.UserName), "J\xc3\xbcrgen");
    EXPECT_EQ(std::string(r.block.JobId.Text), kJobId);
    EXPECT_EQ(r.cut, 30);
}

struct OwnerCase {
    const char* name;
    Bytes file;
    uint32_t readerJob;
    bool accepted;
};

class RecordOwnerTest : public ::testing::TestWithParam<OwnerCase> {};

// Only a whole file that names the reader's own job gives names; any other leaves the block
// empty, as no file does.
TEST_P(RecordOwnerTest, OnlyTheReadersOwnJobGivesNames) {
    const OwnerCase& c = GetParam();
    ReadResult r = Read(c.file, c.readerJob);
    EXPECT_EQ(r.accepted, c.accepted);
    // An accepted file gives the record's values; a refused one must leave the empty texts and the
    // cut of -1 that Read set.
    EXPECT_EQ(std::string(r.block.JobName), c.accepted ? kLongName : "");
    EXPECT_EQ(std::string(r.block.UserName), c.accepted ? "user" : "");
    EXPECT_EQ(std::string(r.block.JobId.Text), c.accepted ? kJobId : "");
    EXPECT_EQ(r.cut, c.accepted ? 30 : -1);
}

Bytes Resized(Bytes bytes, size_t size) {
    // Growing pads with 0xAA, showing that bytes after the trailer are ignored; shrinking cuts the
    // trailer: 616 drops it, 623 leaves 7 of its 8 bytes.
    bytes.resize(size, 0xAA);
    return bytes;
}

Bytes WithTag(Bytes bytes, const std::string& tag) {
    Put(bytes, kTrailerAt, tag);
    return bytes;
}

const Bytes kOwnFile = Record(kLongName, "user", 30);

// "AnotherJobOfTheSameLowBytes" differs only in the top byte (0x11020304), so the whole 32-bit
// number must match; job 0 is refused even when the trailer itself names job 0.
const OwnerCase kOwnerCases[] = {
    {"OwnJob", kOwnFile, kSpoolerJob, true},
    {"OwnJobWithMoreAfterTheTrailer", Resized(kOwnFile, 700), kSpoolerJob, true},
    {"AnotherJob", kOwnFile, kSpoolerJob + 1, false},
    {"AnotherJobOfTheSameLowBytes", kOwnFile, kSpoolerJob | 0x10000000, false},
    {"RecordWithoutTrailer", Resized(kOwnFile, 616), kSpoolerJob, false},
    {"RecordWithoutTrailerForJobZero", Resized(kOwnFile, 616), 0, false},
    {"PartOfTheTrailer", Resized(kOwnFile, 623), kSpoolerJob, false},
    {"OtherBytesAfterTheRecord", WithTag(kOwnFile, "JOB$"), kSpoolerJob, false},
    {"JobZeroNamesNoJob", Record(kLongName, "user", 30, 0), 0, false},
    {"ShortOfARecord", Resized(kOwnFile, 615), kSpoolerJob, false},
    {"Empty", Resized(kOwnFile, 0), kSpoolerJob, false},
};

INSTANTIATE_TEST_SUITE_P(Files, RecordOwnerTest, ::testing::ValuesIn(kOwnerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each missing pointer, whether the file, the block or the cut, makes the read fail.
TEST(XppInfoRecordTest, RefusesMissingArguments) {
    JobInfoBlock block{};
    int32_t cut = -1;
    EXPECT_FALSE(JobInfoFromRecord(nullptr, 624, kSpoolerJob, &block, &cut));
    EXPECT_FALSE(JobInfoFromRecord(kOwnFile.data(), kOwnFile.size(), kSpoolerJob, nullptr, &cut));
    EXPECT_FALSE(JobInfoFromRecord(kOwnFile.data(), kOwnFile.size(), kSpoolerJob, &block, nullptr));
}

struct DamageCase {
    const char* name;
    std::function<void(Bytes&)> damage;
    size_t jobNameLength;
    size_t userNameLength;
    size_t jobIdLength;
    int32_t cut;
};

class DamagedRecordTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedRecordTest, FieldsStayWithinTheirBounds) {
    const DamageCase& c = GetParam();
    Bytes bytes = Record(kLongName, "user", 30);
    c.damage(bytes);
    ReadResult r = Read(bytes);
    // Damage inside the fields does not refuse the file; the reader bounds each field instead, as
    // the expected lengths show.
    ASSERT_TRUE(r.accepted);
    EXPECT_EQ(std::strlen(r.block.JobName), c.jobNameLength);
    EXPECT_EQ(std::strlen(r.block.UserName), c.userNameLength);
    EXPECT_EQ(std::strlen(r.block.JobId.Text), c.jobIdLength);
    EXPECT_EQ(r.cut, c.cut);
}

// A 193-byte job or user name with no terminator comes back as 192 characters, leaving room for
// the terminator; filling the identifier and the 4 bytes after it with 'F' still gives 26
// characters. A cut equal to the name's length (40) stands, while 41, -7 and 0x7FFFFFFF come back
// as -1.
const DamageCase kDamageCases[] = {
    {"UnterminatedJobName", [](Bytes& b) { Put(b, kJobNameAt, std::string(193, 'J')); }, 192, 4, 26,
     30},
    {"UnterminatedUserName", [](Bytes& b) { Put(b, kUserNameAt, std::string(193, 'U')); }, 40, 192,
     26, 30},
    {"UnterminatedIdentifierAndTail", [](Bytes& b) { std::memset(b.data() + kJobIdAt, 'F', 30); },
     40, 4, 26, 30},
    {"CutPastTheName", [](Bytes& b) { PutCut(b, 41); }, 40, 4, 26, -1},
    {"CutAtTheWholeName", [](Bytes& b) { PutCut(b, 40); }, 40, 4, 26, 40},
    {"NegativeCut", [](Bytes& b) { PutCut(b, -7); }, 40, 4, 26, -1},
    {"HugeCut", [](Bytes& b) { PutCut(b, 0x7FFFFFFF); }, 40, 4, 26, -1},
    {"CutInsideACharacter",
     [](Bytes& b) {
         // "ab" followed by two 3-byte UTF-8 sequences, 8 bytes in all, terminated at offset 8; a
         // cut of 4 falls inside the first sequence (bytes 2 to 4) and is moved back to 2, where
         // that character starts.
         Put(b, kJobNameAt, "ab\xe3\x81\x82\xe3\x81\x82");
         b[kJobNameAt + 8] = 0;
         PutCut(b, 4);
     },
     8, 4, 26, 2},
};

INSTANTIATE_TEST_SUITE_P(Damage, DamagedRecordTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
