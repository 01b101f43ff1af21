/*
 * Prints jobs through the loaded driver with the fixture's single DEVMODE, splits the stream into
 * its PJL parts and runs the PostScript in Ghostscript after the procedures from DeviceProcSet()
 * and a closing job_end.ps. Render turns the log lines "BQ", "SHEET", "%%HiResBoundingBox" and
 * "END stack" into a DeviceReport. RenderGrey reads back the numbered PGM sheets. Settings and
 * SetWideText edit the record inside devmode, and Print enables a device with it, so edits must
 * come before the print. The remaining helpers write the kernel build's job-information file, make
 * streams readable for golden files, and compare against or rewrite those files.
 */
#include "job_stream_fixture.h"

#include <device_procset.h>

#include <outside_program.h>

#include <common/xpp_info_record.h>

#include <qd/platform.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

namespace qdtest {
namespace {

// Splits on any white space. A blank line gives an empty vector.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// "BQ /Key value /Key value": values run up to the next word that begins with a slash.
OptionCall ParseOptionCall(const std::string& line) {
    // Example: "BQ /A 1 /B /C x y" gives {/A: "1", /B: "/C x y"}. A word starting with a slash
    // starts a new key only once the current key has a value. Otherwise it becomes that key's
    // value, so name values survive. Words before the first key are dropped.
    OptionCall call;
    std::string key;
    // substr(2) skips the "BQ" prefix that Render checked. The >> operator never yields an empty
    // word, so word[0] always exists.
    for (const std::string& word : Words(line.substr(2))) {
        if (word[0] == '/' && (key.empty() || !call[key].empty())) {
            key = word;
            // Creating the entry keeps a key that has no value, as "".
            call[key];
        } else if (!key.empty()) {
            call[key] += (call[key].empty() ? "" : " ") + word;
        }
    }
    return call;
}

// "SHEET size <width> <height> duplex <bool> collate <bool> tumble <bool>" (tumble not read)
Sheet ParseSheet(const std::string& line) {
    std::vector<std::string> w = Words(line);
    Sheet sheet = {};
    // Words: 0 SHEET, 1 size, 2 width, 3 height, 4 duplex, 5 its value, 6 collate, 7 its value.
    // With fewer than 8 words the sheet stays all zero and false. atoi also gives 0 for text that
    // is not a number.
    if (w.size() >= 8) {
        sheet.width = std::atoi(w[2].c_str());
        sheet.height = std::atoi(w[3].c_str());
        sheet.duplex = w[5] == "true";
        sheet.collate = w[7] == "true";
    }
    return sheet;
}

MarkedBox ParseBox(const std::string& line) {
    MarkedBox box = {};
    // In the format, "%%%%" matches the literal "%%". The box is empty when fewer than four
    // numbers are read, or when it is degenerate on both axes. "0 0 0 0" is empty; "10 0 10 50" is
    // not.
    box.empty = std::sscanf(line.c_str(), "%%%%HiResBoundingBox: %lf %lf %lf %lf", &box.left,
                            &box.bottom, &box.right, &box.top) != 4 ||
                (box.left >= box.right && box.bottom >= box.top);
    return box;
}

// The next word of a PGM header, past comments, and the white space after it.
std::string HeaderWord(std::istream& in) {
    std::string word;
    // A word that begins with '#' starts a comment, so the rest of its line is skipped.
    while (in >> word && word[0] == '#')
        in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    // Consumes the single white-space byte after the word. After maxval "255" the stream then
    // stands at the first pixel byte.
    in.get();
    return word;
}

std::string GoldenPath(const std::string& name) {
    return std::string(QD_GOLDEN_DIR) + "/" + name;
}

} // namespace

bool DeviceReport::Clean() const {
    // leftOnStack stays -1 when the log has no "END stack" line, so a run that never reached that
    // point is not clean either.
    return exitCode == 0 && log.find("Error") == std::string::npos &&
           log.find("Feature failed") == std::string::npos && leftOnStack == 0;
}

std::string PrintedJob::At(DWORD point, size_t n) const {
    // n is counted down only on calls of the same point. For example, n = 1 returns the second
    // call of that point. "<no such call>" then makes comparisons fail visibly.
    for (const qdhost::Injection& injection : injections)
        if (injection.point == point && n-- == 0)
            return injection.output;
    return "<no such call>";
}

std::string PrintedJob::AllAt(DWORD point) const {
    std::string all;
    for (const qdhost::Injection& injection : injections)
        if (injection.point == point)
            all += injection.output;
    return all;
}

void JobStreamTest::SetUp() {
    RenderTest::SetUp();
    // Every test starts from the driver's default DEVMODE.
    devmode = DefaultDevMode();
}

void JobStreamTest::ReloadDriver(qdhost::PrinterSettings printer) {
    // The old driver is released before the new one loads. plugin is read again so that it belongs
    // to the new driver.
    driver.reset();
    driver = LoadDriver(std::move(printer));
    ASSERT_TRUE(driver);
    plugin = driver->plugin();
    devmode = DefaultDevMode();
}

void JobStreamTest::SetWideText(size_t offset, const std::u16string& text) {
    // Copies the terminating zero too, (size+1)×2 bytes; "DRAFT" takes 12 bytes.
    std::memcpy(reinterpret_cast<BYTE*>(&Settings()) + offset, text.c_str(),
                (text.size() + 1) * sizeof(char16_t));
}

PrintedJob JobStreamTest::Print(int pages) {
    qdhost::JobDescription description;
    description.documentName = u"Report";
    description.jobId = kPrintedJobId;
    description.pages = pages;
    return Print(description);
}

PrintedJob JobStreamTest::Print(const qdhost::JobDescription& description) {
    PrintedJob job;
    auto device = Enable(devmode);
    // If the device cannot be enabled, the job comes back with an empty stream, which then fails
    // Parse.
    if (!device)
        return job;
    EXPECT_TRUE(qdhost::PrintJob(*driver, *device, description, &job.injections));
    // The stream is copied before DisableDevice ends the device.
    job.stream = device->stream;
    driver->DisableDevice(*device);
    return job;
}

qdhost::PjlJob JobStreamTest::Parse(const std::string& stream) {
    qdhost::PjlJob job;
    std::string error;
    EXPECT_TRUE(qdhost::ParsePjlJob(stream, job, error)) << error;
    // A stream that parses but lacks the end of job still fails.
    EXPECT_TRUE(job.endOfJob);
    return job;
}

std::vector<std::string> JobStreamTest::WriteJobFiles(const std::string& stream) const {
    std::string file = root.path() + "/job.ps", procSet = root.path() + "/device_procset.ps";
    WriteHostFile(file, Parse(stream).postscript);
    WriteHostFile(procSet, qdhost::DeviceProcSet());
    // Ghostscript runs these files in this order: the procedures first, so the job can call them,
    // then the job, then the closing file.
    return {procSet, file, QD_FIXTURE_DIR "/job_end.ps"};
}

DeviceReport JobStreamTest::Render(const std::string& stream, const char* device) const {
    ProgramRun run = RunGhostscript(device, WriteJobFiles(stream));
    // The log joins standard output and standard error, so the parsing and the "Error" check see
    // both.
    DeviceReport report = {run.exitCode, run.output + run.errors, {}, {}, {}};
    std::istringstream lines(report.log);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("BQ", 0) == 0)
            report.options.push_back(ParseOptionCall(line));
        else if (line.rfind("SHEET", 0) == 0)
            report.sheets.push_back(ParseSheet(line));
        else if (line.rfind("%%HiResBoundingBox", 0) == 0)
            report.boxes.push_back(ParseBox(line));
        else if (line.rfind("END stack ", 0) == 0)
            report.leftOnStack = std::atoi(line.c_str() + 10);
    }
    return report;
}

std::vector<GreySheet> JobStreamTest::RenderGrey(const std::string& stream, int dpi) const {
    std::vector<std::string> arguments = {"-r" + std::to_string(dpi),
                                          "-sOutputFile=" + root.path() + "/sheet-%d.pgm"};
    for (const std::string& file : WriteJobFiles(stream))
        arguments.push_back(file);
    ProgramRun run = RunGhostscript("pgmraw", arguments);
    EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
    std::vector<GreySheet> sheets;
    // Reads sheet-1.pgm, sheet-2.pgm and so on until one is missing or its header is not "P5 width
    // height 255", which means one byte per pixel. Nothing is read when Ghostscript failed.
    for (int n = 1; run.exitCode == 0; ++n) {
        std::ifstream in(root.path() + "/sheet-" + std::to_string(n) + ".pgm", std::ios::binary);
        GreySheet sheet;
        if (HeaderWord(in) != "P5" || !(std::istringstream(HeaderWord(in)) >> sheet.width) ||
            !(std::istringstream(HeaderWord(in)) >> sheet.height) || HeaderWord(in) != "255")
            break;
        sheet.pixels.resize(static_cast<size_t>(sheet.width) * sheet.height);
        in.read(reinterpret_cast<char*>(sheet.pixels.data()),
                static_cast<std::streamsize>(sheet.pixels.size()));
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

int GreySheet::At(double x, double y) const {
    // The fraction is scaled and clamped into the grid. With a width of 100, x = 0.5 gives column
    // 50, and x = 1.0 gives 100, clamped to 99.
    int column = std::clamp(static_cast<int>(x * width), 0, width - 1);
    int row = std::clamp(static_cast<int>(y * height), 0, height - 1);
    return pixels[static_cast<size_t>(row) * width + column];
}

std::vector<std::string> HeaderLines(const qdhost::PjlJob& job) {
    std::vector<std::string> lines;
    for (const qdhost::PjlLine& line : job.header) {
        if (!line.set)
            lines.push_back(line.variable);
        else if (qdhost::IsPjlSecretVariable(line.variable) && line.value.size() == 72)
            lines.push_back(line.variable + " = <secret>");
        else if (line.quoted)
            lines.push_back(line.variable + " = \"" + line.value + "\"");
        else
            lines.push_back(line.variable + " = " + line.value);
    }
    return lines;
}

void WriteJobInfoFile(const std::string& jobName, const std::string& userName, int32_t cutLength,
                      const std::string& jobId, DWORD spoolerJobId) {
    // The file starts all zero, so a text shorter than its field ends with a zero. A longer text
    // fills the field with no terminator, which the FieldsWithoutTerminators case relies on.
    XppInfoFile file = {};
    XppInfoRecord& record = file.Record;
    std::memcpy(record.JobName, jobName.data(), std::min(jobName.size(), sizeof record.JobName));
    std::memcpy(record.UserNameUtf8, userName.data(),
                std::min(userName.size(), sizeof record.UserNameUtf8));
    std::memcpy(record.JobId.Text, jobId.data(), std::min(jobId.size(), sizeof record.JobId));
    record.CutLength = cutLength;
    // The job part names the spooler job. A different id, or a file cut before this part, makes
    // the record belong to no printed job.
    std::memcpy(file.Job.Tag, kXppJobTag, sizeof kXppJobTag);
    file.Job.SpoolerJobId = spoolerJobId;
    WriteHostFile(qd::HostPathFromWindows(u"C:\\WINDOWS\\System32\\XPPINFO.INF"),
                  std::string(reinterpret_cast<const char*>(&file), sizeof file));
}

std::string Visible(const std::string& bytes) {
    std::string text;
    // LF stays a line break. CR becomes "\r" and ESC becomes "\e". Any other byte below 0x20 or
    // from 0x7F up becomes "\xNN" in uppercase hex, so 0xC3 becomes "\xC3".
    for (unsigned char c : bytes) {
        if (c == '\n')
            text += "\n";
        else if (c == '\r')
            text += "\\r";
        else if (c == 0x1B)
            text += "\\e";
        else if (c < 0x20 || c >= 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", c);
            text += escape;
        } else
            text += static_cast<char>(c);
    }
    if (!text.empty() && text.back() != '\n')
        text += " <no line end>\n";
    return text;
}

void ExpectGolden(const std::string& text, const std::string& name) {
    const char* update = std::getenv("QD_UPDATE_GOLDEN");
    // Only the exact value "1" switches to writing, and then nothing is compared.
    if (update && std::string(update) == "1") {
        WriteHostFile(GoldenPath(name), text);
        return;
    }
    EXPECT_EQ(text, ReadHostFile(GoldenPath(name))) << "golden file " << name;
}

// The tests of this program use the fixtures of the plug-in's other suites but not those.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RenderTest);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RenderModuleTest);

} // namespace qdtest
