// Reading the job-information file for the PJL job header: a whole record, and damaged ones
// whose fields run past their ends, whose cut length lies outside the job name, or that are
// too short. The record is built byte by byte at its persisted offsets.
#include <common/xpp_info_record.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

constexpr size_t kCutAt = 196;
constexpr size_t kJobNameAt = 200;
constexpr size_t kUserNameAt = 393;
constexpr size_t kJobIdAt = 586;
constexpr char kJobId[] = "001B213C4D5E0C03090507002D";

void Put(Bytes& bytes, size_t at, const std::string& text) {
    std::memcpy(bytes.data() + at, text.data(), text.size());
}

void PutCut(Bytes& bytes, int32_t cut) {
    for (int i = 0; i < 4; ++i)
        bytes[kCutAt + i] = static_cast<uint8_t>(static_cast<uint32_t>(cut) >> (8 * i));
}

Bytes Record(const std::string& jobName, const std::string& userName, int32_t cut) {
    Bytes bytes(616, 0);
    Put(bytes, kJobNameAt, jobName);
    Put(bytes, kUserNameAt, userName);
    Put(bytes, kJobIdAt, kJobId);
    PutCut(bytes, cut);
    return bytes;
}

struct ReadResult {
    bool accepted;
    JobInfoBlock block;
    int32_t cut;
};

ReadResult Read(const Bytes& bytes) {
    ReadResult result;
    std::memset(&result.block, 0, sizeof result.block);
    result.cut = -1;
    result.accepted = JobInfoFromRecord(bytes.data(), bytes.size(), &result.block, &result.cut);
    return result;
}

const std::string kLongName(40, 'N');

TEST(XppInfoRecordTest, TakesTheNamesIdentifierAndCut) {
    ReadResult r = Read(Record(kLongName, "J\xc3\xbcrgen", 30));
    ASSERT_TRUE(r.accepted);
    EXPECT_EQ(std::string(r.block.JobName), kLongName);
    EXPECT_EQ(std::string(r.block.UserName), "J\xc3\xbcrgen");
    EXPECT_EQ(std::string(r.block.JobId.Text), kJobId);
    EXPECT_EQ(r.cut, 30);

    Bytes longer = Record("Report.doc", "", -1);
    longer.resize(700, 0xAA);
    r = Read(longer);
    ASSERT_TRUE(r.accepted);
    EXPECT_EQ(std::string(r.block.JobName), "Report.doc");
    EXPECT_EQ(std::string(r.block.UserName), "");
    EXPECT_EQ(r.cut, -1);
}

TEST(XppInfoRecordTest, RefusesAShortFileAndLeavesTheBlockEmpty) {
    Bytes bytes = Record(kLongName, "user", 30);
    for (size_t size : {size_t{0}, size_t{200}, size_t{615}}) {
        ReadResult r = Read(Bytes(bytes.begin(), bytes.begin() + size));
        EXPECT_FALSE(r.accepted) << size;
        EXPECT_EQ(r.block.JobName[0], 0) << size;
        EXPECT_EQ(r.block.JobId.Text[0], 0) << size;
        EXPECT_EQ(r.cut, -1) << size;
    }
    JobInfoBlock block{};
    int32_t cut = -1;
    EXPECT_FALSE(JobInfoFromRecord(nullptr, 616, &block, &cut));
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
    ASSERT_TRUE(r.accepted);
    EXPECT_EQ(std::strlen(r.block.JobName), c.jobNameLength);
    EXPECT_EQ(std::strlen(r.block.UserName), c.userNameLength);
    EXPECT_EQ(std::strlen(r.block.JobId.Text), c.jobIdLength);
    EXPECT_EQ(r.cut, c.cut);
}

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
         Put(b, kJobNameAt, "ab\xe3\x81\x82\xe3\x81\x82");
         b[kJobNameAt + 8] = 0;
         PutCut(b, 4);
     },
     8, 4, 26, 2},
};

INSTANTIATE_TEST_SUITE_P(Damage, DamagedRecordTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
