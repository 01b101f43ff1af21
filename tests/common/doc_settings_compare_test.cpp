// SameDocSettings: every byte of a record flipped in turn, against the table of ranges that
// are ignored, compared as text or compared only for some paper ids; then the cases the
// favourites rely on.
#include <common/doc_settings_compare.h>
#include <common/doc_settings_defaults.h>

#include <gmock/gmock.h>

#include <cstring>
#include <vector>

namespace {

// Both ends are included, so {3225, 3233} covers nine bytes.
struct Range {
    size_t first, last;
    bool Holds(size_t at) const { return at >= first && at <= last; }
};

// Never compared: font name sums, favourite name and kind with the padding after them, the
// reserved bytes 3225..3233, the padding at the end.
const Range kIgnored[] = {{2759, 2858}, {2876, 2943}, {3225, 3233}, {3381, 3383}};

// Texts: compared up to and including their terminator.
struct TextField {
    // `bytes` is the field's whole length and `unit` is 1 for 8-bit text or 2 for 16-bit text.
    size_t offset, bytes, unit;
};
const TextField kTexts[] = {
    {50, 130, 2}, {180, 5, 1},   {187, 129, 1}, {386, 16, 1},  {408, 64, 2},  {472, 64, 2},
    {536, 64, 2}, {658, 62, 2},  {720, 30, 2},  {750, 62, 2},  {812, 30, 2},  {842, 62, 2},
    {904, 30, 2}, {936, 62, 2},  {998, 30, 2},  {1030, 62, 2}, {1092, 30, 2}, {2948, 193, 1},
    {3207, 9, 1}, {3243, 91, 1}, {3334, 10, 1}, {3363, 17, 1},
};

// Answers the last byte of the terminator, or the field's last byte when there is none. For the
// 16-bit text at 50 holding u"abc", the zero unit sits at 56..57, so the answer is 57 and bytes
// 58..179 are not compared.
size_t TextEnd(const uint8_t* record, const TextField& text) {
    for (size_t at = text.offset; at < text.offset + text.bytes; at += text.unit) {
        bool zero = record[at] == 0 && (text.unit == 1 || record[at + 1] == 0);
        if (zero)
            return at + text.unit - 1;
    }
    return text.offset + text.bytes - 1;
}

int16_t I16(const uint8_t* record, size_t at) {
    // Little-endian: bytes 0x09 0x00 give 9.
    return static_cast<int16_t>(record[at] | record[at + 1] << 8);
}

// Whether a change of the byte at `at` of `first` must make the records differ.
bool Compared(const uint8_t* first, size_t at) {
    for (const Range& range : kIgnored)
        if (range.Holds(at))
            return false;
    // Only the unflipped record's ids choose the case. Flipping a byte of the ids themselves falls
    // through to the final true.
    int16_t paper = I16(first, 16), outPaper = I16(first, 30);
    if (Range{32, 35}.Holds(at))
        return outPaper != 356 && outPaper != 357;
    if (Range{316, 324}.Holds(at))
        return paper == 256;
    if (Range{325, 333}.Holds(at))
        return outPaper == 256;
    if (Range{2859, 2862}.Holds(at))
        return paper == 256 || (paper & 0x1000) != 0;
    for (const TextField& text : kTexts)
        if (at >= text.offset && at < text.offset + text.bytes)
            return at <= TextEnd(first, text);
    // The row count is capped at 25. With BaseRecord's count of 3, rows 3 and 4 still hold default
    // names that must not count.
    int fonts = std::min<int>(I16(first, 2757), 25);
    for (size_t names : {1132, 1957}) {
        if (Range{names, names + 25 * 32 - 1}.Holds(at)) {
            // For example, at = 1132 + 3 * 32 + 5 lies in row 3. That row is not below a count of
            // 3, so it is ignored.
            size_t row = (at - names) / 32;
            return static_cast<int>(row) < fonts && at <= TextEnd(first, {names + 32 * row, 32, 1});
        }
    }
    if (Range{1932, 1956}.Holds(at))
        return static_cast<int>(at - 1932) < fonts;
    return true;
}

// Every text gets a short value, so each field has bytes after its terminator that the compare
// must skip. Reset first so the defaults come from the built-in template.
DocSettings BaseRecord(int16_t paper, int16_t outPaper) {
    DocSettings r;
    ResetDocSettingsTemplate();
    InitDocSettingsDefaults(&r);
    r.PaperSize = paper;
    r.OutPaperSize = outPaper;
    // Eight bytes are "abc" and its 16-bit terminator.
    std::memcpy(r.ReservedText50, u"abc", 8);
    std::strcpy(r.ReservedText180, "ab");
    std::strcpy(r.ReservedText187, "xyz");
    std::strcpy(r.OverlayName, "Form1");
    std::memcpy(r.WatermarkRecord.Name, u"MARK", 10);
    std::memcpy(r.WatermarkRecord.Text, u"Draft", 12);
    std::memcpy(r.SimulationProfName.SecondName, u"x", 4);
    // Below the five fonts the defaults install, so some rows hold names beyond the count.
    r.FontTable.Count = 3;
    std::strcpy(r.UserName, "user");
    // The zero byte inside the password shows that the field is not treated as text.
    const uint8_t password[] = {0x41, 0x00, 0x42, 0x43};
    std::memcpy(r.UserPassword, password, sizeof password);
    std::memcpy(r.DepartmentPassword, password, sizeof password);
    std::strcpy(r.DepartmentName, "dep");
    std::strcpy(r.BoxFileName, "file");
    std::strcpy(r.BoxNumber, "12");
    std::strcpy(r.SecuredJobId, "id");
    std::strcpy(r.EasySetName, "Mine");
    return r;
}

struct PaperCase {
    int16_t paper, outPaper;
};

// Names the parameters in failure messages of the parameterised test.
void PrintTo(const PaperCase& c, std::ostream* os) {
    *os << "paper " << c.paper << ", output paper " << c.outPaper;
}

class SameDocSettingsFlipTest : public ::testing::TestWithParam<PaperCase> {};

TEST_P(SameDocSettingsFlipTest, EveryByteAgainstTheTableOfRanges) {
    DocSettings base = BaseRecord(GetParam().paper, GetParam().outPaper);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&base);
    ASSERT_TRUE(SameDocSettings(&base, &base));
    for (size_t at = 0; at < kDocSettingsSize; ++at) {
        DocSettings flipped = base;
        // XOR with 0xFF changes every byte to a different value, whatever it held.
        reinterpret_cast<uint8_t*>(&flipped)[at] ^= 0xFF;
        BOOL expected = Compared(bytes, at) ? FALSE : TRUE;
        EXPECT_EQ(SameDocSettings(&base, &flipped), expected) << "byte " << at;
        // Both argument orders must agree, so the compare cannot depend on which record comes
        // first.
        EXPECT_EQ(SameDocSettings(&flipped, &base), expected)
            << "byte " << at << " (flipped first)";
    }
}

INSTANTIATE_TEST_SUITE_P(PaperIds, SameDocSettingsFlipTest,
                         ::testing::Values(PaperCase{9, 357}, PaperCase{256, 256},
                                           PaperCase{0x1001, 356}, PaperCase{8, 12}));

class SameDocSettingsTest : public ::testing::Test {
protected:
    // b starts as an exact copy, so each test only has to change what it checks.
    DocSettings a = BaseRecord(9, 357), b = a;
};

TEST_F(SameDocSettingsTest, FavouriteIdentityAndNameSumsAreIgnored) {
    std::strcpy(b.EasySetName, "Other");
    b.EasySetKind = 1;
    b.FontTable.NameSums[0] = 12345;
    EXPECT_TRUE(SameDocSettings(&a, &b));
}

TEST_F(SameDocSettingsTest, UserSizeCountsOnlyForTheUserPaper) {
    b.UserPaper_Width = 1000;
    EXPECT_TRUE(SameDocSettings(&a, &b));
    a.PaperSize = b.PaperSize = 256;
    EXPECT_FALSE(SameDocSettings(&a, &b));
}

TEST_F(SameDocSettingsTest, OriginalOutputSizeIgnoresTheOutputDimensions) {
    b.OutPaperWidth = 1234;
    EXPECT_TRUE(SameDocSettings(&a, &b));
    a.OutPaperSize = b.OutPaperSize = 8;
    EXPECT_FALSE(SameDocSettings(&a, &b));
}

TEST_F(SameDocSettingsTest, OverlayNameIgnoresCase) {
    std::strcpy(b.OverlayName, "FORM1");
    EXPECT_TRUE(SameDocSettings(&a, &b));
    std::strcpy(b.OverlayName, "FORM2");
    EXPECT_FALSE(SameDocSettings(&a, &b));
}

// Cipher text may hold zero bytes: the whole field counts, not the bytes before the first zero.
TEST_F(SameDocSettingsTest, PasswordFieldsAreComparedWhole) {
    for (size_t lastByte :
         {offsetof(DocSettings, UserPassword) + 64, offsetof(DocSettings, DepartmentPassword) + 8,
          offsetof(DocSettings, SecuredJobPassword) + 8}) {
        DocSettings c = a;
        reinterpret_cast<uint8_t*>(&c)[lastByte] ^= 0x5A;
        EXPECT_FALSE(SameDocSettings(&a, &c)) << lastByte;
    }
}

TEST_F(SameDocSettingsTest, TextsWithoutTerminatorStopAtTheirField) {
    // The whole field is filled, leaving UserName with no terminator inside it.
    std::memset(a.UserName, 'u', sizeof a.UserName);
    b = a;
    EXPECT_TRUE(SameDocSettings(&a, &b));
    b.DepartmentManagement ^= 1; // the byte behind the unterminated name
    EXPECT_FALSE(SameDocSettings(&a, &b));
}

// A font count above the table's 25 rows compares the 25 rows and reads nothing beyond.
TEST_F(SameDocSettingsTest, FontCountIsCappedAtTheTable) {
    std::vector<DocSettings> records(2, a);
    for (DocSettings& r : records) {
        // A count far above the 25 rows the table holds.
        r.FontTable.Count = 0xFFFF;
        for (auto& name : r.FontTable.TrueTypeNames)
            std::memset(name, 'f', sizeof name);
    }
    EXPECT_TRUE(SameDocSettings(&records[0], &records[1]));
    // Row 24 is the last row, so it must still be compared under the cap.
    records[1].FontTable.DeviceFontIds[24] ^= 1;
    EXPECT_FALSE(SameDocSettings(&records[0], &records[1]));
}

TEST_F(SameDocSettingsTest, NullRecordsAreEqualOnlyToEachOther) {
    EXPECT_FALSE(SameDocSettings(&a, nullptr));
    EXPECT_FALSE(SameDocSettings(nullptr, &a));
    // Two null records count as equal, while null against a record does not.
    EXPECT_TRUE(SameDocSettings(nullptr, nullptr));
}

} // namespace
