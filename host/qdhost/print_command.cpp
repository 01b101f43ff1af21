// qdhost print NAME [INPUT] -o JOB.prn: a job through the plug-ins into a job file.
#include "capability_file.h"
#include "commands.h"
#include "host_error.h"
#include "host_printer.h"
#include "host_setup.h"
#include "installed_options.h"
#include "job_settings.h"
#include "page_content.h"
#include "pjl_values.h"
#include "settings_fields.h"
#include "settings_library.h"
#include "spooler_job.h"
#include "stop_signals.h"

#include <driver_ui.h>
#include <ps_job.h>

#include <atomic_file.h>
#include <source_error.h>

#include <common/password_key_setting.h>
#include <qd/kernel_control.h>
#include <qd/platform.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>

namespace qdhost {
namespace {

// Upper bound for --pages, which also keeps the count well inside int.
constexpr int kMostPages = 100000;

// What the command prints: INPUT, or --pages N sample pages.
struct JobInput {
    // The input file's raw bytes, laid out by TextPages as UTF-8; empty for sample pages.
    std::string text;
    // 0 means text input; 1 to kMostPages means that many sample pages.
    int samples = 0;
    std::string name; // the document's name unless --job-name gives one
};

// arguments[0] is the printer name, so a second argument is INPUT; exactly one of INPUT and
// --pages must be given.
JobInput ReadInput(const ParsedCommand& command) {
    std::optional<std::string> pages = command.Value("--pages");
    if (pages && command.arguments.size() > 1)
        throw UsageError("print takes INPUT or --pages N, not both");
    if (!pages && command.arguments.size() < 2)
        throw UsageError("print needs INPUT or --pages N (see qdhost print --help)");
    if (!pages) {
        const std::string& path = command.arguments[1];
        // A folder is refused by name up front, and again in the catch, instead of being reported
        // through the read's errno text.
        if (std::filesystem::is_directory(path))
            throw Failure("cannot read the input " + path + ": it is a folder");
        try {
            std::vector<unsigned char> bytes = vpdc::ReadWholeFile(path);
            return {std::string(bytes.begin(), bytes.end()), 0,
                    std::filesystem::path(path).filename().string()};
        } catch (const vpdc::SourceError&) {
            throw Failure(
                "cannot read the input " + path + ": " +
                (std::filesystem::is_directory(path) ? "it is a folder" : std::strerror(errno)));
        }
    }
    size_t used = 0;
    int count = 0;
    try {
        // stoi throws on no digits or on overflow, leaving `used` at 0. Trailing text leaves
        // `used` short of the size: "12x" gives used 2 against size 3. Both cases are refused
        // below.
        count = std::stoi(*pages, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != pages->size() || count < 1 || count > kMostPages)
        throw UsageError("--pages takes 1 to " + std::to_string(kMostPages) + ", not " + *pages);
    // Sample pages are named "qdhost sample" unless --job-name replaces the title in RunPrint.
    return {"", count, "qdhost sample"};
}

struct DocumentPages {
    int count;
    PageSource contents;
};

// The pages' content, laid out on the document's page of the DEVMODE.
DocumentPages PagesOf(const JobInput& input, const DevModeBuffer& devmode,
                      const std::string& title) {
    // Both layouts take the page size from the document DEVMODE, which already carries the
    // command's options, so the chosen paper decides where text lines wrap.
    PageSize page = PageSizeOf(devmode);
    if (input.samples)
        return {input.samples, SamplePages(input.samples, page, title)};
    TextPagesOf text = TextPages(input.text, page);
    // Wording follows the count: 1 gives "1 character of a.txt is ... and prints as ?", while 3
    // gives "3 characters of a.txt are ... and print as ?".
    bool one = text.unprintable == 1;
    if (text.unprintable)
        std::cerr << "qdhost: " << text.unprintable << (one ? " character of " : " characters of ")
                  << input.name << (one ? " is" : " are")
                  << " not in the page's character set (Latin-1) and print" << (one ? "s" : "")
                  << " as ?\n";
    // The count is taken before the pages are moved into the page source.
    int count = static_cast<int>(text.pages.size());
    return {count, ListedPages(std::move(text.pages))};
}

// The rendering plug-in of the printer's driver: its rendering module, or the kernel-mode
// renderer of the kernel-mode driver's folder.
std::unique_ptr<PsDriver> LoadRenderer(const HostPrinter& printer, const DriverFiles& files,
                                       bool kernel, const InstallableOptions& installed) {
    // Kernel mode always loads QDRENDK.DLL by name; user mode loads the driver's own rendering
    // module.
    std::u16string module = kernel ? u"QDRENDK.DLL" : WindowsFileOf(files.renderingModule);
    std::string error;
    auto driver = PsDriver::Load(module, kernel ? DriverMode::Kernel : DriverMode::User,
                                 {printer.name(), installed, printer.handle()}, error);
    if (!driver)
        throw Failure("cannot load the rendering plug-in " + qd::ToUtf8(module) + ": " + error);
    return driver;
}

// The job through the rendering plug-in into the spooler's job, page by page.
void RenderJob(const PsDriver& driver, const DevModeBuffer& devmode, const JobDescription& job,
               SpoolerJob& spool) {
    std::string error;
    // The plug-in merges the document DEVMODE first; an empty result is its refusal, with the
    // reason in `error`.
    DevModeBuffer merged = driver.MergeDevMode(devmode, OEMDM_MERGE, error);
    if (merged.empty())
        throw Failure("the rendering plug-in refuses the settings: " + error);
    // Starts as E_FAIL, so a refusal that never sets `result` still reports a failure code.
    HRESULT result = E_FAIL;
    DeviceSetup setup;
    setup.journal = false;
    std::unique_ptr<HostDevice> device = driver.EnableDevice(merged, setup, &result);
    if (!device)
        throw Failure("the rendering plug-in refuses the device: " +
                      CallFailure("EnablePDEV", result));
    bool printed = false;
    // The device is disabled on both paths, the exception path included, before any error goes on.
    // A false return from PrintJob becomes a Failure only after the device is disabled.
    try {
        printed = PrintJob(driver, *device, job, nullptr, &spool);
    } catch (...) {
        driver.DisableDevice(*device);
        throw;
    }
    driver.DisableDevice(*device);
    if (!printed)
        throw Failure("the job failed in a graphics call of the document");
}

// The job's bytes into the job file, whole or not at all; its size.
uint64_t WriteJobFile(const std::string& path, const JobBytes& bytes) {
    try {
        // The callback lets a signal stop the copy. On a copy error, ThrowIfStopped runs first, so
        // a stop is reported ahead of the copy's own error.
        return vpdc::CopyFileAtomically(bytes.fd(), path, [] { return StopSignal() != 0; });
    } catch (const vpdc::SourceError& error) {
        ThrowIfStopped();
        throw Failure(error.what());
    }
}

// The job through the plug-ins, its bytes into the job file; their size. A job that fails
// or is stopped is abandoned, its spool file deleted.
uint64_t PrintThrough(const PsDriver& driver, const DevModeBuffer& devmode,
                      JobDescription& description, SpoolerJob& job, const std::string& output) {
    try {
        // The description carries the spooler job's id, which exists only now, so it is set before
        // rendering.
        description.jobId = job.id();
        RenderJob(driver, devmode, description, job);
        // The job is finished before its bytes are taken and copied to the job file.
        job.Finish();
        JobBytes bytes = job.Take();
        return WriteJobFile(output, bytes);
    } catch (const HostError& error) {
        // Only HostError leads to Abandon, which returns the error that is thrown in its place.
        throw job.Abandon(error);
    }
}

// The output and input are checked before any state is touched. The state root and password key
// are set, and --user applied, before the printer is opened and the job made.
void RunPrint(const ParsedCommand& command, std::ostream& out) {
    std::optional<std::string> output = command.Value("--output");
    // An empty -o is refused the same way as a missing one.
    if (!output || output->empty())
        throw UsageError("print needs -o JOB.prn, the job file to write");
    JobInput input = ReadInput(command);
    SelectStateRoot(command);
    LoadPasswordKeySetting();
    if (std::optional<std::string> user = command.Value("--user")) {
        CheckQuotedName("the user name", *user);
        qd::SetCurrentUser(qd::ToUtf16(*user));
    }
    HostPrinter printer(command.arguments[0], PRINTER_ACCESS_USE);
    DriverFiles files = printer.Driver();
    InstallableOptions installed = ReadInstallableOptions(printer);
    CapabilityFile capabilities(qd::HostPathFromWindows(files.dataFile));
    SettingsLibrary library(WindowsFolderOf(files.renderingModule));
    bool kernel = command.Has("--kernel");
    std::unique_ptr<PsDriver> driver = LoadRenderer(printer, files, kernel, installed);
    DevModeBuffer devmode =
        DocumentDevMode(command, {printer, capabilities, installed, library}, files);

    // Without --job-name, the title is the input's file name or "qdhost sample"; it is checked for
    // quoting whether given or derived.
    std::string title = command.Value("--job-name").value_or(input.name);
    CheckQuotedName("the job name", title);
    std::u16string document = qd::ToUtf16(title);
    DocumentPages pages = PagesOf(input, devmode, title);
    // jobId starts at 0 and is set from the spooler job in PrintThrough.
    JobDescription description = {document, 0, pages.count, {}, std::move(pages.contents)};
    // From here a signal stops the job in good order; until here it ends the program, which
    // leaves nothing behind yet.
    StopSignals stopSignals;
    SpoolerJob job(printer, document, WindowsFolderOf(files.renderingModule));
    uint64_t size = PrintThrough(*driver, devmode, description, job, *output);
    // The hook library is named only when the job has one; the size is the number of bytes written
    // to the job file.
    out << "Job " << job.id() << " on \"" << command.arguments[0] << "\": " << pages.count
        << (pages.count == 1 ? " page" : " pages") << " through "
        << (kernel ? "QDRENDK.DLL" : qd::ToUtf8(WindowsFileOf(files.renderingModule)))
        << (job.hookName().empty() ? "" : " and " + qd::ToUtf8(job.hookName())) << ", " << size
        << " bytes in " << *output << "\n";
}

} // namespace

// Options come in this order: print's own, then the shared job-setting options, then --root. The
// help lists the settings fields in SettingsFields' order.
Command PrintCommand() {
    std::vector<OptionSyntax> options = {
        {"--output", "-o", "JOB.prn", "the job file to write (required)"},
        {"--pages", "", "N", "print N generated sample pages instead of INPUT"},
        {"--kernel", "", "", "render with the kernel-mode plug-in QDRENDK"},
        {"--user", "", "NAME", "the user who prints (default: the account's)"},
        {"--job-name", "", "NAME", "the document's name (default: the input's file name)"},
    };
    for (const OptionSyntax& option : JobSettingOptions())
        options.push_back(option);
    options.push_back(RootOption());
    std::string fields;
    for (const std::string& name : SettingsFields::FieldNames())
        fields += (fields.empty() ? "" : ", ") + name;
    return {{"print",
             {"NAME", "[INPUT]"},
             "print a job through the plug-ins into a job file",
             "Prints INPUT (a plain-text file, laid out on the chosen paper) or --pages N\n"
             "sample pages on the printer NAME, as the PostScript driver and the spooler do:\n"
             "a document DEVMODE through the plug-ins' DevMode calls with the options applied,\n"
             "a spooler job with the printer's spooler-side library, the rendering plug-in at\n"
             "every injection point of a DSC PostScript job, and the job stream (PJL and\n"
             "PostScript) written to JOB.prn. Passwords are stored enciphered, as the pages\n"
             "store them, and never shown.\n\n"
             "A user-defined paper: --custom-size 150x200mm or 6x9in (or --paper UserPaper\n"
             "with UserPaper_Width and UserPaper_Length in 0.1 mm, or UserPaper_WidthInch and\n"
             "UserPaper_LengthInch in 0.01 inch).\n\n"
             "--set FIELD=VALUE sets a field of the private settings record by its name to a\n"
             "number, an option keyword of the field's list (or its number) or the text of a\n"
             "text or password field; values the printer refuses are refused. Fields: " +
                 fields + ".",
             options},
            RunPrint};
}

} // namespace qdhost
