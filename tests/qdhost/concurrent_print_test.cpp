// qdhost print from many processes at once, on one printer and one state folder: every job
// succeeds with an id of its own, its job file holds its own pages and no other job's, and
// no spool file stays behind; a kernel-mode job names its own document and user or none,
// never another job's.
#include "support/host_fixture.h"

#include <pjl_job.h>

#include <deque>
#include <set>
#include <sstream>

namespace {

struct ConcurrentJob {
    int pages;
    std::string name;
    std::string file; // the job file
    std::string log;  // what the program wrote
    std::vector<std::string> options = {};
    pid_t pid = -1;
    int exitCode = -1;
};

// The pages a job's PostScript begins.
int PagesIn(const std::string& postscript) {
    int pages = 0;
    std::istringstream lines(postscript);
    for (std::string line; std::getline(lines, line);)
        pages += line.rfind("%%Page: ", 0) == 0;
    return pages;
}

class ConcurrentPrintTest : public qdtest::HostTest {
protected:
    void SetUp() override { Install({"--model", "T610P"}); }

    std::string File(const std::string& name) const { return root.path() + "/" + name; }

    // Runs a qdhost print process for each job, `atOnce` of them at a time: the next starts
    // as soon as the oldest one running ends.
    void RunAtOnce(std::vector<ConcurrentJob>& jobs, size_t atOnce) {
        std::deque<ConcurrentJob*> running;
        for (ConcurrentJob& job : jobs) {
            if (running.size() == atOnce) {
                Wait(*running.front());
                running.pop_front();
            }
            std::vector<std::string> arguments = {
                "print",      "T610",   "--pages", std::to_string(job.pages),
                "--job-name", job.name, "-o",      job.file};
            arguments.insert(arguments.end(), job.options.begin(), job.options.end());
            job.pid = qdtest::StartQdhost(arguments, root.path(), job.log);
            running.push_back(&job);
        }
        for (ConcurrentJob* job : running)
            Wait(*job);
    }

private:
    static void Wait(ConcurrentJob& job) {
        job.exitCode = job.pid > 0 ? qdtest::WaitForProgram(job.pid) : 127;
    }
};

TEST_F(ConcurrentPrintTest, EveryJobSucceedsWithAnIdOfItsOwnAndOnlyItsOwnPages) {
    constexpr int kJobs = 40;
    std::vector<ConcurrentJob> jobs;
    for (int i = 0; i < kJobs; ++i) {
        std::string number = std::to_string(i);
        jobs.push_back({1 + i % 7, "job " + number, File("job" + number + ".prn"),
                        File("job" + number + ".log")});
    }
    RunAtOnce(jobs, 8);

    std::set<unsigned long> ids;
    for (const ConcurrentJob& job : jobs) {
        SCOPED_TRACE(job.name);
        std::string output = qdtest::ReadHostFile(job.log);
        EXPECT_EQ(job.exitCode, 0) << output;
        if (job.exitCode != 0 || output.rfind("Job ", 0) != 0)
            continue;
        EXPECT_TRUE(ids.insert(std::stoul(output.substr(4))).second)
            << "id given twice: " << output;
        qdhost::PjlJob printed;
        std::string error;
        ASSERT_TRUE(qdhost::ParsePjlJob(qdtest::ReadHostFile(job.file), printed, error)) << error;
        const qdhost::PjlLine* name = qdhost::FindPjlSet(printed, "JOBNAME");
        EXPECT_EQ(name ? name->value : "<no line>", job.name);
        EXPECT_EQ(PagesIn(printed.postscript), job.pages);
        EXPECT_TRUE(printed.endOfJob);
    }
    EXPECT_EQ(SpoolFiles(), std::vector<std::string>());
}

// The kernel-mode renderer reads the names from the one job-information file, which the
// document started last holds: a job takes them only when the file is its own.
TEST_F(ConcurrentPrintTest, AKernelModeJobNamesItsOwnDocumentAndUserOrNone) {
    constexpr int kJobs = 96;
    std::vector<ConcurrentJob> jobs;
    for (int i = 0; i < kJobs; ++i) {
        std::string number = std::to_string(i);
        jobs.push_back({1,
                        "job " + number,
                        File("job" + number + ".prn"),
                        File("job" + number + ".log"),
                        {"--kernel", "--user", "user" + number}});
    }
    RunAtOnce(jobs, 16);

    int named = 0;
    for (const ConcurrentJob& job : jobs) {
        SCOPED_TRACE(job.name);
        ASSERT_EQ(job.exitCode, 0) << qdtest::ReadHostFile(job.log);
        qdhost::PjlJob printed;
        std::string error;
        ASSERT_TRUE(qdhost::ParsePjlJob(qdtest::ReadHostFile(job.file), printed, error)) << error;
        const qdhost::PjlLine* name = qdhost::FindPjlSet(printed, "JOBNAME");
        const qdhost::PjlLine* user = qdhost::FindPjlSet(printed, "USERNAME");
        ASSERT_TRUE(name && user);
        std::pair<std::string, std::string> names = {name->value, user->value};
        if (names.first.empty() && names.second.empty())
            continue;
        EXPECT_EQ(names, std::make_pair(job.name, job.options.back()));
        ++named;
    }
    EXPECT_GT(named, 0) << "no job named itself";
}

} // namespace
