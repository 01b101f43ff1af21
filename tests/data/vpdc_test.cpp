// vpdc on capability sources: the T610 files survive the round trip through the binary
// form, malformed sources are refused with their place, and nothing is half-written.
#include <atomic_file.h>
#include <source_error.h>
#include <temp_root.h>
#include <vpdc.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Joins the T610 source folder, which the build supplies as QD_T610_SOURCE_DIR, with a file name.
// The round-trip tests compare their dumps against these JSON sources.
std::string SourcePath(const char* name) {
    return std::string(QD_T610_SOURCE_DIR) + "/" + name;
}

// Reads the whole binary file as built into the driver folder. These bytes are the reference that
// a recompiled dump must equal byte for byte.
std::vector<unsigned char> Built(const char* name) {
    return vpdc::ReadWholeFile(qdtest::DriverDir() + "/" + name);
}

// JSON compared as content: member order and comments do not count.
nlohmann::json Content(const std::string& text) {
    // The third argument makes malformed text throw rather than give a discarded value, and the
    // fourth makes the parser skip comments.
    return nlohmann::json::parse(text, nullptr, true, true);
}

// Checks both directions. The dump of the built file must match devcap.json in content, and
// compiling that dump must give back the very same bytes, so neither step drops or adds data.
TEST(T610RoundTripTest, TheCapabilityFileDumpsToItsSource) {
    std::vector<unsigned char> built = Built("QDDEVCAP.VPD");
    vpdc::Json dump = vpdc::DumpVpd("QDDEVCAP.VPD", built);
    EXPECT_TRUE(Content(dump.dump()) == Content(vpdc::ReadTextFile(SourcePath("devcap.json"))));
    // The first argument names the source in error messages, as the refusal cases show with
    // "src.json: ". The compiled text is the dump itself, not the source file.
    EXPECT_EQ(vpdc::CompileCapSource("dump", dump.dump()), built);
}

TEST(T610RoundTripTest, TheRuleFileDumpsToItsSource) {
    // The rule file is compiled with the built capability bytes as a second input, so they are
    // read here as well.
    std::vector<unsigned char> cap = Built("QDDEVCAP.VPD");
    std::vector<unsigned char> built = Built("QDCSDATA.VPD");
    vpdc::Json dump = vpdc::DumpVpd("QDCSDATA.VPD", built);
    EXPECT_TRUE(Content(dump.dump()) ==
                Content(vpdc::ReadTextFile(SourcePath("constraints.json"))));
    // "cap" names the capability input in the same way that "dump" names the rule text.
    EXPECT_EQ(vpdc::CompileRuleSource("dump", dump.dump(), "cap", cap), built);
}

// One malformed capability source, and the text that must follow "src.json: " in the refusal.
struct CompileRefusal {
    const char* source;
    const char* message; // the place and reason that the error must name
};

class CapSourceRefusalTest : public ::testing::TestWithParam<CompileRefusal> {};

// The compile must throw SourceError, and reaching FAIL means it accepted the source. The whole
// what() text is compared, so any change in an error's wording breaks its case.
TEST_P(CapSourceRefusalTest, NamesThePlaceAndTheReason) {
    try {
        vpdc::CompileCapSource("src.json", GetParam().source);
        FAIL() << "accepted";
    } catch (const vpdc::SourceError& e) {
        EXPECT_EQ(std::string(e.what()), std::string("src.json: ") + GetParam().message);
    }
}

// Each place is a path that gives the section's index and, once known, its name, such as
// sections[0] "T".items[0]. The limits show in the cases. "{"sections": [" is 14 characters, so
// the input ends at column 15. The long name has 34 characters against 31. 99999 exceeds 32767,
// and 4294967296 is 2^32, one past the 32-bit range. The other cases cover doubled names in
// different case, a default out of min..max, and a watermark position of 101 against ±100.
INSTANTIATE_TEST_SUITE_P(
    Sources, CapSourceRefusalTest,
    ::testing::Values(
        CompileRefusal{
            R"({"sections": [)",
            "parse error at line 1, column 15: syntax error while parsing value - unexpected "
            "end of input; expected '[', '{', or a literal"},
        CompileRefusal{R"({"section": []})", "unknown member \"section\""},
        CompileRefusal{
            R"({"sections": [{"name": "T", "items": [{"keyword": "a", "text": "A", "x": 1}]}]})",
            "sections[0] \"T\".items[0]: unknown member \"x\""},
        CompileRefusal{
            R"({"sections": [{"name": "T", "default": "b", "items": [{"keyword": "a", "text": "A"}]}]})",
            "sections[0] \"T\".default: \"b\" names no item of the section"},
        CompileRefusal{
            R"({"sections": [{"name": "T", "default": "a", "items": [{"keyword": "a", "text": "A"}, {"keyword": "A", "text": "B"}]}]})",
            "sections[0] \"T\".default: \"a\" names 2 items (keywords are compared without "
            "regard to case)"},
        CompileRefusal{
            R"({"sections": [{"name": "Fold"}, {"name": "FOLD"}]})",
            "sections[1]: a section named \"FOLD\" comes earlier (names are compared without "
            "regard to case)"},
        CompileRefusal{
            R"({"sections": [{"name": "T", "items": [{"keyword": "a b", "text": "A"}]}]})",
            "sections[0] \"T\".items[0].keyword: \"a b\" may hold printable ASCII characters "
            "without blanks only"},
        CompileRefusal{R"({"sections": [{"name": "ThisSectionNameIsLongerThan31Chars"}]})",
                       "sections[0].name: \"ThisSectionNameIsLongerThan31Chars\" is longer than 31 "
                       "characters"},
        CompileRefusal{
            "{\"sections\": [{\"name\": \"T\", \"items\": [{\"keyword\": \"a\", \"text\": "
            "\"\xC3\"}]}]}",
            "parse error at line 1, column 66: syntax error while parsing value - invalid "
            "string: ill-formed UTF-8 byte; last read: '\"\xC3\"'"},
        CompileRefusal{
            R"({"sections": [{"name": "T", "items": [{"keyword": "a", "text": "A\u0000B"}]}]})",
            "sections[0] \"T\".items[0].text: must not hold a zero character"},
        CompileRefusal{
            R"({"sections": [{"name": "Copies", "min": 1, "max": 99999, "default": 1}]})",
            "sections[0] \"Copies\".max: must lie in -32768..32767, not 99999"},
        CompileRefusal{R"({"sections": [{"name": "Copies", "min": 10, "max": 99, "default": 1}]})",
                       "sections[0] \"Copies\": needs min <= default <= max"},
        CompileRefusal{
            R"({"sections": [{"name": "InTray", "items": [{"keyword": "a", "text": "A", "id": 4294967296}]}]})",
            "sections[0] \"InTray\".items[0].id: must lie in -2147483648..2147483647, not "
            "4294967296"},
        CompileRefusal{
            R"({"sections": [{"name": "T", "kind": "table"}]})",
            "sections[0] \"T\".kind: unknown kind \"table\" (text, option, paper, resolution, "
            "watermark, range)"},
        CompileRefusal{
            R"({"sections": [{"name": "WaterMark", "items": [{"keyword": "W", "name": "N", "text": "T", "font": "F", "style": "bold", "size": 9, "color": [1, 2, 3], "angle": 0, "position": [0, 101], "frame": "none"}]}]})",
            "sections[0] \"WaterMark\".items[0].position[1]: must lie in -100..100, not 101"},
        CompileRefusal{
            R"({"sections": [{"name": "WaterMark", "items": [{"keyword": "W", "name": "N", "text": "T", "font": "F", "style": "heavy", "size": 9, "color": [1, 2, 3], "angle": 0, "position": [0, 0], "frame": "none"}]}]})",
            "sections[0] \"WaterMark\".items[0].style: unknown value \"heavy\""}));

// Covers one section of each layout: an option with negative id and extra, a paper with size,
// points and margins, a resolution, a watermark at its extreme values, a range with a label, and a
// section with no items. The text with an accented word and a surrogate pair checks that non-ASCII
// text survives.
TEST(CapSourceTest, EveryLayoutSurvivesTheRoundTrip) {
    const char* source = R"({"sections": [
        {"name": "Extra", "kind": "option", "default": "b", "items": [
            {"keyword": "a", "text": "A", "id": -7, "extra": -2, "present": 0},
            {"keyword": "b", "text": "\u00c9t\u00e9 \ud83d\ude00", "id": 2}]},
        {"name": "OutPaperSize", "items": [
            {"keyword": "p", "text": "P", "id": 9, "size": [1, 2], "points": [3, 4], "margins": [5, 6, 7, 8]}]},
        {"name": "Resolution", "items": [{"keyword": "r", "text": "R", "dpi": [300, 600], "extra": -1}]},
        {"name": "WaterMark", "items": [
            {"keyword": "w", "name": "N", "text": "T", "font": "F", "style": 7, "size": 65535, "color": [1, 2, 3, 255], "angle": -180, "position": [-100, 100], "frame": "circle"}]},
        {"name": "Span", "kind": "range", "min": -5, "max": 5, "default": 0, "items": [{"keyword": "t", "text": "label"}]},
        {"name": "Empty"}]})";
    std::vector<unsigned char> bytes = vpdc::CompileCapSource("src.json", source);
    vpdc::Json dump = vpdc::DumpVpd("out", bytes);
    // Content equality means the dump adds nothing the source left out. For example,
    // "OutPaperSize" gains no "kind" member, and the watermark style stays the number 7.
    EXPECT_EQ(Content(dump.dump()), Content(source));
    // The recompiled dump must equal the first compile's bytes, so the binary form is stable
    // across a round trip.
    EXPECT_EQ(vpdc::CompileCapSource("dump", dump.dump()), bytes);
}

// Corrupts a valid two-section file so that following the next-offset links never ends, and
// expects a refusal rather than an endless walk.
TEST(CapDumpTest, RefusesAFileWhoseChainLoops) {
    std::vector<unsigned char> bytes =
        vpdc::CompileCapSource("src.json", R"({"sections": [{"name": "A"}, {"name": "B"}]})");
    // B's next offset, the last four bytes of its record, leads back to A.
    uint32_t first = 8;
    // The test takes B's record to start 64 bytes after A's at offset 8, at 72. It writes 8 at
    // byte 72 + 48 = 120.
    uint32_t second = first + 64;
    // memcpy stores the value in the host's byte order.
    memcpy(bytes.data() + second + 48, &first, 4);
    try {
        vpdc::DumpVpd("loop.VPD", bytes);
        FAIL() << "accepted";
    } catch (const vpdc::SourceError& e) {
        // A is record 0 and B is record 1. The link from B would make the third record start at
        // offset 8 again, so the error names sections[2] and that offset.
        EXPECT_STREQ(e.what(), "loop.VPD: sections[2]: the section chain loops back to offset 8");
    }
}

// Runs vpdc with the arguments; its exit status and what it wrote to the error stream.
std::pair<int, std::string> RunVpdc(const std::string& arguments) {
    // The shell applies redirections left to right. 2>&1 first sends the error stream into the
    // pipe, then >/dev/null discards standard output, so the pipe carries only error text.
    std::string command = std::string(QD_VPDC) + " " + arguments + " 2>&1 >/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[512];
    // fread returns 0 at end of stream, which ends the loop, and each chunk is appended by its
    // count.
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    // pclose waits for the command and returns its wait status. WEXITSTATUS takes the exit code
    // out of that status.
    int status = pclose(pipe);
    return {WEXITSTATUS(status), output};
}

// Each test gets a temporary root directory through root.path().
class VpdcToolTest : public qdtest::RootedTest {};

// A refused source must exit with 1, print the source's error prefixed by "vpdc: ", and leave the
// earlier output file untouched.
TEST_F(VpdcToolTest, AFailedCompileLeavesTheOutputAsItWas) {
    std::string dir = root.path();
    qdtest::WriteHostFile(dir + "/bad.json", R"({"sections": [{"name": "T", "default": "x"}]})");
    qdtest::WriteHostFile(dir + "/OUT.VPD", "previous");
    auto [status, message] = RunVpdc("devcap " + dir + "/bad.json -o " + dir + "/OUT.VPD");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(message, "vpdc: " + dir +
                           "/bad.json: sections[0] \"T\".default: \"x\" names no "
                           "item of the section\n");
    EXPECT_EQ(qdtest::ReadHostFile(dir + "/OUT.VPD"), "previous");
    // The directory holds only bad.json and OUT.VPD. Any temporary file left behind by the write
    // would make the count 3.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

// Status 0 marks success. A devcap run without -o ends with 2, apart from the 1 of a refused
// source.
TEST_F(VpdcToolTest, CompilesAndDumps) {
    std::string dir = root.path();
    qdtest::WriteHostFile(
        dir + "/ok.json",
        R"({"sections": [{"name": "Copies", "min": 1, "max": 9, "default": 1}]})");
    EXPECT_EQ(RunVpdc("devcap " + dir + "/ok.json -o " + dir + "/OK.VPD").first, 0);
    // The compiled file must be readable by other users.
    EXPECT_EQ(fs::status(dir + "/OK.VPD").permissions() & fs::perms::others_read,
              fs::perms::others_read);
    EXPECT_EQ(RunVpdc("dump " + dir + "/OK.VPD").first, 0);
    // A dump of an absent file names the path and "cannot open" on the error stream.
    EXPECT_EQ(RunVpdc("dump " + dir + "/missing.VPD").second,
              "vpdc: " + dir + "/missing.VPD: cannot open\n");
    EXPECT_EQ(RunVpdc("devcap " + dir + "/ok.json").first, 2);
}

// Nine tray items, where InTray allows seven, produce a one-line refusal. --format-only lets the
// same source compile with status 0 and no message.
TEST_F(VpdcToolTest, RefusesInOneLineUnlessToldToCheckTheFormatOnly) {
    std::string source = root.path() + "/trays.json";
    std::string out = root.path() + "/OUT.VPD";
    std::string trays;
    // The ternary puts ", " before every item but the first, giving keywords T0 to T8, all with id
    // 257.
    for (int i = 0; i < 9; ++i)
        trays += std::string(i ? ", " : "") + R"({"keyword": "T)" + std::to_string(i) +
                 R"(", "text": "Tray", "id": 257})";
    qdtest::WriteHostFile(source,
                          R"({"sections": [{"name": "InTray", "items": [)" + trays + "]}]}");
    // items[7] is the eighth item, the first past the limit of 7, and the refusal names it.
    EXPECT_EQ(RunVpdc("devcap " + source + " -o " + out),
              std::make_pair(1, "vpdc: " + source +
                                    ": sections[0] \"InTray\".items[7]: InTray holds at most 7 "
                                    "items; its readers drop the rest\n"));
    EXPECT_EQ(RunVpdc("devcap " + source + " -o " + out + " --format-only"),
              std::make_pair(0, std::string()));
    // The same flag on a constraints run, whose -o is also its --devcap input, ends with status 2.
    EXPECT_EQ(
        RunVpdc("constraints " + source + " --devcap " + out + " -o " + out + " --format-only")
            .first,
        2);
}

} // namespace
