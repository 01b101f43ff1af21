// Default settings: the built-in defaults at their persisted offsets, a record filled from a
// known template, and the unit conversions.
#include "record_image.h"

#include <common/doc_settings_defaults.h>
#include <common/unit_conversions.h>

#include <gmock/gmock.h>

using namespace qdtest;

namespace {

class DocSettingsDefaultsTest : public ::testing::Test {
protected:
    // Tests write the shared DocSettingsTemplate, so it is reset both before and after each one.
    void SetUp() override { ResetDocSettingsTemplate(); }
    void TearDown() override { ResetDocSettingsTemplate(); }
};

// Characters are summed as signed bytes, so bytes above 0x7F subtract. "Arial" gives
// 65+114+105+97+108 = 489, as the first test checks.
int32_t SignedByteSum(const std::string& face) {
    int32_t sum = 0;
    for (char c : face)
        sum += static_cast<int8_t>(c);
    return sum;
}

// The defaults of every field, written at their offsets.
RecordImage BuiltInImage() {
    RecordImage r;
    r.U32(0, 3384);
    r.Text8(4, "SPLX");
    r.U32(8, 1);
    r.I16(16, 9);
    r.I16(18, 2100);
    r.I16(20, 2970);
    for (size_t at : {22, 24, 26, 28})
        r.I16(at, 43);
    r.I16(30, 357);
    r.I16(32, 2100);
    r.I16(34, 2970);
    r.I16(36, 257);
    r.I16(38, 7);
    r.I16(40, 1);
    r.U8(42, 1);
    r.U8(43, 1);
    r.U8(44, 1);
    r.I16(45, 100);
    r.U8(185, 1);
    // Each block holds the width and height in tenths of a millimetre, then in hundredths of an
    // inch. 2100 becomes (2100*100+127)/254 = 827.
    for (size_t at : {317, 326}) {
        r.I16(at, 2100);
        r.I16(at + 2, 2970);
        r.I16(at + 4, 827);
        r.I16(at + 6, 1169);
    }
    r.U8(334, 10);
    r.U8(336, 1);
    r.U8(347, 1);
    r.I16(372, 257);
    r.I16(375, 257);
    r.I16(378, 7);
    r.I16(381, 258);
    r.U8(402, 2);
    r.U8(407, 1);
    r.I16(600, 1);
    r.I16(602, 72);
    r.U32(604, 0xFF);
    r.I16(626, 1);
    // Ten single bytes starting at 631, written in order.
    const int reserved631[10] = {0, 0, 2, 1, 1, 0, 0, 1, 1, 0};
    for (int i = 0; i < 10; ++i)
        r.U8(631 + i, reserved631[i]);
    r.U8(641, 2);
    r.U8(642, 2);
    r.I16(644, 600);
    r.I16(646, 600);
    r.I16(648, 848);
    r.I16(650, 4);
    for (size_t at : {652, 654, 656})
        r.I16(at, 1);
    for (size_t at : {658, 750, 842})
        r.Text16(at, u"sRGB");
    r.U8(1127, 4);
    r.U8(1128, '_');
    r.U8(1129, 2);
    const char* trueType[] = {"Arial", "Courier New", "Times New Roman", "Symbol", "Wingdings"};
    const char* device[] = {"Arial", "Courier", "Times New Roman", "Symbol", "Wingdings"};
    const int ids[] = {5, 11, 23, 20, 26};
    for (int i = 0; i < 5; ++i) {
        r.Text8(1132 + 32 * i, trueType[i]);
        r.U8(1932 + i, ids[i]);
        r.Text8(1957 + 32 * i, device[i]);
        // The stored sums are the signed byte sums of the TrueType names, not of the device names.
        r.U32(2759 + 4 * i, static_cast<uint32_t>(SignedByteSum(trueType[i])));
    }
    r.I16(2757, 5);
    r.I16(2859, 2100);
    r.I16(2861, 2970);
    const int flags2863[7] = {1, 1, 1, 1, 1, 0, 1};
    for (int i = 0; i < 7; ++i)
        r.U8(2863 + i, flags2863[i]);
    r.I16(2872, 1);
    r.U8(2875, 'p');
    r.U8(3347, 1);
    r.U8(3348, 1);
    for (size_t at : {3350, 3351, 3352, 3356, 3357, 3358, 3359, 3360})
        r.U8(at, 10);
    for (size_t at : {3353, 3354, 3355})
        r.U8(at, 2);
    return r;
}

TEST_F(DocSettingsDefaultsTest, BuiltInDefaultsAtTheirOffsets) {
    DocSettings record;
    // Every byte starts at 0x5A, so any byte that InitDocSettingsDefaults leaves unwritten shows
    // up as a mismatch.
    std::memset(&record, 0x5A, sizeof record);
    InitDocSettingsDefaults(&record);
    EXPECT_TRUE(SameImage(BuiltInImage(), ImageOf(record)));
    // After a reset, the template itself must also equal the built-in image.
    EXPECT_TRUE(SameImage(BuiltInImage(), ImageOf(DocSettingsTemplate)));
    EXPECT_EQ(int32_t{record.FontTable.NameSums[0]}, 489);
}

// A template whose every byte is non-zero and differs from its neighbours shows which bytes
// come from the template, which are constants and which are computed.
uint8_t PatternByte(size_t at) {
    // The value always lies in 1..255 and never is zero. Neighbours differ by 7 modulo 255, so at
    // 0 gives 4 and at 1 gives 11.
    return static_cast<uint8_t>((at * 7 + 3) % 255 + 1);
}

void CopyPattern(RecordImage& r, size_t from, size_t to) {
    for (size_t at = from; at <= to; ++at)
        r.U8(at, PatternByte(at));
}

int Inch(int v, int per) {
    // Rounds to the nearest unit for non-negative values. Division truncates toward zero, so
    // (-25*1000+127)/254 = -97 while 25 gives 98.
    return (v * per + 127) / 254;
}

RecordImage ImageFromPatternTemplate() {
    RecordImage t;
    CopyPattern(t, 0, kDocSettingsSize - 1);
    // Ranges not overwritten below keep their built-in value: Init takes them from constants, not
    // from the template.
    RecordImage r = BuiltInImage();
    CopyPattern(r, 16, 42);        // paper, source, copies, collate
    for (size_t at : {317, 326}) { // user sizes and their inch values
        CopyPattern(r, at, at + 3);
        r.I16(at + 4, Inch(t.ReadI16(at), 100));
        r.I16(at + 6, Inch(t.ReadI16(at + 2), 100));
    }
    CopyPattern(r, 338, 341); // binding shifts
    r.I16(342, Inch(t.ReadI16(338), 1000));
    r.I16(344, Inch(t.ReadI16(340), 1000));
    // The flag is 1 exactly when the template's front and back binding shifts are equal.
    r.U8(336, t.ReadI16(338) == t.ReadI16(340));
    CopyPattern(r, 355, 362); // image shifts
    for (int i = 0; i < 4; ++i)
        r.I16(363 + 2 * i, Inch(t.ReadI16(355 + 2 * i), 100));
    for (size_t at : {372, 375, 378, 381}) // trays
        CopyPattern(r, at, at + 1);
    CopyPattern(r, 404, 405);           // watermark number
    CopyPattern(r, 408, 627);           // watermark record
    CopyPattern(r, 629, 657);           // colour, ICM, resolution, profiles
    for (size_t at : {658, 750, 842}) { // profile names: 30 characters
        // The 62-byte name and the 30 bytes after it are cleared, then only 60 bytes, 30
        // characters, are taken from the template.
        for (size_t i = 0; i < 92; ++i)
            r.U8(at + i, 0);
        CopyPattern(r, at, at + 59);
    }
    CopyPattern(r, 934, 935);
    CopyPattern(r, 1028, 1029);
    // The form size repeats the template's user width and height.
    r.I16(2859, t.ReadI16(317)); // form size: template user size
    r.I16(2861, t.ReadI16(319));
    CopyPattern(r, 2876, 2938); // favourite name: 63 bytes
    CopyPattern(r, 2940, 2940);
    CopyPattern(r, 2944, 3380); // job block
    return r;
}

TEST_F(DocSettingsDefaultsTest, FillsFromAKnownTemplate) {
    // Writes the pattern straight into the shared template; TearDown restores it.
    uint8_t* bytes = reinterpret_cast<uint8_t*>(&DocSettingsTemplate);
    for (size_t at = 0; at < kDocSettingsSize; ++at)
        bytes[at] = PatternByte(at);
    DocSettings record;
    InitDocSettingsDefaults(&record);
    EXPECT_TRUE(SameImage(ImageFromPatternTemplate(), ImageOf(record)));
}

TEST_F(DocSettingsDefaultsTest, EqualBindingShiftsAreMarkedSame) {
    // Both shifts at -25 are equal, and -25 converts to -97 thousandths of an inch.
    DocSettingsTemplate.BindShift_Front = DocSettingsTemplate.BindShift_Back = -25;
    DocSettings record;
    InitDocSettingsDefaults(&record);
    EXPECT_EQ(record.BindShiftSame, 1);
    EXPECT_EQ(int{record.BindShift_FrontInch}, -97);
    // A back shift of 25 differs from the front shift and converts to 98.
    DocSettingsTemplate.BindShift_Back = 25;
    InitDocSettingsDefaults(&record);
    EXPECT_EQ(record.BindShiftSame, 0);
    EXPECT_EQ(int{record.BindShift_BackInch}, 98);
}

TEST_F(DocSettingsDefaultsTest, NullRecordIsIgnored) {
    // A null record must leave the template untouched and must not crash.
    InitDocSettingsDefaults(nullptr);
    EXPECT_TRUE(SameImage(BuiltInImage(), ImageOf(DocSettingsTemplate)));
}

TEST(UnitConversionsTest, RoundToTheNearestUnit) {
    struct Case {
        int32_t (*convert)(int32_t);
        int32_t from, to;
    } cases[] = {
        {TenthMmToHundredthInch, 2100, 827},  {TenthMmToHundredthInch, 2970, 1169},
        {TenthMmToHundredthInch, 0, 0},       {TenthMmToHundredthInch, -5, -1},
        {TenthMmToThousandthInch, 10, 39},    {TenthMmToThousandthInch, -10, -38},
        {TenthMmToThousandthInch, 254, 1000}, {TenthMmToPoints, 2100, 595},
        {TenthMmToPoints, 2970, 842},         {TenthMmToPoints, 2159, 612},
        {TenthMmToWholeMm, 2104, 210},        {TenthMmToWholeMm, 2105, 211},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.convert(c.from), c.to) << c.from;
}

} // namespace
