// qdhost print at scale, each job a whole qdhost process as a person runs it, timed from
// start to exit, with the process's peak memory (its maximum resident set):
//   BM_StartUp             qdhost --help, the start of the program and its libraries alone;
//   BM_OnePageJob          a one-page job;
//   BM_NupJob/N            N sample pages two to a sheet, and beside it in the same run
//                          psnup -2 on the same N pages as a DSC file: psnup_ms and the
//                          ratio x_psnup (qdhost's time over psnup's);
//   BM_Scaling             jobs of 1,000, 10,000 and 100,000 pages two to a sheet: the peak
//                          memory of the smallest and the largest (peak_MB_1k, peak_MB_100k)
//                          and ratio_100k_10k, the largest job's time over the 10,000-page
//                          job's.
// BM_StartUp and BM_OnePageJob give beside their times true_ms, the time of a bare process
// (true) on the same machine, below which no process starts and ends there.
// Run it with: build/bin/print_scale_bench (QDHOST=path/to/qdhost measures another build).
// psnup comes from the psutils package.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ProcessRun {
    double seconds;
    double peakMegabytes;
};

// Runs a program to its end with its output discarded; throws unless it exits with 0.
ProcessRun RunProcess(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage = {};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        throw std::runtime_error(command[0] + " failed");
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return {elapsed.count(), static_cast<double>(usage.ru_maxrss) / 1024};
}

// A state folder with the printer T610 installed, and the jobs' files, for the whole run.
class Machine {
public:
    Machine() : root_(fs::temp_directory_path() / ("print-scale-" + std::to_string(getpid()))) {
        const char* given = std::getenv("QDHOST");
        qdhost_ = given && *given ? given : QD_QDHOST;
        fs::create_directories(root_);
        RunProcess({qdhost_, "install", "T610", "--model", "T610P", "--root", root_.string()});
    }
    ~Machine() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    ProcessRun Help() const { return RunProcess({qdhost_, "--help"}); }

    // qdhost print of `pages` sample pages, `nup` to a sheet.
    ProcessRun Print(int pages, int nup = 2) const {
        return RunProcess({qdhost_, "print", "T610", "--pages", std::to_string(pages), "--nup",
                           std::to_string(nup), "-o", File("job.prn"), "--root", root_.string()});
    }

    // psnup -2 on the same pages, as the DSC PostScript of the one-up job.
    ProcessRun Psnup(int pages) {
        return RunProcess({"psnup", "-q", "-2", DscFile(pages), File("psnup.ps")});
    }

private:
    std::string File(const std::string& name) const { return (root_ / name).string(); }

    // The PostScript of a one-up job of the pages, without the job header in front of it and
    // the end of job behind it; made once.
    const std::string& DscFile(int pages) {
        std::string& path = dscFiles_[pages];
        if (!path.empty())
            return path;
        Print(pages, 1);
        path = File("pages-" + std::to_string(pages) + ".ps");
        std::ifstream in(File("job.prn"), std::ios::binary);
        std::ofstream out(path, std::ios::binary);
        std::string line;
        while (std::getline(in, line) && line.rfind("%!PS-Adobe", 0) != 0) {
        }
        while (in && line.rfind("\x1b%-12345X", 0) != 0) {
            out << line << '\n';
            std::getline(in, line);
        }
        return path;
    }

    fs::path root_;
    std::string qdhost_;
    std::map<int, std::string> dscFiles_;
};

Machine& TheMachine() {
    static Machine machine;
    return machine;
}

double BareProcessSeconds() {
    return RunProcess({"true"}).seconds;
}

void BM_StartUp(benchmark::State& state) {
    double bare = 0;
    for (auto _ : state) {
        ProcessRun run = TheMachine().Help();
        state.SetIterationTime(run.seconds);
        bare += BareProcessSeconds();
    }
    state.counters["true_ms"] = 1000 * bare / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StartUp)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OnePageJob(benchmark::State& state) {
    double peak = 0, bare = 0;
    for (auto _ : state) {
        ProcessRun run = TheMachine().Print(1, 1);
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakMegabytes);
        bare += BareProcessSeconds();
    }
    state.counters["peak_MB"] = peak;
    state.counters["true_ms"] = 1000 * bare / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OnePageJob)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_NupJob(benchmark::State& state) {
    int pages = static_cast<int>(state.range(0));
    double qdhost = 0, psnup = 0, peak = 0;
    for (auto _ : state) {
        ProcessRun run = TheMachine().Print(pages);
        ProcessRun peer = TheMachine().Psnup(pages);
        state.SetIterationTime(run.seconds);
        qdhost += run.seconds;
        psnup += peer.seconds;
        peak = std::max(peak, run.peakMegabytes);
    }
    state.counters["peak_MB"] = peak;
    state.counters["psnup_ms"] = 1000 * psnup / static_cast<double>(state.iterations());
    state.counters["x_psnup"] = qdhost / psnup;
}
BENCHMARK(BM_NupJob)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(
    benchmark::kMillisecond);

void BM_Scaling(benchmark::State& state) {
    double small = 0, large = 0, peakSmall = 0, peakLarge = 0;
    for (auto _ : state) {
        peakSmall = std::max(peakSmall, TheMachine().Print(1000).peakMegabytes);
        ProcessRun ten = TheMachine().Print(10000);
        ProcessRun hundred = TheMachine().Print(100000);
        state.SetIterationTime(hundred.seconds);
        small += ten.seconds;
        large += hundred.seconds;
        peakLarge = std::max(peakLarge, hundred.peakMegabytes);
    }
    state.counters["peak_MB_1k"] = peakSmall;
    state.counters["peak_MB_100k"] = peakLarge;
    state.counters["ratio_100k_10k"] = large / small;
}
BENCHMARK(BM_Scaling)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
