// Windows paths onto the state root and back.
#include <temp_root.h>

#include <qd/platform.h>

using namespace qdtest;

namespace {

// A RootedTest whose root.path() is the host directory that every drive letter except Z maps into;
// Z maps onto the host's own root instead.
class PathsTest : public RootedTest {};

// Forward slashes, a lowercase drive letter, "." and ".." are all normalized, and a path with no
// drive takes C. For example, "c:/a/./b/../c" becomes root + "/c/a/c", and "D:\\" becomes root +
// "/d" with no trailing slash.
TEST_F(PathsTest, DrivesMapOntoTheRootAndZOntoSlash) {
    struct Case {
        const char16_t* windows;
        std::string host;
    } cases[] = {
        {u"C:\\WINDOWS\\System32\\x.dll", "/c/WINDOWS/System32/x.dll"},
        {u"c:/a/./b/../c", "/c/a/c"},
        {u"\\Temp\\f", "/c/Temp/f"},
        {u"D:\\", "/d"},
    };
    for (auto& c : cases)
        EXPECT_EQ(qd::HostPathFromWindows(c.windows), root.path() + c.host);
    EXPECT_EQ(qd::HostPathFromWindows(u"Z:\\tmp\\x"), "/tmp/x");
    // A UNC path has no host mapping, so the result is an empty string.
    EXPECT_EQ(qd::HostPathFromWindows(u"\\\\server\\share\\x"), "");
}

TEST_F(PathsTest, ExistingComponentsMatchWithoutRegardToCase) {
    MakeDirs(root.path() + "/c/Windows/System32/Spool");
    WriteHostFile(root.path() + "/c/Windows/System32/Spool/Qd.Vpd", "x");
    EXPECT_EQ(qd::HostPathFromWindows(u"C:\\WINDOWS\\SYSTEM32\\spool\\QD.VPD"),
              root.path() + "/c/Windows/System32/Spool/Qd.Vpd");
    // NewDir does not exist yet, so only the existing prefix takes the spelling on disk; the new
    // components keep the caller's spelling.
    EXPECT_EQ(qd::HostPathFromWindows(u"C:\\WINDOWS\\SYSTEM32\\NewDir\\New.Txt"),
              root.path() + "/c/Windows/System32/NewDir/New.Txt");
}

TEST_F(PathsTest, HostPathsReadBackAsWindowsPaths) {
    EXPECT_EQ(qd::WindowsPathFromHost(root.path() + "/c/WINDOWS/x.dll"), u"C:\\WINDOWS\\x.dll");
    // A drive's own directory reads back as the drive root with its backslash.
    EXPECT_EQ(qd::WindowsPathFromHost(root.path() + "/c"), u"C:\\");
    EXPECT_EQ(qd::WindowsPathFromHost("/usr/lib/x.so"), u"Z:\\usr\\lib\\x.so");
    // "cc" is not a one-letter drive directory, so that path falls back to Z: plus the whole host
    // path; rootAsZ builds that prefix with slashes turned to backslashes.
    std::u16string rootAsZ = u"Z:" + qd::ToUtf16(root.path());
    for (auto& c : rootAsZ)
        c = c == u'/' ? u'\\' : c;
    EXPECT_EQ(qd::WindowsPathFromHost(root.path() + "/cc/x"), rootAsZ + u"\\cc\\x");
}

TEST(TextTest, Utf8AndUtf16RoundTripAndRepairBadInput) {
    std::u16string text = u"A\u00e9\u4e2d\U0001F600";
    EXPECT_EQ(qd::ToUtf16(qd::ToUtf8(text)), text);
    EXPECT_EQ(qd::ToUtf8(text), "A\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80");
    // The literal is split because a hex escape would otherwise swallow the following "b", which
    // is also a hex digit.
    EXPECT_EQ(qd::ToUtf16("a\xff"
                          "b"),
              u"a\uFFFDb");
    // A truncated sequence becomes a single replacement character.
    EXPECT_EQ(qd::ToUtf16("\xe4\xb8"), u"\uFFFD");
    // An unpaired high surrogate is replaced rather than encoded on its own.
    EXPECT_EQ(qd::ToUtf8(std::u16string(1, char16_t(0xD800))), "\xef\xbf\xbd");
    // Case folding covers non-ASCII letters too, and strings of different lengths never compare
    // equal.
    EXPECT_TRUE(qd::EqualNoCase(u"Caf\u00e9.DLL", u"CAF\u00c9.dll"));
    EXPECT_FALSE(qd::EqualNoCase(u"a", u"ab"));
}

} // namespace
