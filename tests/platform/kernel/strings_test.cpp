// String calls, wsprintf's formats and its bound, and MulDiv's rounding.
#include <temp_root.h>

#include <qd/kernel_control.h>
#include <windows.h>

#include <climits>
#include <functional>
#include <string>

using namespace qdtest;

namespace {

// Only the string tests use this fixture, and two of them switch the ANSI code page to 932; the
// MulDiv test below is a plain TEST and needs none.
class StringsTest : public RootedTest {};

TEST(MulDivTest, RoundsHalfAwayFromZeroAndRefusesOverflow) {
    // Each case is a * b / c with the 64-bit product rounded half away from zero: 3*1/2 = 1.5
    // gives 2, 5*1/-2 = -2.5 gives -3, 8/3 = 2.67 gives 3, and 2100*100/254 = 826.77 gives 827. A
    // zero divisor, a quotient beyond int such as INT_MAX*2, and a quotient of exactly INT_MIN all
    // give -1. INT_MAX*INT_MAX and 65536*65536 overflow 32 bits only in the product, so they still
    // give exact answers.
    struct Case {
        int a, b, c, expected;
    } cases[] = {
        {1, 1, 2, 1},
        {-1, 1, 2, -1},
        {3, 1, 2, 2},
        {5, 1, -2, -3},
        {-5, 1, -2, 3},
        {10, 3, 4, 8},
        {10, -3, 4, -8},
        {7, 1, 3, 2},
        {8, 1, 3, 3},
        {2100, 100, 254, 827},
        {0, 5, 0, -1},
        {5, 0, 7, 0},
        {INT_MAX, 2, 1, -1},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, 1, 1, -1},
        {-INT_MAX, 1, 1, -INT_MAX},
        {65536, 65536, 65536, 65536},
    };
    for (auto& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
}

TEST_F(StringsTest, WideFormats) {
    // The cases show these rules. %u prints -1 as 4294967295. The sign counts toward a zero-padded
    // width, so %05d of -42 gives -0042. %#x adds no prefix to 0. %.3s cuts before the width pads.
    // %p prints 16 hex digits. %y prints the bare letter and a trailing lone % prints nothing. %hd
    // keeps only the low 16 bits, so 0x18000 becomes 0x8000, which is -32768.
    struct Case {
        std::u16string expected;
        std::function<int(LPWSTR)> format;
    } cases[] = {
        {u"-5|7|4294967295", [](LPWSTR b) { return wsprintfW(b, u"%d|%i|%u", -5, 7, -1); }},
        {u"   42|42   |-0042",
         [](LPWSTR b) { return wsprintfW(b, u"%5d|%-5d|%05d", 42, 42, -42); }},
        {u"ff|FF|0xff|0|0000BEEF",
         [](LPWSTR b) { return wsprintfW(b, u"%x|%X|%#x|%#x|%08lX", 255, 255, 255, 0, 0xBEEF); }},
        {u"005|-1|4294967295", [](LPWSTR b) { return wsprintfW(b, u"%.3d|%ld|%lu", 5, -1L, -1); }},
        {u"wide|narrow|n2|w2",
         [](LPWSTR b) { return wsprintfW(b, u"%s|%S|%hs|%ls", u"wide", "narrow", "n2", u"w2"); }},
        {u"       abc|abc       |",
         [](LPWSTR b) { return wsprintfW(b, u"%10.3s|%-10.3s|", u"abcdef", u"abcdef"); }},
        {u"\u00e9x|\u00e9",
         [](LPWSTR b) { return wsprintfW(b, u"%c%C|%S", u'\u00e9', 'x', "\xe9"); }},
        {u"(null)", [](LPWSTR b) { return wsprintfW(b, u"%s", static_cast<LPCWSTR>(nullptr)); }},
        {u"0000000000001234",
         [](LPWSTR b) { return wsprintfW(b, u"%p", reinterpret_cast<void*>(0x1234)); }},
        {u"%|y|", [](LPWSTR b) { return wsprintfW(b, u"%%|%y|%"); }},
        {u"-32768", [](LPWSTR b) { return wsprintfW(b, u"%hd", 0x18000); }},
    };
    // The 1024-unit buffer is the most wsprintfW writes; the returned length counts characters
    // without the terminating zero, so it must equal the expected text's size.
    for (auto& c : cases) {
        WCHAR buffer[1024];
        int length = c.format(buffer);
        EXPECT_EQ(std::u16string(buffer), c.expected);
        EXPECT_EQ(length, static_cast<int>(c.expected.size()));
    }
}

TEST_F(StringsTest, AnsiFormatsSwapWideAndNarrowArguments) {
    char buffer[1024];
    // In wsprintfA the roles swap: %s and %hs take narrow strings while %S and %ls take wide ones,
    // converted to the ANSI code page; "a|?|w|n|z" is nine bytes.
    EXPECT_EQ(wsprintfA(buffer, "%s|%S|%ls|%hs|%c", "a", u"\u00e9", u"w", "n", 'z'), 9);
    EXPECT_EQ(std::string(buffer), "a|\xe9|w|n|z");
    ASSERT_TRUE(qd::SetAnsiCodePage(932));
    // After the switch to code page 932, the same %S conversion turns the two wide characters into
    // four bytes.
    wsprintfA(buffer, "%S", u"\u65e5\u4e00");
    EXPECT_EQ(std::string(buffer), "\x93\xfa\x88\xea");
}

TEST_F(StringsTest, OutputIsCutTo1024CharactersWithTheZero) {
    // "ab" followed by 2000 x's would be 2002 characters, so the output is cut to 1023 characters
    // plus the zero in unit 1023, and unit 1024 keeps its '#', showing nothing is written past
    // 1024 units.
    std::u16string longText(2000, u'x');
    std::u16string buffer(1100, u'#');
    EXPECT_EQ(wsprintfW(buffer.data(), u"ab%s", longText.c_str()), 1023);
    EXPECT_EQ(buffer[1022], u'x');
    EXPECT_EQ(buffer[1023], 0);
    EXPECT_EQ(buffer[1024], u'#');
    std::string narrow(1100, '#');
    // The narrow call obeys the same bound: a field padded to 2000 characters is also cut to 1023.
    EXPECT_EQ(wsprintfA(narrow.data(), "%2000d", 1), 1023);
    EXPECT_EQ(narrow[1023], 0);
    EXPECT_EQ(narrow[1024], '#');
}

TEST_F(StringsTest, CopiesAndComparisons) {
    WCHAR buffer[8];
    // A count of 5 includes the terminator, so 4 characters are copied; the 8-unit buffer then has
    // room for "abcdXY" plus its zero.
    EXPECT_EQ(lstrcpynW(buffer, u"abcdefghij", 5), buffer);
    EXPECT_EQ(std::u16string(buffer), u"abcd");
    lstrcatW(buffer, u"XY");
    EXPECT_EQ(std::u16string(buffer), u"abcdXY");
    EXPECT_EQ(lstrlenW(buffer), 6);
    // Null pointers are accepted: lstrlenW reports 0, lstrcpyW returns nullptr, and lstrcmpW sorts
    // null before the empty string.
    EXPECT_EQ(lstrlenW(nullptr), 0);
    EXPECT_EQ(lstrcpyW(nullptr, u"a"), nullptr);

    // The case-insensitive compare folds letters beyond ASCII too, so an accented lower-case
    // letter equals its capital.
    EXPECT_EQ(lstrcmpiW(u"Caf\u00e9", u"CAF\u00c9"), 0);
    EXPECT_LT(lstrcmpW(u"abc", u"abd"), 0);
    EXPECT_GT(lstrcmpW(u"abc", u"ab"), 0);
    EXPECT_LT(lstrcmpW(nullptr, u""), 0);
    EXPECT_EQ(lstrcmpiA("ABC", "abc"), 0);

    char narrow[6];
    // Count 6 exactly fills narrow: five characters and the zero.
    lstrcpynA(narrow, "hello world", 6);
    EXPECT_EQ(std::string(narrow), "hello");
}

TEST_F(StringsTest, CaseAndCharacterSteps) {
    WCHAR text[] = u"stra\u00dfe \u00e9\u0101";
    // Letters with a single upper-case form change, while the sharp s, which has none, stays as it
    // is.
    CharUpperW(text);
    EXPECT_EQ(std::u16string(text), u"STRA\u00dfE \u00c9\u0100");
    // A pointer value whose high bits are zero is taken as one character, and the converted
    // character comes back as the returned pointer value.
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(CharLowerW(reinterpret_cast<LPWSTR>(ULONG_PTR(u'Q')))),
              ULONG_PTR(u'q'));
    char ansi[] = "caf\xe9";
    // The byte above 0x7F is uppercased too, following the ANSI code page in force at this point.
    CharUpperA(ansi);
    EXPECT_EQ(std::string(ansi), "CAF\xc9");

    ASSERT_TRUE(qd::SetAnsiCodePage(932));
    const char* mixed = "a\x93\xfa"
                        "b";
    // Under code page 932, 0x93 starts a two-byte character, so CharNextA steps from it to "b" and
    // CharPrevA steps back from "b" to the pair's first byte.
    EXPECT_EQ(CharNextA(mixed), mixed + 1);
    EXPECT_EQ(CharNextA(mixed + 1), mixed + 3);
    EXPECT_EQ(CharPrevA(mixed, mixed + 3), mixed + 1);
    char dbcs[] = "a\x82\x61";
    // The "a" before the pair is uppercased, but the pair is handled as one double-byte character.
    CharUpperA(dbcs); // the trail byte 0x61 is not a letter
    EXPECT_EQ(std::string(dbcs), "A\x82\x61");
}

} // namespace
