// Printing through the host: a 1000-page job through the whole of qdhost print (the document
// DEVMODE, the spooler job and its spooler-side library, the rendering plug-in at every
// injection point, the job file), the rendering alone (the plug-in's injection and hooks on
// each page), and the DevMode calls of both plug-ins. The job benchmarks report the job
// stream's bytes per second and pages per second (items); the DevMode benchmarks calls per
// second.
#include <capability_file.h>
#include <commands.h>
#include <driver_ui.h>
#include <installed_options.h>
#include <job_settings.h>
#include <page_content.h>
#include <program.h>
#include <ps_job.h>

#include "installed_printer.h"

#include <qd/platform.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

namespace {

constexpr int kPages = 1000;
using qdbench::kPrinter;
using qdbench::TheMachine;

std::vector<std::string> SampleJob(const std::string& output, bool kernel) {
    std::vector<std::string> command = {"print",       "T610",
                                        "--pages",     std::to_string(kPages),
                                        "--nup",       "2",
                                        "--duplex",    "long",
                                        "--watermark", "CONFIDENTIAL",
                                        "--retention", "secured",
                                        "--job-id",    "4711",
                                        "--password",  "1234",
                                        "-o",          output,
                                        "--root",      TheMachine().path()};
    if (kernel)
        command.push_back("--kernel");
    return command;
}

void ReportJob(benchmark::State& state, size_t bytes) {
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
    state.SetItemsProcessed(int64_t{kPages} * state.iterations());
    state.counters["job_bytes"] = static_cast<double>(bytes);
}

// The whole print command, in this process; argument 1 renders with QDRENDK.
void BM_PrintCommand(benchmark::State& state) {
    std::string output = TheMachine().path() + "/bench.prn";
    std::vector<std::string> command = SampleJob(output, state.range(0) != 0);
    for (auto _ : state) {
        std::ostringstream out, err;
        if (qdhost::RunProgram(command, out, err) != 0) {
            state.SkipWithError(err.str().c_str());
            return;
        }
    }
    ReportJob(state, std::filesystem::file_size(output));
}
BENCHMARK(BM_PrintCommand)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The document DEVMODE of the sample job, as the print command makes it.
qdhost::DevModeBuffer SampleDevMode() {
    qdhost::HostPrinter printer("T610", PRINTER_ACCESS_USE);
    qdhost::DriverFiles files = printer.Driver();
    qdhost::InstallableOptions installed = qdhost::ReadInstallableOptions(printer);
    qdhost::CapabilityFile capabilities(qd::HostPathFromWindows(files.dataFile));
    qdhost::SettingsLibrary library(qdhost::WindowsFolderOf(files.renderingModule));
    std::vector<std::string> words = SampleJob("unused.prn", false);
    words.erase(words.begin());
    qdhost::ParsedCommand command = qdhost::ParseCommand(qdhost::PrintCommand().syntax, words);
    return qdhost::DocumentDevMode(command, {printer, capabilities, installed, library}, files);
}

// The rendering plug-in's part of the sample job: a device enabled for its DEVMODE and every
// page through the plug-in's injection points and hooks.
void BM_RenderPages(benchmark::State& state) {
    TheMachine();
    bool kernel = state.range(0) != 0;
    std::string error;
    auto driver = qdhost::PsDriver::Load(
        kernel ? u"QDRENDK.DLL" : u"QDRENDU.DLL",
        kernel ? qdhost::DriverMode::Kernel : qdhost::DriverMode::User, {kPrinter, {}}, error);
    if (!driver) {
        state.SkipWithError(error.c_str());
        return;
    }
    qdhost::DevModeBuffer devmode = driver->MergeDevMode(SampleDevMode(), OEMDM_MERGE, error);
    qdhost::JobDescription job;
    job.documentName = u"bench";
    job.pages = kPages;
    job.pageContents = qdhost::SamplePages(kPages, qdhost::PageSizeOf(devmode), "bench");
    size_t bytes = 0;
    for (auto _ : state) {
        auto device = driver->EnableDevice(devmode, {}, nullptr);
        if (!device || !qdhost::PrintJob(*driver, *device, job)) {
            state.SkipWithError("the job failed");
            return;
        }
        bytes = device->stream.size();
        driver->DisableDevice(*device);
    }
    ReportJob(state, bytes);
}
BENCHMARK(BM_RenderPages)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A default DEVMODE and a merge of it, through the interface plug-in (argument 0) or the
// user-mode rendering plug-in (1).
void BM_DevModeCalls(benchmark::State& state) {
    TheMachine();
    std::string error;
    std::unique_ptr<qdhost::PsDriverUi> ui;
    std::unique_ptr<qdhost::PsDriver> driver;
    if (state.range(0) == 0)
        ui = qdhost::PsDriverUi::Load(u"QDUIPLUG.DLL", {kPrinter, {}}, error);
    else
        driver =
            qdhost::PsDriver::Load(u"QDRENDU.DLL", qdhost::DriverMode::User, {kPrinter, {}}, error);
    if (!ui && !driver) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        qdhost::DevModeBuffer made = ui ? ui->DefaultDevMode(error) : driver->DefaultDevMode(error);
        qdhost::DevModeBuffer merged = ui ? ui->MergeDevMode(made, OEMDM_MERGE, error)
                                          : driver->MergeDevMode(made, OEMDM_MERGE, error);
        benchmark::DoNotOptimize(merged);
    }
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_DevModeCalls)->Arg(0)->Arg(1);

} // namespace
