// Conversions between the code pages and UTF-16: 1252 with its undefined bytes, 932 with
// lead bytes, UTF-8, default characters and the size protocol.
#include <temp_root.h>

#include <qd/kernel_control.h>
#include <windows.h>

#include <string>

using namespace qdtest;
using namespace std::string_literals;

namespace {

// Both helpers pass the string's length rather than -1, so no terminating zero is converted, and
// they use the returned count as the result length; a failed call returns 0 and so an empty
// string. Each buffer holds 64 units.
class CodePagesTest : public RootedTest {
protected:
    static std::u16string ToWide(UINT codePage, const std::string& bytes) {
        WCHAR out[64];
        int n =
            MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), out, 64);
        return std::u16string(out, n);
    }

    static std::string ToBytes(UINT codePage, const std::u16string& text,
                               LPCSTR defaultChar = nullptr, BOOL* usedDefault = nullptr) {
        char out[64];
        int n = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), out,
                                    64, defaultChar, usedDefault);
        return std::string(out, n);
    }
};

TEST_F(CodePagesTest, AnsiCodePageIs1252AndDecodesEveryByte) {
    // The default setup is ANSI code page 1252 and OEM code page 437. CP_ACP and 1252 must give
    // the same text, and each case must come back unchanged on the way back to bytes.
    EXPECT_EQ(GetACP(), 1252u);
    EXPECT_EQ(GetOEMCP(), 437u);
    struct Case {
        std::string bytes;
        std::u16string text;
    } cases[] = {
        {"caf\xe9", u"caf\u00e9"},
        {"\x80\x9f", u"\u20ac\u0178"},
        {"\x81\x8d\x8f\x90\x9d", u"\u0081\u008d\u008f\u0090\u009d"}, // undefined: same number
    };
    for (auto& c : cases) {
        EXPECT_EQ(ToWide(CP_ACP, c.bytes), c.text);
        EXPECT_EQ(ToWide(1252, c.bytes), c.text);
        EXPECT_EQ(ToBytes(CP_ACP, c.text), c.bytes);
    }
}

TEST_F(CodePagesTest, MissingCharactersBecomeTheDefaultCharacter) {
    // used starts at -1 so the test can see that the call wrote it.
    BOOL used = -1;
    // With no default given, a character 1252 lacks becomes ? and used turns true; with "*" it
    // becomes *; with nothing missing, used is set false.
    EXPECT_EQ(ToBytes(1252, u"a\u4e2db", nullptr, &used), "a?b");
    EXPECT_TRUE(used);
    EXPECT_EQ(ToBytes(1252, u"a\u4e2db", "*", &used), "a*b");
    EXPECT_EQ(ToBytes(1252, u"ab", "*", &used), "ab");
    EXPECT_FALSE(used);
    EXPECT_EQ(ToBytes(1252, u"\U0001F600"), "??"); // each unit of a surrogate pair
}

TEST_F(CodePagesTest, SizesAndSmallBuffersAreAnsweredAsWindowsDoes) {
    const char* text = "abc";
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0), 4); // with the zero
    // An explicit length of 3 counts only the three letters.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, 3, nullptr, 0), 3);
    WCHAR small[3] = {u'x', u'x', u'x'};
    // A 3-unit buffer is too small for the 4 units including the zero.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, -1, small, 3), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    // A zero input length and an unknown code page are both invalid parameters.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, 0, small, 3), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(MultiByteToWideChar(12345, 0, text, 3, small, 3), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

    // Each of the three characters is one byte in 1252; with the zero that makes 4.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"\u00e9t\u00e9", -1, nullptr, 0, nullptr, nullptr),
              4);
    char bytes[2];
    // Three characters do not fit into 2 bytes.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"abc", 3, bytes, 2, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

TEST_F(CodePagesTest, DoubleByteCodePage932) {
    // Choosing 932 changes both the ANSI and the OEM code page.
    ASSERT_TRUE(qd::SetAnsiCodePage(932));
    EXPECT_EQ(GetACP(), 932u);
    EXPECT_EQ(GetOEMCP(), 932u);
    // Lead bytes lie in 0x81 to 0x9F and 0xE0 to 0xFC, and the ends of both ranges are tested.
    // Bytes just outside them, ASCII, and the single-byte katakana range are not lead bytes.
    for (int b : {0x81, 0x9F, 0xE0, 0xFC})
        EXPECT_TRUE(IsDBCSLeadByte(static_cast<BYTE>(b))) << b;
    for (int b : {0x41, 0x80, 0xA0, 0xB1, 0xDF, 0xFD})
        EXPECT_FALSE(IsDBCSLeadByte(static_cast<BYTE>(b))) << b;
    // The Ex form asks about the code page given, whatever the current one is.
    EXPECT_TRUE(IsDBCSLeadByteEx(932, 0x82));
    EXPECT_FALSE(IsDBCSLeadByteEx(1252, 0x82));

    struct Case {
        std::string bytes;
        std::u16string text;
    } cases[] = {
        {"\x93\xfa\x96\x7b", u"\u65e5\u672c"}, // two double-byte characters
        {"a\x82\xa0z", u"a\u3042z"},
        {"\xb1\xdf", u"\uff71\uff9f"}, // half-width katakana are single bytes
        {"\\~", u"\\~"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(ToWide(CP_ACP, c.bytes), c.text);
        EXPECT_EQ(ToBytes(CP_ACP, c.text), c.bytes);
    }
    // One double-byte character and one single byte make 3 bytes.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"\u65e5a", 2, nullptr, 0, nullptr, nullptr), 3);
    CPINFO info;
    ASSERT_TRUE(GetCPInfo(CP_ACP, &info));
    EXPECT_EQ(info.MaxCharSize, 2u);
    // LeadByte lists ranges as pairs of first and last byte, ending in a zero pair, so its first
    // five bytes are the two ranges and a zero.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(info.LeadByte), 5), "\x81\x9f\xe0\xfc\0"s);
}

TEST_F(CodePagesTest, BrokenDoubleByteSequences) {
    // A lead byte without a trail byte, or with one that cannot follow it.
    EXPECT_EQ(ToWide(932, "a\x82"), u"a\u30fb");
    EXPECT_EQ(ToWide(932, "\x82\x31"), u"\u30fb1");
    WCHAR out[8];
    // With MB_ERR_INVALID_CHARS the same input fails instead.
    EXPECT_EQ(MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, "a\x82", 2, out, 8), 0);
    EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
}

TEST_F(CodePagesTest, Utf8) {
    EXPECT_EQ(ToWide(CP_UTF8, "\xe6\x97\xa5\xc3\xa9"), u"\u65e5\u00e9");
    // An invalid byte becomes U+FFFD unless MB_ERR_INVALID_CHARS makes the call fail.
    EXPECT_EQ(ToWide(CP_UTF8, "a\xff"), u"a\ufffd");
    WCHAR out[8];
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "a\xff", 2, out, 8), 0);
    EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
    // A character outside the basic plane, held as a surrogate pair, goes out as one four-byte
    // sequence.
    EXPECT_EQ(ToBytes(CP_UTF8, u"\u65e5\U0001F600"), "\xe6\x97\xa5\xf0\x9f\x98\x80");
    BOOL used;
    char bytes[8];
    // For CP_UTF8 the used-default pointer must be null; otherwise the call fails with
    // ERROR_INVALID_PARAMETER.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"a", 1, bytes, 8, nullptr, &used), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(CodePagesTest, OnlyConvertibleCodePagesCanBeChosen) {
    // An unknown code page and UTF-8 are both refused as the ANSI code page, leaving 1252 in
    // place.
    EXPECT_FALSE(qd::SetAnsiCodePage(12345));
    EXPECT_FALSE(qd::SetAnsiCodePage(CP_UTF8));
    EXPECT_EQ(GetACP(), 1252u);
    // IsValidCodePage accepts 1250 without it being chosen, and rejects 12345.
    EXPECT_TRUE(IsValidCodePage(1250));
    EXPECT_FALSE(IsValidCodePage(12345));
}

} // namespace
