// The engine's code pages follow the machine's ANSI code page; its conversions stop at the
// output's room without splitting a double-byte character.
#include <temp_root.h>

#include <qd/kernel_control.h>
#include <winddi.h>

#include <string>

using namespace qdtest;

namespace {

// The fixture's helpers wrap the engine's conversion calls. Room is given in bytes, and written
// comes back in bytes.
class EngineCodePageTest : public RootedTest {
protected:
    static std::u16string ToWide(std::string bytes, ULONG room = 256) {
        WCHAR out[128] = {};
        // 999 is a sentinel: a call that left written unset would show up here.
        ULONG written = 999;
        EngMultiByteToUnicodeN(out, room, &written, bytes.data(), static_cast<ULONG>(bytes.size()));
        // written counts bytes, so halving it gives the number of UTF-16 units.
        return std::u16string(out, written / 2);
    }

    static std::string ToBytes(std::u16string text, ULONG room = 256) {
        char out[256] = {};
        ULONG written = 999;
        EngUnicodeToMultiByteN(out, room, &written, text.data(),
                               static_cast<ULONG>(text.size() * 2));
        return std::string(out, written);
    }

    static std::pair<USHORT, USHORT> CodePages() {
        USHORT oem = 0, ansi = 0;
        EngGetCurrentCodePage(&oem, &ansi);
        return {oem, ansi};
    }
};

TEST_F(EngineCodePageTest, FollowsTheMachinesAnsiCodePage) {
    // Before any change the engine reports OEM 437 and ANSI 1252.
    EXPECT_EQ(CodePages(), std::make_pair(USHORT{437}, USHORT{1252}));
    EXPECT_EQ(ToWide("caf\xe9 \x80"), u"caf\u00e9 \u20ac");
    // U+3042 has no byte in code page 1252, so it comes out as '?'.
    EXPECT_EQ(ToBytes(u"caf\u00e9 \u20ac \u3042"), "caf\xe9 \x80 ?");

    ASSERT_TRUE(qd::SetAnsiCodePage(932));
    // After the switch both the OEM and the ANSI pages read 932.
    EXPECT_EQ(CodePages(), std::make_pair(USHORT{932}, USHORT{932}));
    EXPECT_EQ(ToWide("A\x82\xa0\xb1"), u"A\u3042\uff71");
    EXPECT_EQ(ToBytes(u"A\u3042\uff71"), "A\x82\xa0\xb1");
}

TEST_F(EngineCodePageTest, OutputStopsAtItsRoom) {
    // Rooms of 6 and 7 bytes both give three characters, because a trailing odd byte cannot hold a
    // UTF-16 unit.
    EXPECT_EQ(ToWide("abcdef", 6), u"abc");
    EXPECT_EQ(ToWide("abcdef", 7), u"abc");
    EXPECT_EQ(ToBytes(u"abcdef", 4), "abcd");

    ASSERT_TRUE(qd::SetAnsiCodePage(932));
    // "A" takes one byte, and the double-byte character does not fit in the one left, so output
    // stops at "A" rather than writing half of it. Room 3 lets it in.
    EXPECT_EQ(ToBytes(u"A\u3042B", 2), "A");
    EXPECT_EQ(ToBytes(u"A\u3042B", 3), "A\x82\xa0");
}

TEST_F(EngineCodePageTest, NullBuffersConvertNothing) {
    ULONG written = 999;
    // With a null output buffer nothing is converted, and written is set to 0.
    EngMultiByteToUnicodeN(nullptr, 10, &written, const_cast<char*>("abc"), 3);
    EXPECT_EQ(written, 0u);
    written = 999;
    EngUnicodeToMultiByteN(nullptr, 10, &written, const_cast<WCHAR*>(u"abc"), 6);
    EXPECT_EQ(written, 0u);
}

} // namespace
