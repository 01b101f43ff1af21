// Job names in 8-bit fields: the cut length of the default box file name in code pages 1252
// and 932, conversions that keep whole characters, and cuts that never split a UTF-8
// sequence or a surrogate pair.
#include <common/code_page_text.h>
#include <common/text_cut.h>

#include <job_identity_values.h>
#include <qd/kernel_control.h>
#include <qd/platform.h>
#include <temp_root.h>

#include <gtest/gtest.h>

#include <string>

using namespace qdtest;

namespace {

// cutLength is -1 when the name fits in 30 code-page bytes. Otherwise the expected values equal
// the UTF-8 length of the characters kept within 30 bytes: 30 accented letters give 60, and 28 x's
// plus 2 u-umlauts give 32. In code page 932, 'A' plus 14 kana take 29 bytes, because a 15th kana
// would straddle byte 30, giving 1 + 42 = 43.
struct CutCase {
    const char* name;
    UINT codePage;
    std::u16string jobName;
    int32_t cutLength;
};

class JobNameCutTest : public RootedTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(JobNameCutTest, CutLength) {
    const CutCase& c = GetParam();
    // The length is asked for CP_ACP, so the process code page set here decides how the name is
    // measured.
    ASSERT_TRUE(qd::SetAnsiCodePage(c.codePage));
    EXPECT_EQ(JobNameCutLength(c.jobName.data(), c.jobName.size(), CP_ACP), c.cutLength);
}

// U+65E5 is 0x93 0xFA in code page 932: its trail byte is also a lead-byte value.
const CutCase kCutCases[] = {
    {"ShortName", 1252, u"Report.doc", -1},
    {"Exactly30Bytes", 1252, Repeat(u"a", 30), -1},
    {"31Bytes", 1252, Repeat(u"a", 31), 30},
    {"40Bytes", 1252, Repeat(u"b", 40), 30},
    {"AccentedLetters", 1252, Repeat(u"\u00e9", 31), 60},
    {"AccentedTail", 1252, Repeat(u"x", 28) + u"\u00fc\u00fc\u00fc", 32},
    {"LettersTheCodePageLacks", 1252, Repeat(u"\u65e5", 31), 90},
    {"DoubleByteExactly30", 932, Repeat(u"\u3042", 15), -1},
    {"DoubleByteStraddles30thByte", 932, u"A" + Repeat(u"\u3042", 15), 43},
    {"TrailByteAt30thByteLooksLikeALead", 932, Repeat(u"\u65e5", 15) + u"x", 45},
    {"HalfWidthKatakanaAreSingleBytes", 932, Repeat(u"\uff71", 31), 90},
    {"AsciiIn932", 932, Repeat(u"z", 31), 30},
};

INSTANTIATE_TEST_SUITE_P(Names, JobNameCutTest, ::testing::ValuesIn(kCutCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ConversionCase {
    const char* name;
    UINT codePage;
    std::u16string text;
    size_t max;
    std::string expected;
};

class WideToCodePageTest : public RootedTest,
                           public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(WideToCodePageTest, KeepsWholeCharacters) {
    const ConversionCase& c = GetParam();
    // Fills past max with '#', so the last check shows that nothing after the terminator slot at
    // index max is written.
    std::string out(c.max + 8, '#');
    size_t length = WideToCodePage(c.text.data(), c.text.size(), c.codePage, out.data(), c.max);
    EXPECT_EQ(out.substr(0, length), c.expected);
    EXPECT_EQ(out[length], '\0');
    EXPECT_EQ(out.substr(c.max + 1), std::string(7, '#'));
}

// 192 bytes hold 64 three-byte kana, and 10 hold only 3, since a fourth would end at byte 12. The
// 4-byte emoji does not fit after 'ab' in 5 bytes. 5 bytes of code page 932 hold two double-byte
// characters. A character that code page 1252 lacks becomes '?'.
const ConversionCase kConversionCases[] = {
    {"FitsWhole", CP_UTF8, u"Report.doc", 192, "Report.doc"},
    {"Utf8ThreeByteCharacters", CP_UTF8, Repeat(u"\u3042", 80), 192,
     qd::ToUtf8(Repeat(u"\u3042", 64))},
    {"Utf8NotInsideACharacter", CP_UTF8, Repeat(u"\u3042", 80), 10,
     qd::ToUtf8(Repeat(u"\u3042", 3))},
    {"Utf8SurrogatePairWhole", CP_UTF8, u"ab\U0001F600", 5, "ab"},
    {"DoubleBytesWhole", 932, Repeat(u"\u3042", 10), 5, "\x82\xa0\x82\xa0"},
    {"DefaultCharacterForWhatTheCodePageLacks", 1252, u"\u65e5\u00e9", 8, "?\xe9"},
};

INSTANTIATE_TEST_SUITE_P(Texts, WideToCodePageTest, ::testing::ValuesIn(kConversionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextCutTest, Utf8CutsOnCodePointBoundaries) {
    std::string text = "a\xc3\xa9\xe3\x81\x82\xf0\x9f\x98\x80"; // a, e acute, a kana, an emoji
    // max 2 gives 1 because e acute takes bytes 1 and 2; a cut inside the kana or the emoji falls
    // back to the start of that character.
    size_t expected[] = {0, 1, 1, 3, 3, 3, 6, 6, 6, 6, 10};
    for (size_t max = 0; max <= text.size(); ++max)
        EXPECT_EQ(Utf8CutLength(text.data(), text.size(), max), expected[max]) << max;
    EXPECT_EQ(Utf8CutLength(text.data(), text.size(), 50), text.size());
}

TEST(TextCutTest, Utf16CutKeepsSurrogatePairs) {
    std::u16string text = u"ab\U0001F600c";
    // A cut at 3 would split the surrogate pair at units 2 and 3, so it falls back to 2.
    size_t expected[] = {0, 1, 2, 2, 4, 5};
    for (size_t max = 0; max <= text.size(); ++max)
        EXPECT_EQ(Utf16CutLength(text.data(), text.size(), max), expected[max]) << max;
}

} // namespace
