// Telling QDNOTIFY about a job: where the library is looked for, and the outcomes of a
// missing library, a missing entry, a failing call and a rewritten identifier.
#include <common/notify_print_job.h>

#include <job_identity_values.h>
#include <notify_stand_in.h>
#include <qd/kernel_control.h>
#include <qd/platform.h>
#include <temp_root.h>

#include <gmock/gmock.h>

#include <string>

using namespace qdtest;
using ::testing::MatchesRegex;

namespace {

constexpr char16_t kCallerFolder[] = u"C:\\Driver";
constexpr char16_t kDriverFolder3[] = u"C:\\WINDOWS\\System32\\spool\\drivers\\w32x86\\3";
constexpr char kFreshId[] = "001B213C4D5E[0-9A-F]{14}";

class NotifyPrintJobTest : public RootedTest {
protected:
    void SetUp() override {
        qd::SetNetbiosAdapters({kAdapter});
        CopyHostFile(PlainModule(), qd::HostPathFromWindows(u"C:\\Driver\\PLAIN.DLL"));
        caller = LoadLibraryW(u"C:\\Driver\\PLAIN.DLL");
        ASSERT_NE(caller, nullptr);
    }
    void TearDown() override {
        FreeLibrary(caller);
        qd::ResetNetbios();
    }

    static std::string PlainModule() { return std::string(QD_FIXTURE_DIR) + "/PLAIN.DLL"; }

    // Runs the notification and answers its result; the identifier lands in `id`.
    BOOL Notify(HMODULE module, const char16_t* printer = u"Office T610") {
        std::memset(&id, '#', sizeof id);
        return NotifyPrintJob(module, printer, &id, kNotifyVersionRenderer);
    }
    std::string Id() const { return std::string(id.Text); }

    HMODULE caller = nullptr;
    DriverJobId id;
};

TEST_F(NotifyPrintJobTest, HandsAFreshIdentifierAndThePrinterName) {
    InstallNotifyLibrary(kCallerFolder);
    qd::SetAnsiCodePage(1252);
    EXPECT_TRUE(Notify(caller, u"Drucker B\u00fcro"));
    EXPECT_THAT(Id(), MatchesRegex(kFreshId));
    auto calls = NotifyCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].printerName, "Drucker B\xfcro");
    EXPECT_EQ(calls[0].received, Id());
    EXPECT_EQ(calls[0].returned, Id());
}

TEST_F(NotifyPrintJobTest, KeepsTheIdentifierTheLibraryRewrote) {
    InstallNotifyLibrary(kCallerFolder);
    SetNotifyRewrite(u"0123456789ABCDEF0123456789-and-more");
    EXPECT_TRUE(Notify(caller));
    EXPECT_EQ(Id(), "0123456789ABCDEF0123456789");
    EXPECT_THAT(NotifyCalls().at(0).received, MatchesRegex(kFreshId));
}

TEST_F(NotifyPrintJobTest, AFailingCallStillLeavesItsIdentifier) {
    InstallNotifyLibrary(kCallerFolder);
    SetNotifyResult(5);
    EXPECT_FALSE(Notify(caller));
    EXPECT_THAT(Id(), MatchesRegex(kFreshId));
}

TEST_F(NotifyPrintJobTest, WithoutLibraryOrEntryNoIdentifier) {
    // No library beside the caller: not looked for in the driver directory.
    InstallNotifyLibrary(kDriverFolder3);
    EXPECT_FALSE(Notify(caller));
    EXPECT_EQ(Id(), "");
    EXPECT_THAT(NotifyCalls(), ::testing::IsEmpty());

    // A library without the entry: told nothing, and no identifier.
    CopyHostFile(PlainModule(), qd::HostPathFromWindows(u"C:\\Driver\\QDNOTIFY.DLL"));
    EXPECT_TRUE(Notify(caller));
    EXPECT_EQ(Id(), "");

    EXPECT_FALSE(Notify(caller, nullptr));
    EXPECT_EQ(Id(), "");
}

TEST_F(NotifyPrintJobTest, WithoutACallerTheDriverDirectoryOfTheVersion) {
    EXPECT_FALSE(Notify(nullptr));
    InstallNotifyLibrary(kDriverFolder3);
    EXPECT_TRUE(Notify(nullptr));
    EXPECT_THAT(Id(), MatchesRegex(kFreshId));
    EXPECT_TRUE(NotifyPrintJob(nullptr, u"Office T610", nullptr, kNotifyVersionRenderer));
    EXPECT_EQ(NotifyCalls().size(), 2u);
}

} // namespace
