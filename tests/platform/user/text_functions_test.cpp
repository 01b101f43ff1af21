// wsprintfW as the pages format with it, and the character functions.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Format runs wvsprintfW into a 1100-character buffer and checks that the count it returns equals
// the length of the text it wrote, so every case below checks that count too. The tests cover
// flags, widths, precisions, sizes and string kinds, the cap on how much is written, and the
// character functions that walk text and change its case in place.
std::u16string Format(const char16_t* format, ...) {
    WCHAR buffer[1100];
    va_list args;
    va_start(args, format);
    int count = wvsprintfW(buffer, format, args);
    va_end(args);
    EXPECT_EQ(count, static_cast<int>(std::u16string(buffer).size()));
    return buffer;
}

TEST(TextFunctions, FormatsNumbersTextsAndCharacters) {
    EXPECT_EQ(Format(u"%d.%01d", 12, 5), u"12.5");
    EXPECT_EQ(Format(u"%d.%02d", 3, 7), u"3.07");
    // The width of five includes the sign, and the zero padding goes after the sign.
    EXPECT_EQ(Format(u"[%5d|%-5d|%05d]", 42, 42, -42), u"[   42|42   |-0042]");
    // -1 read as unsigned is 2^32 - 1.
    EXPECT_EQ(Format(u"%u %x %X %#x", -1, 255, 255, 255), u"4294967295 ff FF 0xff");
    EXPECT_EQ(Format(u"%ld %I64d", -7, -12345678901234LL), u"-7 -12345678901234");
    EXPECT_EQ(Format(u"%s|%.3s|%8s|%-4s|", u"wide", u"abcdef", u"right", u"l"),
              u"wide|abc|   right|l   |");
    EXPECT_EQ(Format(u"%S %hs", "narrow", "too"), u"narrow too");
    EXPECT_EQ(Format(u"%c%C%%", u'W', 'n'), u"Wn%");
    EXPECT_EQ(Format(u"%s", static_cast<const char16_t*>(nullptr)), u"(null)");
    EXPECT_EQ(Format(u"mm [%d_%d]", 90, 311), u"mm [90_311]");
}

TEST(TextFunctions, WritesAtMost1024CharactersWithTheEnd) {
    std::u16string long_(2000, u'x');
    std::u16string out = Format(u"%s", long_.c_str());
    // 2000 characters come back as 1023, well inside the 1100-character buffer, so the cap comes
    // from wvsprintfW itself.
    EXPECT_EQ(out.size(), 1023u);
}

TEST(TextFunctions, CharacterFunctions) {
    WCHAR text[] = u"Ab\u00e9z";
    EXPECT_EQ(CharNextW(text), text + 1);
    // text + 4 is the terminator after the four characters.
    EXPECT_EQ(CharNextW(text + 4), text + 4) << "the end stays the end";
    EXPECT_EQ(CharPrevW(text, text), text);
    EXPECT_EQ(std::u16string(CharUpperW(text)), u"AB\u00c9Z");
    // CharUpperW changed text in place, so this lowers the upper-case text back to the original.
    EXPECT_EQ(std::u16string(CharLowerW(text)), u"ab\u00e9z");
}

} // namespace
