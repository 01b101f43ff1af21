// qdhost render JOB.prn -o OUT.pdf: a job file's pages, by Ghostscript, and its PJL header.
#include "commands.h"
#include "display_text.h"
#include "ghostscript.h"
#include "host_error.h"
#include "host_setup.h"

#include <pjl_job.h>

#include <atomic_file.h>
#include <source_error.h>

namespace qdhost {
namespace {

// Formats one header line: a bare "@PJL" command when the line sets nothing, only the byte count
// for an enciphered value, and otherwise the escaped value, in quotes when the job quoted it, with
// a note when a secret variable was written unenciphered.
std::string HeaderLine(const PjlLine& line) {
    if (!line.set)
        return "@PJL " + EscapedBytes(line.variable);
    if (line.enciphered)
        return line.variable + " = (enciphered password, " + std::to_string(line.value.size()) +
               " bytes)";
    std::string value = EscapedBytes(line.value);
    return EscapedBytes(line.variable) + " = " + (line.quoted ? "\"" + value + "\"" : value) +
           (IsPjlSecretVariable(line.variable) ? " (plain text, not enciphered)" : "");
}

// Reads the whole file into a string and parses it as a PJL job; a read error becomes a Failure
// carrying the reader's message, and a parse error names the path and the parser's reason.
PjlJob ReadJob(const std::string& path) {
    std::string stream;
    try {
        std::vector<unsigned char> bytes = vpdc::ReadWholeFile(path);
        stream.assign(bytes.begin(), bytes.end());
    } catch (const vpdc::SourceError& error) {
        throw Failure(std::string("cannot read the job ") + error.what());
    }
    PjlJob job;
    std::string error;
    if (!ParsePjlJob(stream, job, error))
        throw Failure(path + " is no job stream of this driver: " + error);
    return job;
}

// Checks the output option and parses the target before reading the job, so a usage error comes
// first; the header and summary are printed only after Ghostscript returns, so a render that
// throws prints nothing.
void RunRender(const ParsedCommand& command, std::ostream& out) {
    std::optional<std::string> output = command.Value("--output");
    if (!output || output->empty())
        throw UsageError("render needs -o OUT.pdf or -o OUT-%d.png, the pages to write");
    RenderTarget target = ParseRenderTarget(*output);
    SelectStateRoot(command);
    const std::string& path = command.arguments[0];
    PjlJob job = ReadJob(path);
    Rendering rendering = RenderWithGhostscript(job.postscript, target);
    out << "PJL header of " << path << ":\n";
    for (const PjlLine& line : job.header)
        out << "  " << HeaderLine(line) << "\n";
    out << (job.endOfJob ? "  (the job ends with the PJL end of job)\n"
                         : "  (the job lacks the PJL end of job)\n");
    // Says "1 page" or "N pages", adds "in grey" when the rendering was grey, and names the first
    // written file, then " .. " and the last when there are several.
    out << "Rendered " << rendering.pages << (rendering.pages == 1 ? " page" : " pages")
        << (rendering.gray ? " in grey" : "") << " with Ghostscript into "
        << rendering.files.front()
        << (rendering.files.size() > 1 ? " .. " + rendering.files.back() : "") << "\n";
}

} // namespace

// Registers "render" with its single JOB.prn argument, help texts, the required --output option
// and the root option, bound to RunRender.
Command RenderCommand() {
    return {{"render",
             {"JOB.prn"},
             "render a job file's pages with Ghostscript",
             "Renders the PostScript of the job file JOB.prn (written by qdhost print) with\n"
             "Ghostscript, behind a stand-in for the printer's resident procedures, into a PDF\n"
             "file or one PNG file per page, and shows the job's PJL header; passwords are\n"
             "shown only as the count of their enciphered bytes (the public user's key, its\n"
             "name, is plain text). A job that asks for grey (a ProcessColorModel of\n"
             "DeviceGray) is rendered in grey. The files are written only when Ghostscript\n"
             "succeeds.",
             {{"--output", "-o", "OUT.pdf|OUT-%d.png",
               "the pages to write: one PDF, or PNG files numbered from 1 (required)"},
              RootOption()}},
            RunRender};
}

} // namespace qdhost
