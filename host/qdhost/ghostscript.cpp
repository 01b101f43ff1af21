/*
 * Turns a job's PostScript into the files a RenderTarget names by running Ghostscript as a child
 * process. RenderWithGhostscript writes the device procedure set and the job into a work folder
 * beside the target and runs gs over both. Only when gs succeeds are its outputs moved to their
 * final names, filled in by PageFile. The side count comes from the SHEET lines on standard
 * output.
 */
#include "ghostscript.h"

#include "child_process.h"
#include "host_error.h"
#include "work_folder.h"

#include <color_model.h>
#include <device_procset.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace qdhost {
namespace {

constexpr char kResolution[] = "-r150";

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Whether the pattern holds exactly one directive, %d or %0Nd, and no other '%'.
bool HasOnePageNumber(const std::string& pattern) {
    // Only the first '%' is examined, and a later one fails the last test. For "OUT-%03d.png",
    // at=4 and end=7 after the digits "03", which is padded and within two digits (end-at=3), and
    // 'd' follows, so it is accepted. "OUT-%3d.png" is refused as unpadded, and "%003d" is refused
    // on end-at=4.
    size_t at = pattern.find('%');
    if (at == std::string::npos)
        return false;
    size_t end = at + 1;
    while (end < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[end])))
        ++end;
    bool padded = end == at + 1 || pattern[at + 1] == '0';
    return padded && end - at <= 3 && end < pattern.size() && pattern[end] == 'd' &&
           pattern.find('%', end) == std::string::npos;
}

std::string PageFile(const std::string& pattern, int page) {
    // The 16 spare bytes hold the page number's digits in place of the directive: "OUT-%03d.png"
    // with page 7 gives "OUT-007.png".
    std::vector<char> name(pattern.size() + 16);
    std::snprintf(name.data(), name.size(), pattern.c_str(), page);
    return name.data();
}

// The output device: PNG in colour or grey, or PDF, whose colours a grey job converts to grey.
std::vector<std::string> DeviceArguments(bool png, bool gray) {
    if (png)
        return {gray ? "-sDEVICE=pnggray" : "-sDEVICE=png16m"};
    if (gray)
        return {"-sDEVICE=pdfwrite", "-sColorConversionStrategy=Gray",
                "-sProcessColorModel=DeviceGray"};
    return {"-sDEVICE=pdfwrite"};
}

// Ghostscript's first error line, for the one-line message.
std::string FirstError(const ChildRun& run) {
    // Standard error is searched before standard output, and the whole line holding the first
    // "Error" is kept. When that line ends the text without a newline, find gives npos and substr
    // stops at the end.
    for (const std::string* output : {&run.err, &run.out}) {
        size_t at = output->find("Error");
        if (at != std::string::npos) {
            size_t start = output->rfind('\n', at);
            start = start == std::string::npos ? 0 : start + 1;
            return output->substr(start, output->find('\n', at) - start);
        }
    }
    return "exit status " + std::to_string(run.status);
}

// The sides the stand-in procedures reported, one "SHEET" line each.
int SheetsReported(const std::string& output) {
    int sheets = 0;
    // Only matches at a line start count, so "x\nSHEET 1\nSHEET 2" gives 2. ++at resumes the
    // search past each match.
    for (size_t at = 0; (at = output.find("SHEET ", at)) != std::string::npos; ++at)
        sheets += at == 0 || output[at - 1] == '\n';
    return sheets;
}

void WriteWorkFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    // A stream that failed to open fails here too, so an unopenable path is reported as a write
    // failure.
    if (!file.flush())
        throw Failure("cannot write " + path);
}

void MoveInto(const std::string& from, const std::string& to) {
    std::error_code failure;
    fs::rename(from, to, failure);
    if (failure)
        throw Failure("cannot write " + to + ": " + failure.message());
}

} // namespace

RenderTarget ParseRenderTarget(const std::string& path) {
    // The suffix tests are case-sensitive, so "A.PNG" is a usage error.
    if (EndsWith(path, ".pdf"))
        return {false, path};
    if (EndsWith(path, ".png")) {
        if (!HasOnePageNumber(path))
            throw UsageError("a PNG output needs one %d for the page number in its name "
                             "(OUT-%d.png), not \"" +
                             path + "\"");
        return {true, path};
    }
    throw UsageError("the output \"" + path + "\" is neither OUT.pdf nor OUT-%d.png");
}

Rendering RenderWithGhostscript(const std::string& postscript, const RenderTarget& target) {
    if (!IsOnPath("gs"))
        throw Failure("Ghostscript (gs) is not installed: install the package ghostscript "
                      "(apt-get install ghostscript)");
    // A relative target resolves against the current folder. Its folder must already exist, since
    // nothing here creates it.
    fs::path folder = fs::absolute(target.pattern).parent_path();
    if (!fs::is_directory(folder))
        throw Failure("the folder " + folder.string() + " does not exist");
    WorkFolder work(folder);
    std::string procSet = (work.path() / "device.ps").string();
    std::string job = (work.path() / "job.ps").string();
    WriteWorkFile(procSet, DeviceProcSet());
    WriteWorkFile(job, postscript);
    // Ghostscript always numbers pages unpadded here, whatever the target's padding; the final
    // names are made only in the moves below.
    std::string output = (work.path() / (target.png ? "page-%d.png" : "job.pdf")).string();
    bool gray = AsksForGray(postscript);
    std::vector<std::string> command = {"gs", "-dBATCH", "-dNOPAUSE", "-dSAFER", "-q", kResolution};
    for (const std::string& argument : DeviceArguments(target.png, gray))
        command.push_back(argument);
    command.insert(command.end(), {"-sOutputFile=" + output, procSet, job});
    ChildRun run = RunChild(command);
    if (!run.started || run.status != 0)
        throw Failure("Ghostscript cannot render the job: " + FirstError(run));
    Rendering rendering = {{}, SheetsReported(run.out), gray};
    if (!target.png) {
        MoveInto(output, target.pattern);
        rendering.files.push_back(target.pattern);
        return rendering;
    }
    // Pages move from 1 up to the first missing file: page-1.png and page-2.png become OUT-001.png
    // and OUT-002.png for "OUT-%03d.png".
    for (int page = 1; fs::exists(PageFile(output, page)); ++page) {
        MoveInto(PageFile(output, page), PageFile(target.pattern, page));
        rendering.files.push_back(PageFile(target.pattern, page));
    }
    return rendering;
}

} // namespace qdhost
