// A job handed to a spool while it is printed, in both builds: the spool receives the same
// bytes as the job held whole, the part before the pages and then each page between its page
// brackets, also across a change of device; the device keeps nothing back; and a spool that
// refuses a page ends the job there.
#include "job_stream_fixture.h"

#include <job_identity_values.h>

#include <cstddef>
#include <stdexcept>

using namespace qdtest;

namespace {

// The parts a spool receives: the bytes before the first page, each page's bytes, and any
// bytes written after a page ended and before the next began.
class RecordingSpool final : public qdhost::JobSpool {
public:
    explicit RecordingSpool(int refusedPage = 0) : refusedPage_(refusedPage) {}

    void StartPage() override {
        EXPECT_FALSE(inPage) << "a page starts inside page " << pages.size();
        if (static_cast<int>(pages.size()) + 1 == refusedPage_)
            throw std::runtime_error("the spool refuses the page");
        pages.emplace_back();
        inPage = true;
    }
    void Write(std::string_view bytes) override {
        (inPage ? pages.back() : pages.empty() ? header : between) += bytes;
    }
    void EndPage() override {
        EXPECT_TRUE(inPage) << "a page ends that never started";
        inPage = false;
    }

    std::string Whole() const {
        std::string whole = header;
        for (const std::string& page : pages)
            whole += page;
        return whole + between;
    }

    std::string header;
    std::vector<std::string> pages;
    std::string between;
    bool inPage = false;

private:
    int refusedPage_;
};

struct SpoolCase {
    const char* name;
    int nupCode;
    int pages;
    bool watermark;
    int resetPage; // the page before which the application resets the DEVMODE; 0 for none
};

const SpoolCase kSpoolCases[] = {
    {"one page", 0, 1, false, 0},
    {"2-up, odd page count, watermark", 1, 5, true, 0},
    {"4-up, a reset inside a sheet", 2, 7, false, 3},
    {"one page per side, a reset", 0, 4, true, 2},
};

class JobSpoolTest : public JobStreamTest {
protected:
    void SetUp() override {
        JobStreamTest::SetUp();
        StopClockAtJobTime();
    }
    void TearDown() override {
        qd::ReleaseClock();
        JobStreamTest::TearDown();
    }

    qdhost::JobDescription Describe(const SpoolCase& c) {
        Settings().Nup = c.nupCode;
        if (c.watermark) {
            Settings().Watermark = 1;
            SetWideText(offsetof(DocSettings, WatermarkRecord.Text), u"DRAFT");
            SetWideText(offsetof(DocSettings, WatermarkRecord.FontFace), u"Helvetica");
        }
        qdhost::JobDescription job;
        job.documentName = u"Spooled";
        job.jobId = 9;
        job.pages = c.pages;
        if (c.resetPage) {
            qdhost::DevModeBuffer turned = devmode;
            turned.publicPart()->dmOrientation = DMORIENT_LANDSCAPE;
            job.resets[c.resetPage] = turned;
        }
        return job;
    }

    // Prints the job into the spool; the device's stream after the job.
    std::string Spool(const qdhost::JobDescription& job, RecordingSpool& spool, bool printed) {
        auto device = Enable(devmode);
        EXPECT_TRUE(device);
        if (!device)
            return "";
        if (printed) {
            EXPECT_TRUE(qdhost::PrintJob(*driver, *device, job, nullptr, &spool));
        } else {
            EXPECT_THROW(qdhost::PrintJob(*driver, *device, job, nullptr, &spool),
                         std::runtime_error);
        }
        std::string left = device->stream;
        driver->DisableDevice(*device);
        return left;
    }
};

TEST_P(JobSpoolTest, ReceivesTheWholeJobPageByPage) {
    for (const SpoolCase& c : kSpoolCases) {
        SCOPED_TRACE(c.name);
        devmode = DefaultDevMode();
        qdhost::JobDescription job = Describe(c);
        std::string whole = Print(job).stream;
        RecordingSpool spool;
        EXPECT_EQ(Spool(job, spool, true), "") << "the device keeps no bytes back";
        EXPECT_EQ(spool.Whole(), whole);
        EXPECT_FALSE(spool.inPage) << "the last page is ended";
        EXPECT_EQ(spool.between, "") << "every byte after the header belongs to a page";
        EXPECT_EQ(spool.header.find("%%Page:"), std::string::npos);
        ASSERT_EQ(spool.pages.size(), static_cast<size_t>(c.pages));
        for (int page = 1; page <= c.pages; ++page) {
            std::string comment = "%%Page: " + std::to_string(page) + " " + std::to_string(page);
            const std::string& bytes = spool.pages[page - 1];
            EXPECT_EQ(bytes.rfind(comment + "\n", 0), 0u) << "page " << page;
            EXPECT_EQ(bytes.find("%%Page:", 1), std::string::npos) << "page " << page;
        }
    }
}

TEST_P(JobSpoolTest, ARefusedPageEndsTheJobThere) {
    qdhost::JobDescription job = Describe(kSpoolCases[1]);
    RecordingSpool spool(3);
    Spool(job, spool, false);
    EXPECT_EQ(spool.pages.size(), 2u);
    EXPECT_FALSE(spool.inPage) << "the page before the refused one was ended";
    EXPECT_EQ(spool.Whole().find("%%Trailer"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Builds, JobSpoolTest, ::testing::ValuesIn(kRenderBuilds), BuildName);

} // namespace
