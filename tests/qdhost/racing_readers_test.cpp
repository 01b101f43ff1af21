// qdhost commands that read a printer while another program makes or changes it: programs
// that ask for a printer while it is being installed fail with "no printer" until it is
// there and never make its install fail, nor leave a lock file of a printer that is not
// there; a printer read while it grows is read whole.
#include "support/host_fixture.h"

#include <qd/platform.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <csignal>
#include <filesystem>
#include <set>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::u16string kShortPort = u"a.example";
const std::u16string kLongPort = std::u16string(200, u'h') + u".example";

class RacingReadersTest : public qdtest::HostTest {
protected:
    void SetUp() override { Install(); }

    std::string Log(const std::string& name) const { return root.path() + "/" + name + ".log"; }

    // Whether a reader's run ended as one may while the printer is being installed: read,
    // or not there yet.
    static bool EndedAsItMay(int exitCode, const std::string& log, const std::string& printer) {
        std::string notThere = "qdhost: no printer named \"" + printer + "\" (nearest: ";
        return exitCode == 0 || (exitCode == 1 && log.rfind(notThere, 0) == 0 &&
                                 std::count(log.begin(), log.end(), '\n') == 1);
    }

    // A process that opens the printer again and again, each time as a program that has not
    // looked at it before, until it is there: exit 0, or 1 when it is not there within the
    // time, 2 when opening it fails otherwise.
    static pid_t StartAsker(const std::string& printer) {
        pid_t child = fork();
        if (child != 0)
            return child;
        std::u16string name = qd::ToUtf16(printer);
        for (auto end = Clock::now() + std::chrono::seconds(20); Clock::now() < end;) {
            qd::ResetProcessState();
            HANDLE handle = nullptr;
            if (OpenPrinterW(name.data(), &handle, nullptr)) {
                ClosePrinter(handle);
                _exit(0);
            }
            if (DWORD error = GetLastError(); error != ERROR_INVALID_PRINTER_NAME) {
                std::fprintf(stderr, "opening %s failed with error %lu\n", printer.c_str(),
                             static_cast<unsigned long>(error));
                _exit(2);
            }
        }
        _exit(1);
    }

    // A process that changes the printer's port between a short and a long address, again
    // and again, until it is stopped: the printer grows and shrinks under its readers.
    static pid_t StartGrower() {
        pid_t child = fork();
        if (child != 0)
            return child;
        qd::ResetProcessState();
        HANDLE printer = nullptr;
        PRINTER_DEFAULTSW defaults = {nullptr, nullptr, PRINTER_ALL_ACCESS};
        DWORD needed = 0;
        if (!OpenPrinterW(const_cast<LPWSTR>(u"T610"), &printer, &defaults))
            _exit(2);
        GetPrinterW(printer, 2, nullptr, 0, &needed);
        std::vector<BYTE> buffer(needed);
        if (!GetPrinterW(printer, 2, buffer.data(), needed, &needed))
            _exit(2);
        auto& info = *reinterpret_cast<PRINTER_INFO_2W*>(buffer.data());
        std::u16string ports[] = {kShortPort, kLongPort};
        for (unsigned change = 0;; ++change) {
            info.pPortName = ports[change % 2].data();
            if (!SetPrinterW(printer, 2, buffer.data(), 0))
                _exit(2);
        }
    }
};

// Each round installs a new printer while qdhost prints and shows start at moments within
// its first 50 ms, and two processes ask for it all the time.
TEST_F(RacingReadersTest, ProgramsAskingForAPrinterBeingInstalledNeverFailItsInstall) {
    constexpr int kRounds = 30, kReaders = 8;
    for (int round = 0; round < kRounds; ++round) {
        std::string printer = "T" + std::to_string(611 + round);
        pid_t install = qdtest::StartQdhost({"install", printer}, root.path(), Log("install"));
        ASSERT_GT(install, 0);
        pid_t askers[] = {StartAsker(printer), StartAsker(printer)};
        std::vector<pid_t> readers;
        for (int i = 0; i < kReaders; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(6));
            std::string n = std::to_string(i);
            std::vector<std::string> command = {"show", printer};
            if (i % 4 != 3)
                command = {"print", printer, "--pages", "1", "-o", root.path() + "/job" + n};
            readers.push_back(qdtest::StartQdhost(command, root.path(), Log("reader" + n)));
        }
        ASSERT_EQ(qdtest::WaitForProgram(install), 0)
            << printer << ": " << qdtest::ReadHostFile(Log("install"));
        for (pid_t asker : askers)
            EXPECT_EQ(qdtest::WaitForProgram(asker), 0) << printer;
        for (int i = 0; i < kReaders; ++i) {
            std::string log = Log("reader" + std::to_string(i));
            int exitCode = qdtest::WaitForProgram(readers[i]);
            EXPECT_TRUE(EndedAsItMay(exitCode, qdtest::ReadHostFile(log), printer))
                << printer << " exit " << exitCode << ": " << qdtest::ReadHostFile(log);
        }
    }
    std::set<std::string> locks, printers;
    for (auto& entry : fs::directory_iterator(root.path() + "/spool/printers"))
        (entry.path().extension() == ".lock" ? locks : printers).insert(entry.path().stem());
    for (const std::string& lock : locks)
        EXPECT_TRUE(printers.count(lock)) << lock << ".lock is of no printer";
    EXPECT_EQ(locks.size(), kRounds + 1u);
}

// Shows, two at a time, while another process makes the printer grow and shrink: each
// reads the printer whole, whichever port it finds.
TEST_F(RacingReadersTest, APrinterReadWhileItGrowsIsReadWhole) {
    constexpr int kRounds = 100;
    pid_t grower = StartGrower();
    ASSERT_GT(grower, 0);
    int failed = 0;
    for (int round = 0; round < kRounds && failed < 3; ++round) {
        pid_t shows[] = {qdtest::StartQdhost({"show", "T610"}, root.path(), Log("show0")),
                         qdtest::StartQdhost({"show", "T610"}, root.path(), Log("show1"))};
        for (int i = 0; i < 2; ++i) {
            int exitCode = qdtest::WaitForProgram(shows[i]);
            std::string log = qdtest::ReadHostFile(Log("show" + std::to_string(i)));
            bool whole = exitCode == 0 && (log.find(qd::ToUtf8(kShortPort)) != std::string::npos ||
                                           log.find(qd::ToUtf8(kLongPort)) != std::string::npos);
            failed += !whole;
            EXPECT_TRUE(whole) << "round " << round << ", exit " << exitCode << ": "
                               << log.substr(0, log.find('\n'));
        }
    }
    kill(grower, SIGKILL);
    EXPECT_EQ(qdtest::WaitForProgram(grower), 128) << "the grower stopped by itself";
}

} // namespace
