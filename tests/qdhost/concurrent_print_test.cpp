// qdhost print from many processes at once, on one printer and one state folder: every job
// succeeds with an id of its own, its job file holds its own pages and no other job's, and
// no spool file stays behind.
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
            job.pid = qdtest::StartQdhost({"print", "T610", "--pages", std::to_string(job.pages),
                                           "--job-name", job.name, "-o", job.file},
                                          root.path(), job.log);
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

} // namespace
