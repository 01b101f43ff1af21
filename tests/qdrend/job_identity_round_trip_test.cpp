// The identity of one job in both builds: QDSPLUM records the document it starts in
// XPPINFO.INF, the kernel-mode renderer reads it back, the user-mode renderer asks the spooler
// and the notification library itself, and both write the same PJL job header.
#include "job_stream_fixture.h"
#include "spooled_printer.h"

#include <job_identity_values.h>
#include <notify_stand_in.h>

#include <qd/kernel_control.h>
#include <qd/net_control.h>
#include <qd/platform.h>

#include <gmock/gmock.h>

using namespace qdtest;

namespace {

class RoundTripTest : public RootedTest {
protected:
    // Fixes the NetBIOS adapter list and the clock so both builds see the same machine and job
    // time, then installs each build's files in its own driver folder.
    void SetUp() override {
        qd::SetNetbiosAdapters({kAdapter});
        StopClockAtJobTime();
        ASSERT_NE(printer.handle(), nullptr);
        for (const char* file : {"QDRENDU.DLL", "QDDEVCAP.VPD", "QDSPLUM.DLL"})
            Install(file, qdhost::DriverMode::User);
        for (const char* file : {"QDRENDK.DLL", "QDDEVCAP.VPD"})
            Install(file, qdhost::DriverMode::Kernel);
        InstallNotifyLibrary(qdhost::DriverFolder(qdhost::DriverMode::User));
    }
    void TearDown() override { qd::ResetNetbios(); }

    static void Install(const char* file, qdhost::DriverMode mode) {
        std::string error;
        ASSERT_TRUE(qdhost::InstallDriverFile(DriverDir() + "/" + file, mode, error)) << error;
    }

    // The spooler starts the document: QDSPLUM's start of a document, as the spooler calls it.
    DWORD StartDocument(const std::u16string& document) {
        // The spooler job belongs to "dave"; the hook is then called as SYSTEM, so the header's
        // USERNAME must come from the job rather than from the calling account.
        DWORD jobId = printer.StartDocument(document, u"dave");
        HMODULE hook = LoadLibraryW(
            (qdhost::DriverFolder(qdhost::DriverMode::User) + u"\\QDSPLUM.DLL").c_str());
        EXPECT_NE(hook, nullptr);
        auto startDoc = reinterpret_cast<HANDLE(WINAPI*)(HANDLE, DWORD)>(
            GetProcAddress(hook, "DrvSplStartDoc"));
        auto closeDoc =
            reinterpret_cast<BOOL(WINAPI*)(HANDLE)>(GetProcAddress(hook, "DrvSplClose"));
        qd::SetCurrentUser(u"SYSTEM");
        // The start of a document is what records the job's identity, and the handle is closed and
        // the library freed before the renderers run.
        HANDLE started = startDoc(printer.documentHandle(), jobId);
        EXPECT_NE(started, nullptr);
        closeDoc(started);
        FreeLibrary(hook);
        return jobId;
    }

    // The header the build writes for the job, stored in a box.
    std::vector<std::string> Header(const char* module, qdhost::DriverMode mode,
                                    const std::u16string& document, DWORD jobId) {
        // Each build is loaded against the same spooled printer handle so it reads the identity
        // recorded for this job.
        qdhost::PrinterSettings settings;
        settings.name = kSpooledPrinterName;
        settings.handle = printer.handle();
        std::string error;
        auto driver = qdhost::PsDriver::Load(qd::ToUtf16(module), mode, settings, error);
        EXPECT_TRUE(driver) << error;
        // An empty header makes the later comparison fail instead of dereferencing a driver that
        // did not load.
        if (!driver)
            return {};
        qdhost::DevModeBuffer devmode = driver->DefaultDevMode(error);
        // Sets JobRetention in the private part of the default DEVMODE so both builds print with
        // the same retention setting.
        reinterpret_cast<DocSettings*>(devmode.privatePart())->JobRetention = 1;
        auto device = driver->EnableDevice(devmode, {}, nullptr);
        qdhost::JobDescription description;
        description.documentName = document;
        description.jobId = jobId;
        EXPECT_TRUE(qdhost::PrintJob(*driver, *device, description));
        driver->DisableDevice(*device);
        qdhost::PjlJob job;
        EXPECT_TRUE(qdhost::ParsePjlJob(device->stream, job, error)) << error;
        return HeaderLines(job);
    }

    SpooledPrinter printer;
};

TEST_F(RoundTripTest, BothBuildsNameTheJobAlike) {
    // One ASCII name and one with non-ASCII characters, so the UTF-8 form of JOBNAME is compared
    // across both builds.
    for (const std::u16string& document :
         {std::u16string(u"Minutes"),
          std::u16string(u"Budget 2025 \u2013 r\u00E9vision finale du plan")}) {
        SCOPED_TRACE(qd::ToUtf8(document));
        DWORD jobId = StartDocument(document);
        std::vector<std::string> kernel =
            Header("QDRENDK.DLL", qdhost::DriverMode::Kernel, document, jobId);
        std::vector<std::string> user =
            Header("QDRENDU.DLL", qdhost::DriverMode::User, document, jobId);
        // The kernel and user builds must write identical header lines, not just the three checked
        // below.
        EXPECT_EQ(kernel, user);
        EXPECT_THAT(kernel, ::testing::Contains("USERNAME = \"dave\""));
        EXPECT_THAT(kernel, ::testing::Contains("JOBNAME = \"" + qd::ToUtf8(document) + "\""));
        EXPECT_THAT(kernel, ::testing::Contains(std::string("DRIVERJOBID = \"") +
                                                kJobIdOfThisMachine + "\""));
    }
}

} // namespace
