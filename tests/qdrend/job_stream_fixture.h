// Jobs printed through the host's driver with the rendering plug-in, in both builds, taken
// apart (PJL header, PostScript, end of job) and run by Ghostscript with a stand-in for the
// printer's resident procedures, which reports each option call and each sheet.
#pragma once

#include "render_fixture.h"

#include <pjl_job.h>
#include <ps_job.h>

#include <map>
#include <string>
#include <vector>

namespace qdtest {

// One setBQoptions call: its keys (with their slash) and values.
using OptionCall = std::map<std::string, std::string>;

struct Sheet {
    int width;
    int height;
    bool duplex;
    bool collate;
};

// What the marks of a sheet cover (the bbox device), in points; empty when nothing is marked.
struct MarkedBox {
    bool empty;
    double left, bottom, right, top;
};

struct DeviceReport {
    int exitCode;
    std::string log; // everything Ghostscript wrote
    std::vector<OptionCall> options;
    std::vector<Sheet> sheets;
    std::vector<MarkedBox> boxes;
    int leftOnStack = -1; // operands the job left behind

    // No PostScript error, no failed feature, and nothing left on the stack.
    bool Clean() const;
};

// A printed job: the stream and what each injection point received.
struct PrintedJob {
    std::string stream;
    std::vector<qdhost::Injection> injections;

    // What the plug-in wrote at the n-th call (from 0) of an injection point.
    std::string At(DWORD point, size_t n = 0) const;
    // Everything the plug-in wrote at every call of a point, in order.
    std::string AllAt(DWORD point) const;
};

// A sheet rendered in grey levels, 0 black to 255 white, row by row from the top.
struct GreySheet {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;

    // The grey at fractions of the width and the height from the top left corner.
    int At(double x, double y) const;
};

// The spooler job that Print() prints and WriteJobInfoFile names.
inline constexpr DWORD kPrintedJobId = 7;

class JobStreamTest : public RenderTest {
protected:
    void SetUp() override;

    // Loads the driver again for another printer (options, spooler handle), with a fresh
    // default DEVMODE.
    void ReloadDriver(qdhost::PrinterSettings printer);

    DocSettings& Settings() { return Record(devmode); }
    DEVMODEW& Public() { return *devmode.publicPart(); }
    // Writes a UTF-16 text into the record at an offset (the record is packed).
    void SetWideText(size_t offset, const std::u16string& text);

    // Prints a job with the DEVMODE: "Report", spooler job kPrintedJobId, of `pages` pages.
    PrintedJob Print(int pages = 1);
    PrintedJob Print(const qdhost::JobDescription& description);
    // The job's parts; fails the test when the stream is not a PJL job.
    static qdhost::PjlJob Parse(const std::string& stream);
    // Runs the job's PostScript in Ghostscript after the device's stand-in procedures.
    DeviceReport Render(const std::string& stream, const char* device = "bbox") const;
    // Runs it the same way into grey sheets at a resolution; none when Ghostscript fails.
    std::vector<GreySheet> RenderGrey(const std::string& stream, int dpi) const;
    // The files Ghostscript runs for the job, in order.
    std::vector<std::string> WriteJobFiles(const std::string& stream) const;

    qdhost::DevModeBuffer devmode;
};

// The header's lines: "VARIABLE = value" (quoted values in their quotes, secrets as
// "<secret>") and the other commands as they stand.
std::vector<std::string> HeaderLines(const qdhost::PjlJob& job);

// The job-information file as the spooler-side hook writes it for a spooler job, for the
// kernel-mode build.
void WriteJobInfoFile(const std::string& jobName, const std::string& userName,
                      int32_t cutLength = -1, const std::string& jobId = {},
                      DWORD spoolerJobId = kPrintedJobId);

// The stream's text with control bytes made visible ("\r", "\e", "\xNN"), one line per LF,
// as the golden files hold it; a text that does not end with LF is marked so.
std::string Visible(const std::string& bytes);

// Compares a text with a golden file of tests/qdrend/golden; with QD_UPDATE_GOLDEN=1 in the
// environment the file is written instead.
void ExpectGolden(const std::string& text, const std::string& name);

} // namespace qdtest
