// The capability-file reader on files made by vpdc: the section lookup and its chain, the
// item and text readers, and damaged files whose offsets loop or leave the file.
#include "common/cap_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Reads a fixture file whole; a file that cannot be opened gives an empty vector, which tests
// check before use.
std::vector<uint8_t> Fixture(const std::string& name) {
    std::ifstream in(std::string(QD_FIXTURE_DIR) + "/" + name + ".VPD", std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Wraps the vector's bytes without copying, so later PutU32 edits are seen through the image as
// long as the vector is not resized.
qd::CapImage Image(const std::vector<uint8_t>& bytes) {
    return qd::CapImage{bytes.data(), static_cast<uint32_t>(bytes.size())};
}

// Gives the name of a found section, or an empty string when the lookup returned 0 or the name
// cannot be read.
std::string SectionName(qd::CapImage image, uint32_t section) {
    char name[qd::kCapSectionNameBytes + 1];
    return section && qd::ReadCapSectionName(image, section, name) ? name : "";
}

void PutU32(std::vector<uint8_t>& bytes, uint32_t offset, uint32_t value) {
    memcpy(bytes.data() + offset, &value, sizeof value);
}

// Offset of a named section's next field, used to rewire the chain; it is meaningful only when the
// section is found.
uint32_t NextFieldOf(qd::CapImage image, const char* section) {
    return qd::FindCapSection(image, section) + offsetof(qd::CapSectionRecord, next);
}

struct LookupCase {
    const char* wanted;
    const char* found; // "" when the lookup must fail
};

class SectionLookupTest : public ::testing::TestWithParam<LookupCase> {};

// Case does not matter, but the whole name must match. A prefix and a longer name both fail, a
// section beyond the chain's end is not found, and an empty name finds nothing.
TEST_P(SectionLookupTest, MatchesWholeNamesWithoutRegardToCase) {
    std::vector<uint8_t> bytes = Fixture("names");
    ASSERT_FALSE(bytes.empty());
    qd::CapImage image = Image(bytes);
    EXPECT_EQ(SectionName(image, qd::FindCapSection(image, GetParam().wanted)), GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    Names, SectionLookupTest,
    ::testing::Values(LookupCase{"PaperSize", "papersize"}, LookupCase{"PAPERSIZEX", "PaperSizeX"},
                      LookupCase{"PaperSiz", ""}, LookupCase{"PaperSizeXY", ""},
                      LookupCase{"Last", "Last"}, LookupCase{"Hidden", ""}, LookupCase{"", ""}));

TEST(SectionChainTest, ANextOffsetEqualToTheEndEndsTheChain) {
    std::vector<uint8_t> bytes = Fixture("names");
    qd::CapImage image = Image(bytes);
    uint32_t next = 0;
    // The next field of Last holds the file's end offset, which stops the chain even though the
    // bytes of Hidden still follow it.
    ASSERT_TRUE(qd::ReadCapU32(image, NextFieldOf(image, "Last"), &next));
    EXPECT_EQ(next, qd::CapEndOffset(image));
    // The section behind it is in the file all the same.
    std::string all(bytes.begin(), bytes.end());
    EXPECT_NE(all.find("Hidden"), std::string::npos);
}

// Lookup and walk stop after kMaxCapSections sections: S500 is still found, S501 is not, and the
// walk visits exactly that many.
TEST(SectionChainTest, The501stSectionIsNeverReturned) {
    std::vector<uint8_t> bytes = Fixture("many");
    qd::CapImage image = Image(bytes);
    EXPECT_EQ(SectionName(image, qd::FindCapSection(image, "S001")), "S001");
    EXPECT_EQ(SectionName(image, qd::FindCapSection(image, "S500")), "S500");
    EXPECT_EQ(qd::FindCapSection(image, "S501"), 0u);

    qd::CapSectionWalk walk = qd::BeginCapSections(image, qd::kMaxCapSections);
    uint32_t offset = 0;
    qd::CapSectionRecord record;
    uint32_t visited = 0;
    while (qd::NextCapSection(&walk, &offset, &record))
        ++visited;
    EXPECT_EQ(visited, qd::kMaxCapSections);
}

TEST(SectionChainTest, ALoopingChainEnds) {
    std::vector<uint8_t> bytes = Fixture("names");
    qd::CapImage image = Image(bytes);
    // "Last" leads back to the first section, which leads on to "papersize" and "Last".
    PutU32(bytes, NextFieldOf(image, "Last"), qd::kCapFirstSection);
    EXPECT_EQ(qd::FindCapSection(image, "Missing"), 0u);
    EXPECT_EQ(SectionName(image, qd::FindCapSection(image, "Last")), "Last");

    // A section that names itself as the next one is visited once.
    PutU32(bytes, NextFieldOf(image, "PaperSizeX"), qd::kCapFirstSection);
    qd::CapSectionWalk walk = qd::BeginCapSections(image, qd::kMaxCapSections);
    uint32_t offset = 0;
    qd::CapSectionRecord record;
    EXPECT_TRUE(qd::NextCapSection(&walk, &offset, &record));
    // The first section now names itself as next, so the walk yields it once and then stops.
    EXPECT_FALSE(qd::NextCapSection(&walk, &offset, &record));
}

TEST(SectionChainTest, AChainThatLeavesTheFileEnds) {
    std::vector<uint8_t> bytes = Fixture("names");
    qd::CapImage image = Image(bytes);
    uint32_t nextOfFirst = NextFieldOf(image, "PaperSizeX");
    // The end offset is set out of reach, so only the bounds checks can stop these chains.
    PutU32(bytes, offsetof(qd::CapFileHeader, endOffset), 0xFFFFFFFF);
    // Next offsets at the image's end, 20 bytes before it, and near the 32-bit limit must all be
    // rejected rather than read.
    for (uint32_t outside : {image.size, image.size - 20, 0xFFFFFF00u}) {
        PutU32(bytes, nextOfFirst, outside);
        EXPECT_EQ(qd::FindCapSection(image, "papersize"), 0u) << outside;
    }
    // An image cut short inside a section record never reads past its end.
    qd::CapImage cut{bytes.data(), qd::kCapFirstSection + 40};
    EXPECT_EQ(qd::FindCapSection(cut, "PaperSizeX"), 0u);
    EXPECT_EQ(qd::FindCapSection(qd::CapImage{bytes.data(), 4}, "PaperSizeX"), 0u);
}

TEST(CapStringTest, StringsThatRunOffTheImageFail) {
    // 'abcA', a zero byte, then 'B' with a zero and a lone 'C'. Read as UTF-16 from offset 3 this
    // is 'A', 'B' and half a unit, with no terminator in reach.
    const uint8_t bytes[] = {'a', 'b', 'c', 'A', 0, 'B', 0, 'C'};
    qd::CapImage image{bytes, sizeof bytes};
    // The destinations start non-empty to show that a failed copy clears them.
    char keyword[8] = "x";
    char16_t text[8] = u"x";
    EXPECT_FALSE(qd::CopyCapKeyword(image, 7, keyword, sizeof keyword));
    EXPECT_STREQ(keyword, "");
    EXPECT_FALSE(qd::CopyCapText(image, 3, text, 8));
    EXPECT_EQ(text[0], 0);
    EXPECT_FALSE(qd::CopyCapKeyword(image, 100, keyword, sizeof keyword));
    EXPECT_TRUE(qd::CopyCapKeyword(image, 0, keyword, sizeof keyword));
    EXPECT_STREQ(keyword, "abcA");
    EXPECT_FALSE(qd::CapKeywordEquals(image, 7, "C"));
}

// InTray has two items, index 2 is out of range, and its default is the second item, matched by
// keyword. The same fixture gives a range block, a watermark item and a resolution item, each read
// with its own record layout.
TEST(CapItemTest, ReadsEveryLayoutAndFindsTheDefault) {
    std::vector<uint8_t> bytes = Fixture("items");
    qd::CapImage image = Image(bytes);
    qd::CapOptionBlock trays;
    ASSERT_TRUE(qd::ReadCapOptionBlock(image, qd::FindCapSection(image, "InTray"), &trays));
    ASSERT_EQ(trays.count, 2u);
    uint32_t first = 0, second = 0, outside = 0;
    ASSERT_TRUE(qd::CapItemOffset(image, trays, 0, &first));
    ASSERT_TRUE(qd::CapItemOffset(image, trays, 1, &second));
    EXPECT_FALSE(qd::CapItemOffset(image, trays, 2, &outside));
    EXPECT_FALSE(qd::CapSameKeyword(image, first, trays.defaultItem));
    EXPECT_TRUE(qd::CapSameKeyword(image, second, trays.defaultItem));
    qd::CapOptionItem tray;
    ASSERT_TRUE(qd::ReadCapRecord(image, first, &tray));
    EXPECT_EQ(tray.id, 257);
    EXPECT_EQ(tray.extra, -3);
    EXPECT_EQ(tray.present, 1u);
    ASSERT_TRUE(qd::ReadCapRecord(image, second, &tray));
    EXPECT_EQ(tray.present, 0u);

    qd::CapRangeBlock copies;
    ASSERT_TRUE(qd::ReadCapRange(image, qd::FindCapSection(image, "copies"), &copies));
    EXPECT_EQ(copies.minimum, 1);
    EXPECT_EQ(copies.maximum, 999);
    EXPECT_EQ(copies.defaultValue, 5);

    qd::CapOptionBlock marks;
    ASSERT_TRUE(qd::ReadCapOptionBlock(image, qd::FindCapSection(image, "WaterMark"), &marks));
    qd::CapWatermarkItem mark;
    ASSERT_TRUE(qd::ReadCapRecord(image, marks.defaultItem, &mark));
    EXPECT_TRUE(qd::CapKeywordEquals(image, mark.keyword, "wm_draft"));
    char16_t name[8];
    ASSERT_TRUE(qd::CopyCapText(image, mark.name, name, 8));
    EXPECT_EQ(std::u16string(name), u"DRAFT");
    EXPECT_EQ(mark.color, 0x00FF8000u);
    EXPECT_EQ(mark.style, 3);
    EXPECT_EQ(mark.frame, 3);
    EXPECT_EQ(mark.x, -100);
    EXPECT_EQ(mark.y, 100);

    qd::CapOptionBlock resolutions;
    ASSERT_TRUE(
        qd::ReadCapOptionBlock(image, qd::FindCapSection(image, "Resolution"), &resolutions));
    qd::CapResolutionItem resolution;
    ASSERT_TRUE(qd::ReadCapRecord(image, resolutions.defaultItem, &resolution));
    EXPECT_EQ(resolution.x, 600);
    EXPECT_EQ(resolution.extra, 848);
}

// A 5-byte keyword buffer keeps 4 characters plus the terminator, and an 8-unit text buffer keeps
// 7; both copies still report success. The section has a single text.
TEST(CapItemTest, CopiesAreCutToTheDestination) {
    std::vector<uint8_t> bytes = Fixture("items");
    qd::CapImage image = Image(bytes);
    qd::CapTextWalk walk = qd::BeginCapTexts(image, qd::FindCapSection(image, "Long"));
    qd::CapTextItem item;
    ASSERT_TRUE(qd::NextCapText(&walk, &item));
    char keyword[5];
    char16_t text[8];
    EXPECT_TRUE(qd::CopyCapKeyword(image, item.keyword, keyword, sizeof keyword));
    EXPECT_STREQ(keyword, "ALon");
    EXPECT_TRUE(qd::CopyCapText(image, item.text, text, 8));
    EXPECT_EQ(std::u16string(text), u"A text ");
    EXPECT_FALSE(qd::NextCapText(&walk, &item));
}

// A 6-unit title holds 5 characters. The section name matches without regard to case, and Hidden,
// beyond the chain's end, has no text to copy.
TEST(CapTextTest, TheFirstTextOfASectionIsCutToItsDestination) {
    std::vector<uint8_t> bytes = Fixture("names");
    qd::CapImage image = Image(bytes);
    char16_t title[6] = u"x";
    EXPECT_TRUE(qd::CopyFirstCapText(image, "PAPERSIZE", title, 6));
    EXPECT_EQ(std::u16string(title), u"lower");
    EXPECT_TRUE(qd::CopyFirstCapText(image, "Last", title, 6));
    EXPECT_EQ(std::u16string(title), u"end o");
    EXPECT_FALSE(qd::CopyFirstCapText(image, "Hidden", title, 6));

    // A section without texts has no first text, whatever its text offset says.
    std::vector<uint8_t> empty = Fixture("many");
    EXPECT_FALSE(qd::CopyFirstCapText(Image(empty), "S001", title, 6));
}

TEST(CapTextTest, MessageKeywordsCarryTheirNumbers) {
    std::vector<uint8_t> bytes = Fixture("messages");
    qd::CapImage image = Image(bytes);
    // Collects the first number found in each keyword of the fixture's message section, in chain
    // order.
    qd::CapTextWalk walk = qd::BeginCapTexts(image, qd::FindCapSection(image, "MessageStr"));
    qd::CapTextItem item;
    std::vector<uint32_t> numbers;
    while (qd::NextCapText(&walk, &item)) {
        char keyword[32];
        ASSERT_TRUE(qd::CopyCapKeyword(image, item.keyword, keyword, sizeof keyword));
        numbers.push_back(qd::FirstNumberInText(keyword));
    }
    EXPECT_EQ(numbers, (std::vector<uint32_t>{12, 0, 7, 7, UINT32_MAX}));
}

// A text walk over a chain that loops back to itself, with a count claiming every text, must stop
// within the number of text records the image could hold.
TEST(CapTextTest, ALoopingTextChainEndsWithinTheImage) {
    std::vector<uint8_t> bytes = Fixture("messages");
    qd::CapImage image = Image(bytes);
    uint32_t section = qd::FindCapSection(image, "MessageStr");
    qd::CapSectionRecord record;
    ASSERT_TRUE(qd::ReadCapRecord(image, section, &record));
    // The first text leads back to itself, and the section claims every text there is.
    PutU32(bytes, record.firstText + offsetof(qd::CapTextItem, next), record.firstText);
    PutU32(bytes, section + qd::kCapOptionBlockOffset, 0xFFFFFFFF);
    qd::CapTextWalk walk = qd::BeginCapTexts(image, section);
    qd::CapTextItem item;
    uint32_t visited = 0;
    while (qd::NextCapText(&walk, &item))
        ++visited;
    EXPECT_LE(visited, image.size / sizeof(qd::CapTextItem));
}

} // namespace
