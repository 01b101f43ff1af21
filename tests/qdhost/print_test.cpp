// qdhost print and render end to end: each group of a job's options in the job stream the
// plug-ins write, every job rendered by Ghostscript, passwords only enciphered, the same job
// through the user-mode and the kernel-mode renderer, plain text laid out on the paper, and
// the mistakes of input and rendering; no job leaves its spool file behind, and job ids go
// on from one run to the next.
#include "support/host_fixture.h"

#include <device_procset.h>
#include <pjl_job.h>

#include <filesystem>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The password given to secured and authenticated prints. The secured-job test searches every
// output for it, to show that it appears only enciphered.
constexpr char kPassword[] = "Sesame42";

// What one print leaves: the job file's bytes as written, the PJL job parsed from them, and the
// run's exit code and output.
struct PrintedJob {
    std::string stream;
    qdhost::PjlJob job;
    qdtest::ProgramRun run;
};

class PrintTest : public qdtest::HostTest {
protected:
    // Every job here goes to T610, installed as model T610P with the WX308 finisher and a punch
    // unit.
    void SetUp() override {
        Install(
            {"--model", "T610P", "--option", "Finisher=WX308", "--option", "PunchUnit=Installed"});
    }

    std::string File(const std::string& name) const { return root.path() + "/" + name; }

    // Wraps the arguments as print T610 ... -o FILE, then expects exit 0 and a job that parses.
    // When either fails, the returned parts are still filled as far as they got, so the caller's
    // own checks still report.
    PrintedJob Print(std::vector<std::string> arguments, const std::string& file = "job.prn") {
        arguments.insert(arguments.begin(), {"print", "T610"});
        arguments.insert(arguments.end(), {"-o", File(file)});
        PrintedJob printed;
        printed.run = Run(arguments);
        EXPECT_EQ(printed.run.exitCode, 0) << printed.run.errors;
        printed.stream = qdtest::ReadHostFile(File(file));
        std::string error;
        EXPECT_TRUE(qdhost::ParsePjlJob(printed.stream, printed.job, error)) << error;
        return printed;
    }

    // Renders the job file with qdhost render into a PDF; its report.
    std::string Render(const std::string& file = "job.prn") {
        qdtest::ProgramRun run = Run({"render", File(file), "-o", File("pages.pdf")});
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_EQ(qdtest::ReadHostFile(File("pages.pdf")).rfind("%PDF", 0), 0u);
        return run.output;
    }

    // The sheets the device's stand-in reports for the job's PostScript.
    std::vector<std::string> Sheets(const qdhost::PjlJob& job) {
        qdtest::WriteHostFile(File("device.ps"), qdhost::DeviceProcSet());
        qdtest::WriteHostFile(File("job.ps"), job.postscript);
        qdtest::ProgramRun run =
            qdtest::RunGhostscript("nullpage", {File("device.ps"), File("job.ps")});
        EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
        EXPECT_EQ(run.output.find("Feature failed"), std::string::npos) << run.output;
        std::vector<std::string> sheets;
        std::istringstream lines(run.output);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("SHEET ", 0) == 0)
                sheets.push_back(line);
        return sheets;
    }

    // A missing SET line reads as "<no line>", so a case can expect a variable's absence with the
    // same string comparison.
    static std::string Value(const qdhost::PjlJob& job, const std::string& variable) {
        const qdhost::PjlLine* line = qdhost::FindPjlSet(job, variable);
        return line ? line->value : "<no line>";
    }

    // Deciphers a header value with the password key, so it can be compared with
    // qdtest::PasswordDeviceForm of the expected password.
    static std::string Deciphered(const qdhost::PjlJob& job, const std::string& variable) {
        qdtest::ProgramRun run = qdtest::DecipherWithPasswordKey(Value(job, variable));
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        return run.output;
    }
};

// Six pages two up on both sides come to three sheets, and each sheet must be reported as duplex.
TEST_F(PrintTest, ASecuredTwoUpDuplexJobWithAWatermarkRunsAndKeepsItsPasswordEnciphered) {
    PrintedJob printed =
        Print({"--pages", "6", "--nup", "2", "--duplex", "long", "--watermark", "CONFIDENTIAL",
               "--retention", "secured", "--job-id", "4711", "--password", kPassword});
    // The output begins with the job's number line and names the user-mode renderer together with
    // QDSPLUM.dll.
    EXPECT_EQ(printed.run.output.find("Job "), 0u) << printed.run.output;
    EXPECT_NE(printed.run.output.find("6 pages through QDRENDU.DLL and QDSPLUM.dll"),
              std::string::npos)
        << printed.run.output;
    EXPECT_EQ(Value(printed.job, "INFONIN1"), "N2");
    EXPECT_EQ(Value(printed.job, "HOLD"), "ON");
    EXPECT_EQ(Value(printed.job, "HOLDTYPE"), "PRIVATE");
    EXPECT_EQ(Value(printed.job, "BQJOBID"), "4711");
    // HOLDKEY never holds the password itself: once deciphered, it must equal the password's
    // device form.
    EXPECT_EQ(Deciphered(printed.job, "HOLDKEY"), qdtest::PasswordDeviceForm(kPassword));
    EXPECT_TRUE(printed.job.endOfJob);
    EXPECT_NE(printed.job.postscript.find("<436F6E666964656E7469616C>"), std::string::npos)
        << "the watermark's text";

    std::vector<std::string> sheets = Sheets(printed.job);
    ASSERT_EQ(sheets.size(), 3u) << "six pages, two on each side";
    for (const std::string& sheet : sheets)
        EXPECT_NE(sheet.find("duplex true"), std::string::npos) << sheet;

    std::string report = Render();
    EXPECT_NE(report.find("  HOLDKEY = (enciphered password, 72 bytes)\n"), std::string::npos)
        << report;
    EXPECT_NE(report.find("Rendered 3 pages with Ghostscript into " + File("pages.pdf")),
              std::string::npos)
        << report;
    // The password in the clear must appear in none of these: the job stream, print's output and
    // errors, and render's report.
    for (const std::string& seen : {printed.stream, printed.run.output, printed.run.errors, report})
        EXPECT_EQ(seen.find(kPassword), std::string::npos) << "a password in the clear";
}

// A two-sided job selects the option of the driver's printer description: the long edge
// without tumbling, the short edge with it; a one-sided job leaves the printer's default.
TEST_F(PrintTest, TheDriverSelectsTheDuplexOptionOfItsDescription) {
    struct Case {
        const char* duplex;
        const char* feature; // the feature's comment in the job, none for a one-sided job
        const char* sides;   // as the device reports each sheet
    } cases[] = {
        {"none", nullptr, " duplex false "},
        {"long", "%%BeginFeature: *Duplex DuplexNoTumble\n", " duplex true "},
        {"short", "%%BeginFeature: *Duplex DuplexTumble\n", " duplex true "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duplex);
        PrintedJob printed = Print({"--pages", "2", "--duplex", c.duplex});
        const std::string& postscript = printed.job.postscript;
        // When no feature is expected, the search falls back to "*Duplex" and requires that it be
        // absent, so a one-sided job carries no duplex feature at all.
        EXPECT_EQ(postscript.find(c.feature ? c.feature : "*Duplex") != std::string::npos,
                  c.feature != nullptr);
        // Only the short edge tumbles. The /Tumble setting and every sheet's report must both
        // agree with that.
        bool tumble = std::string(c.duplex) == "short";
        EXPECT_EQ(postscript.find("/Tumble true") != std::string::npos, tumble);
        std::vector<std::string> sheets = Sheets(printed.job);
        ASSERT_FALSE(sheets.empty());
        for (const std::string& sheet : sheets) {
            EXPECT_NE(sheet.find(c.sides), std::string::npos) << sheet;
            EXPECT_NE(sheet.find(tumble ? " tumble true" : " tumble false"), std::string::npos)
                << sheet;
        }
        Render();
    }
}

// One group of options. The header pairs are compared through Value, so "<no line>" asks for the
// variable to be absent. Each postscript text must appear somewhere in the job's PostScript.
struct OptionGroup {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::pair<std::string, std::string>> header; // PJL SET lines
    std::vector<std::string> postscript;                     // texts the PostScript holds
};

void PrintTo(const OptionGroup& group, std::ostream* out) {
    *out << group.name;
}

class OptionGroupTest : public PrintTest, public ::testing::WithParamInterface<OptionGroup> {};

// Every group prints two pages with its own arguments added, is checked against its header and
// PostScript texts, and must then render.
TEST_P(OptionGroupTest, ReachesTheJobStreamAndRenders) {
    std::vector<std::string> arguments = {"--pages", "2"};
    arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    PrintedJob printed = Print(arguments);
    for (const auto& [variable, value] : GetParam().header)
        EXPECT_EQ(Value(printed.job, variable), value) << variable;
    for (const std::string& text : GetParam().postscript)
        EXPECT_NE(printed.job.postscript.find(text), std::string::npos) << text;
    Render();
}

// A3 shows as PageSize 842 1191 in points. Paper, with three copies uncollated, expects no QTY
// line, while Duplex expects QTY 1. StoredAndPrinted gives no --box-file, and the job name becomes
// BOXFILENAME. The watermark's text appears as a hexadecimal PostScript string.
const OptionGroup kGroups[] = {
    {"Paper",
     {"--paper", "A3", "--orientation", "landscape", "--copies", "3", "--collate", "off"},
     {{"QTY", "<no line>"}},
     {"%%Orientation: Landscape", "<</PageSize [842 1191]", "<</Collate false>>setpagedevice"}},
    {"Duplex", {"--duplex", "long"}, {{"QTY", "1"}}, {"<</Duplex true>>setpagedevice"}},
    {"Nup", {"--nup", "4"}, {{"INFONIN1", "N4"}}, {}},
    {"Watermark", {"--watermark", "DRAFT"}, {}, {"<4472616674>"}},
    {"StoredJob",
     {"--retention", "stored", "--box", "12", "--box-file", "report"},
     {{"BOXHOLD", "STORE"}, {"BOXNUM", "12"}, {"BOXFILENAME", "report"}},
     {}},
    {"StoredAndPrinted",
     {"--retention", "hold", "--box", "3", "--job-name", "Quarterly"},
     {{"BOXHOLD", "STOREANDPRINT"}, {"BOXNUM", "3"}, {"BOXFILENAME", "Quarterly"}},
     {}},
    {"ProofPrint", {"--retention", "proof"}, {{"HOLD", "OFF"}}, {"<</WaitMode 2>>"}},
    {"PublicUser",
     {"--auth-public"},
     {{"BOXHOLDTYPE", "PUBLIC"}, {"BQUSERNAME", "Public"}, {"BQUSERKEY", "Public"}},
     {}},
    {"Department",
     {"--department", "SALES", "--department-password", "4321"},
     {{"BQSECTIONNAME", "SALES"}},
     {}},
    {"Identity",
     {"--user", "ann", "--job-name", "Quarterly"},
     {{"USERNAME", "ann"}, {"JOBNAME", "Quarterly"}},
     {}},
    {"Fields",
     {"--set", "Punch=Punch2", "--set", "SelectColor=Grayscale", "--set", "Exposure=Photo"},
     {},
     {"<</PunchMode true /PunchNum 2>>", "<</ProcessColorModel /DeviceGray>>setpagedevice",
      "<</Exposure 2>>"}},
};

// Each test is named by its group's name.
INSTANTIATE_TEST_SUITE_P(Groups, OptionGroupTest, ::testing::ValuesIn(kGroups),
                         [](const auto& info) { return std::string(info.param.name); });

// The width and height of a PNG file, from its header.
std::pair<int, int> PngSize(const std::string& png) {
    auto number = [&](size_t at) {
        return static_cast<int>(static_cast<unsigned char>(png.at(at)) << 24 |
                                static_cast<unsigned char>(png.at(at + 1)) << 16 |
                                static_cast<unsigned char>(png.at(at + 2)) << 8 |
                                static_cast<unsigned char>(png.at(at + 3)));
    };
    return {number(16), number(20)};
}

// A user-defined paper, in millimetres or inches, by --custom-size or the record's fields,
// reaches the public DEVMODE through the plug-ins' DEVMODE calls: the driver's custom page
// size and the plug-in's carry it, and Ghostscript renders sheets of that size.
TEST_F(PrintTest, AUserDefinedPaperIsPrintedAtItsSize) {
    // points are the sizes in PostScript points, rounded: 150 mm is 425.2 and 200 mm is 566.9,
    // giving 425 567, and 6x9 in gives 432 648. pixels match those points at 150 dpi: 425 × 150 /
    // 72 = 885.4 and 567 gives 1181.25, so 885 × 1181. The record's fields give the same sizes in
    // tenths of a millimetre (1500 = 150 mm) and hundredths of an inch (600 = 6 in).
    struct Case {
        std::vector<std::string> arguments;
        std::string points;         // width and length
        std::pair<int, int> pixels; // at 150 dpi
    } cases[] = {
        {{"--custom-size", "150x200mm"}, "425 567", {885, 1181}},
        {{"--custom-size", "6x9in"}, "432 648", {900, 1350}},
        {{"--set", "PaperSize=UserPaper", "--set", "UserPaper_Width=1500", "--set",
          "UserPaper_Length=2000"},
         "425 567",
         {885, 1181}},
        {{"--paper", "UserPaper", "--set", "UserPaper_Unit=UserPaper_Inch", "--set",
          "UserPaper_WidthInch=600", "--set", "UserPaper_LengthInch=900"},
         "432 648",
         {900, 1350}},
    };
    for (const Case& c : cases) {
        // Traced by the last argument, which differs in each of the four cases.
        SCOPED_TRACE(c.arguments.back());
        std::vector<std::string> arguments = {"--pages", "2"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        PrintedJob printed = Print(arguments);
        const std::string& postscript = printed.job.postscript;
        EXPECT_NE(postscript.find("%%BoundingBox: 0 0 " + c.points + "\n"), std::string::npos);
        // The driver's CustomPageSize feature ends its line with \n, and the plug-in's ends with
        // \r\n; the different endings tell the two apart.
        EXPECT_NE(postscript.find("%%BeginFeature: *CustomPageSize True\n" + c.points + " 0 0 0\n"),
                  std::string::npos)
            << "the driver's";
        EXPECT_NE(postscript.find(c.points + " 0 0 1\r\n"), std::string::npos) << "the plug-in's";
        std::vector<std::string> sheets = Sheets(printed.job);
        ASSERT_EQ(sheets.size(), 2u);
        for (const std::string& sheet : sheets)
            EXPECT_EQ(sheet.rfind("SHEET size " + c.points + " ", 0), 0u) << sheet;
        // The %d in the output name becomes each page's number, giving page-1.png and page-2.png.
        qdtest::ProgramRun run = Run({"render", File("job.prn"), "-o", File("page-%d.png")});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        for (const char* page : {"page-1.png", "page-2.png"})
            EXPECT_EQ(PngSize(qdtest::ReadHostFile(File(page))), c.pixels) << page;
    }
}

// The pixels of a PDF's first page as Ghostscript draws them in colour: red, green, blue.
std::vector<unsigned char> RgbPixels(const std::string& pdf, const std::string& ppm) {
    qdtest::ProgramRun run = qdtest::RunGhostscript("ppmraw", {"-r30", "-sOutputFile=" + ppm, pdf});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    std::string image = qdtest::ReadHostFile(ppm);
    std::istringstream header(image);
    std::string magic, line;
    int width = 0, height = 0;
    std::getline(header, magic);
    while (std::getline(header, line) && line.rfind('#', 0) == 0) {
    } // Ghostscript's comment
    std::istringstream(line) >> width >> height;
    EXPECT_EQ(magic, "P6");
    size_t size = static_cast<size_t>(width) * height * 3;
    return {image.end() - static_cast<long>(size), image.end()};
}

// A grayscale job asks the device for grey, and render draws it in grey: the red watermark of
// a colour job comes out in grey levels, in the PDF and in the PNG pages.
TEST_F(PrintTest, AGrayscaleJobRendersInGrey) {
    for (bool gray : {false, true}) {
        SCOPED_TRACE(gray ? "grayscale" : "colour");
        std::vector<std::string> arguments = {"--pages", "1", "--watermark", "DRAFT"};
        if (gray)
            arguments.insert(arguments.end(), {"--set", "SelectColor=Grayscale"});
        Print(arguments);
        Render();
        std::vector<unsigned char> pixels = RgbPixels(File("pages.pdf"), File("page.ppm"));
        int coloured = 0, greyed = 0;
        // For each pixel, the spread between its largest and smallest channel decides. More than
        // 40 counts as coloured. At most 8, with a brightness between 60 and 235, counts as grey,
        // which leaves out white paper and black text.
        for (size_t at = 0; at + 2 < pixels.size(); at += 3) {
            auto [low, high] = std::minmax({pixels[at], pixels[at + 1], pixels[at + 2]});
            coloured += high - low > 40;
            greyed += high - low <= 8 && high > 60 && high < 235;
        }
        // Coloured pixels must appear in the colour job and nowhere in the grayscale one.
        EXPECT_EQ(coloured > 0, !gray) << coloured << " coloured pixels";
        if (gray) {
            EXPECT_GT(greyed, 100) << "the watermark in grey";
        }
        qdtest::ProgramRun run = Run({"render", File("job.prn"), "-o", File("page-%d.png")});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        std::string png = qdtest::ReadHostFile(File("page-1.png"));
        ASSERT_GT(png.size(), 25u);
        // Byte 25 is IHDR's colour type. It follows the 8-byte signature, 8 bytes of chunk header,
        // the width, the height and the bit-depth byte. 0 means greyscale and 2 means truecolour.
        EXPECT_EQ(png[25], gray ? 0 : 2) << "the PNG's colour type: grey or RGB";
    }
}

// "--auth-password -" reads the password from standard input. The first run gives none, so
// BQUSERKEY holds the empty password enciphered. The second run feeds kPassword with a newline.
TEST_F(PrintTest, AUserSecretsAreTheirsEnciphered) {
    PrintedJob printed = Print({"--pages", "1", "--auth-user", "ann", "--auth-password", "-",
                                "--department", "SALES", "--department-password", "4321"});
    EXPECT_EQ(Value(printed.job, "BOXHOLDTYPE"), "PRIVATE");
    EXPECT_EQ(Value(printed.job, "BQUSERNAME"), "ann");
    EXPECT_EQ(Deciphered(printed.job, "BQUSERKEY"), qdtest::PasswordDeviceForm(""))
        << "no standard input, no password";
    EXPECT_EQ(Deciphered(printed.job, "BQSECTIONKEY"), qdtest::PasswordDeviceForm("4321"));

    std::vector<std::string> arguments = {"print",       "T610",          "--pages",         "1",
                                          "--auth-user", "ann",           "--auth-password", "-",
                                          "-o",          File("read.prn")};
    qdtest::ProgramRun run = Run(arguments, std::string(kPassword) + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    qdhost::PjlJob job;
    std::string error;
    ASSERT_TRUE(qdhost::ParsePjlJob(qdtest::ReadHostFile(File("read.prn")), job, error)) << error;
    EXPECT_EQ(Deciphered(job, "BQUSERKEY"), qdtest::PasswordDeviceForm(kPassword))
        << "read from standard input";
}

// The stream without its DRIVERJOBID line, which each job has of its own.
std::string WithoutJobId(const std::string& stream) {
    // Cuts from the DRIVERJOBID line through its closing \r\n; a stream without that line comes
    // back unchanged.
    size_t at = stream.find("@PJL SET DRIVERJOBID = ");
    return at == std::string::npos
               ? stream
               : stream.substr(0, at) + stream.substr(stream.find("\r\n", at) + 2);
}

// The same arguments are printed through the user-mode renderer, then again with --kernel. Both
// streams must carry a job id, and apart from that line they must be equal byte for byte.
TEST_F(PrintTest, TheKernelModeRendererWritesTheSameJob) {
    std::vector<std::string> job = {
        "--pages", "3",        "--nup", "2",          "--watermark", "DRAFT",      "--retention",
        "secured", "--job-id", "7",     "--password", kPassword,     "--job-name", "Same job"};
    PrintedJob user = Print(job, "user.prn");
    job.push_back("--kernel");
    PrintedJob kernel = Print(job, "kernel.prn");
    EXPECT_NE(kernel.run.output.find("through QDRENDK.DLL"), std::string::npos)
        << kernel.run.output;
    EXPECT_NE(Value(user.job, "DRIVERJOBID"), "<no line>");
    EXPECT_NE(Value(kernel.job, "DRIVERJOBID"), "<no line>");
    EXPECT_EQ(Value(kernel.job, "JOBNAME"), "Same job");
    EXPECT_EQ(WithoutJobId(user.stream), WithoutJobId(kernel.stream));
}

// Three separate qdhost runs: the number after "Job ", read by stoul from offset 4, must grow from
// one run to the next, and the spool folder must be empty after each.
TEST_F(PrintTest, JobIdsGoOnFromRunToRunAndNoSpoolFileStays) {
    std::vector<unsigned long> ids;
    for (const char* file : {"first.prn", "second.prn", "third.prn"}) {
        PrintedJob printed = Print({"--pages", "1"}, file);
        ASSERT_EQ(printed.run.output.rfind("Job ", 0), 0u) << printed.run.output;
        ids.push_back(std::stoul(printed.run.output.substr(4)));
        EXPECT_EQ(SpoolFiles(), std::vector<std::string>()) << "after " << file;
    }
    EXPECT_LT(ids[0], ids[1]);
    EXPECT_LT(ids[1], ids[2]);
}

TEST_F(PrintTest, PlainTextIsLaidOutOnThePaper) {
    std::string text;
    // 100 numbered lines, then a form feed, a tab, and a line of 95 characters.
    for (int line = 1; line <= 100; ++line)
        text += "line " + std::to_string(line) + "\n";
    // "(after the form feed)" is 21 characters, so the tab pads with three spaces to reach column
    // 24. The 95 x's wrap as 90 and then 5. Parentheses and backslashes are escaped in the
    // PostScript strings.
    text += "\f(after the form feed)\t\\tab\n" + std::string(95, 'x') + "\n";
    qdtest::WriteHostFile(File("report.txt"), text);
    PrintedJob printed = Print({File("report.txt")});
    EXPECT_EQ(Value(printed.job, "JOBNAME"), "report.txt");
    const std::string& postscript = printed.job.postscript;
    EXPECT_NE(postscript.find("%%Pages: 3\n"), std::string::npos)
        << "60 lines on a Letter page, then 40, then the page after the form feed";
    size_t secondPage = postscript.find("%%Page: 2 2");
    EXPECT_LT(postscript.find("(line 60) show"), secondPage) << "a full first page";
    EXPECT_GT(postscript.find("(line 61) show"), secondPage);
    EXPECT_GT(postscript.find("(\\(after the form feed\\)   \\\\tab) show"),
              postscript.find("%%Page: 3 3"))
        << "the form feed starts a page; the tab stops at column 24";
    EXPECT_NE(postscript.find("(" + std::string(90, 'x') + ") show"), std::string::npos)
        << "a long line wraps at 90 characters";
    EXPECT_NE(postscript.find("(xxxxx) show"), std::string::npos);
    EXPECT_NE(Render().find("Rendered 3 pages"), std::string::npos);
    EXPECT_EQ(printed.run.errors, "") << "every character on the page";
}

// Characters beyond the page's character set print as one '?' each, and the print says how
// many there are.
TEST_F(PrintTest, PlainTextSaysWhatItCannotPrint) {
    // The en dash, the check mark and the emoji lie outside Latin-1 and print as ?, three in all.
    // The é is in Latin-1 and appears as the octal escape \351.
    qdtest::WriteHostFile(File("marks.txt"), "a\u2013b \u2713 \U0001F600 \u00E9\n");
    PrintedJob printed = Print({File("marks.txt")});
    EXPECT_NE(printed.job.postscript.find("(a?b ? ? \\351) show"), std::string::npos);
    EXPECT_EQ(printed.run.errors, "qdhost: 3 characters of marks.txt are not in the page's "
                                  "character set (Latin-1) and print as ?\n");
}

TEST_F(PrintTest, SamplePagesSayWhichPageOfHowManyTheyAre) {
    // The job name's parentheses and backslash are escaped, é becomes \351, and the euro sign,
    // outside Latin-1, becomes ?. Then " - page N of 3" is added for each page.
    PrintedJob printed = Print({"--pages", "3", "--job-name", "Q(1) \\ \u00E9\u20AC"});
    const std::string& postscript = printed.job.postscript;
    EXPECT_NE(postscript.find("%%Pages: 3\n"), std::string::npos);
    for (int page = 1; page <= 3; ++page) {
        std::string number = std::to_string(page);
        size_t start = postscript.find("%%Page: " + number + " " + number + "\n");
        ASSERT_NE(start, std::string::npos) << "page " << page;
        // Each page's content runs from its %%Page comment to the next one. For the last page,
        // find gives npos and substr takes the rest of the PostScript.
        std::string content =
            postscript.substr(start, postscript.find("%%Page:", start + 1) - start);
        std::string title = "(Q\\(1\\) \\\\ \\351? - page " + number + " of 3) dup";
        EXPECT_NE(content.find("(Page " + number + ") dup"), std::string::npos) << content;
        EXPECT_NE(content.find(title), std::string::npos) << content;
    }
    EXPECT_NE(Render().find("Rendered 3 pages"), std::string::npos);
}

// A command that must fail, named by name. status is 2 for wrong arguments and 1 for an input, job
// or folder that cannot be used.
struct Mistake {
    const char* name;
    std::vector<std::string> command; // {} stands for the root's file name
    int status;
    std::string message;
};

void PrintTo(const Mistake& mistake, std::ostream* out) {
    *out << mistake.name;
}

class JobMistakeTest : public PrintTest, public ::testing::WithParamInterface<Mistake> {};

TEST_P(JobMistakeTest, IsOneLineAndWritesNothing) {
    // Makes the files the cases refer to: a README that is no job, a folder, and good.prn, a valid
    // job to render.
    qdtest::WriteHostFile(File("README"), "no job\n");
    fs::create_directories(File("folder"));
    Print({"--pages", "1"}, "good.prn");
    std::vector<std::string> command = GetParam().command;
    // Only the first {} in each word is replaced, which is enough since each word holds at most
    // one. The message may hold several, and all of them are replaced.
    for (std::string& word : command)
        if (word.find("{}") != std::string::npos)
            word.replace(word.find("{}"), 2, root.path());
    // RunQdhost is called directly, since these commands include renders and are not all prints.
    qdtest::ProgramRun run = qdtest::RunQdhost(command, root.path());
    std::string message = GetParam().message;
    while (message.find("{}") != std::string::npos)
        message.replace(message.find("{}"), 2, root.path());
    EXPECT_EQ(run.exitCode, GetParam().status);
    EXPECT_EQ(run.errors, "qdhost: " + message + "\n");
    for (const char* left : {"out.prn", "out.pdf", "out-1.png"})
        EXPECT_FALSE(fs::exists(File(left))) << left;
    // A failed render leaves no .qdhost-render work folder in the root.
    for (const fs::directory_entry& entry : fs::directory_iterator(root.path()))
        EXPECT_EQ(entry.path().filename().string().rfind(".qdhost-render", 0), std::string::npos);
    EXPECT_EQ(SpoolFiles(), std::vector<std::string>());
}

const Mistake kJobMistakes[] = {
    {"MissingInput",
     {"print", "T610", "{}/missing.txt", "-o", "{}/out.prn"},
     1,
     "cannot read the input {}/missing.txt: No such file or directory"},
    {"FolderInput",
     {"print", "T610", "{}/folder", "-o", "{}/out.prn"},
     1,
     "cannot read the input {}/folder: it is a folder"},
    {"JobFileFolderMissing",
     {"print", "T610", "--pages", "1", "-o", "{}/nowhere/out.prn"},
     1,
     "{}/nowhere/out.prn: cannot create a temporary file: No such file or directory"},
    {"InputAndPages",
     {"print", "T610", "{}/README", "--pages", "2", "-o", "{}/out.prn"},
     2,
     "print takes INPUT or --pages N, not both"},
    {"MissingJob",
     {"render", "{}/missing.prn", "-o", "{}/out.pdf"},
     1,
     "cannot read the job {}/missing.prn: cannot open"},
    {"NoJobStream",
     {"render", "{}/README", "-o", "{}/out.pdf"},
     1,
     "{}/README is no job stream of this driver: the stream does not begin with a PJL job"},
    {"UnknownOutput",
     {"render", "{}/good.prn", "-o", "{}/out.jpg"},
     2,
     "the output \"{}/out.jpg\" is neither OUT.pdf nor OUT-%d.png"},
    {"PngWithoutPageNumber",
     {"render", "{}/good.prn", "-o", "{}/out.png"},
     2,
     "a PNG output needs one %d for the page number in its name (OUT-%d.png), not "
     "\"{}/out.png\""},
    {"OutputFolderMissing",
     {"render", "{}/good.prn", "-o", "{}/nowhere/out.pdf"},
     1,
     "the folder {}/nowhere does not exist"},
};

INSTANTIATE_TEST_SUITE_P(Commands, JobMistakeTest, ::testing::ValuesIn(kJobMistakes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintTest, WithoutGhostscriptRenderNamesThePackage) {
    Print({"--pages", "1"});
    // PATH holds only the root, so qdhost cannot find gs; env runs qdhost by its full path so that
    // qdhost itself is still found.
    qdtest::ProgramRun run =
        qdtest::RunProgram({"env", "PATH=" + root.path(), qdtest::QdhostProgram(), "render",
                            File("job.prn"), "-o", File("out.pdf")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors, "qdhost: Ghostscript (gs) is not installed: install the package "
                          "ghostscript (apt-get install ghostscript)\n");
    // Without Ghostscript, no PDF is written at all.
    EXPECT_FALSE(fs::exists(File("out.pdf")));
}

} // namespace
