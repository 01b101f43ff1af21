// Stores whose lock another process holds and does not let go: a call waits for it, tells
// the observer once the wait lasts, and gives up at the bound with ERROR_TIMEOUT, the lock
// file and its holder named; a hold that ends is waited out. Readers of stores that are not
// there make no lock file.
#include "journaled_store_fixture.h"

#include <held_lock.h>
#include <qd/lock_wait.h>
#include <qd/state_problems.h>

#include <cstdlib>
#include <filesystem>
#include <set>

using namespace qdtest;

namespace {

class HeldLockTest : public JournaledStoreTest {
protected:
    void TearDown() override {
        qd::SetLockWaitObserver(nullptr);
        unsetenv("QD_LOCK_WAIT_SECONDS");
        JournaledStoreTest::TearDown();
    }

    std::string LockFile() const { return Base() + ".lock"; }

    // The result of reading the value "Mode".
    DWORD Query() {
        BYTE data[16];
        DWORD size = sizeof data, type = 0;
        if (UserKey())
            return RegQueryValueExW(key, u"Mode", nullptr, &type, data, &size);
        return GetPrinterDataW(admin, const_cast<LPWSTR>(u"Mode"), &type, data, size, &size);
    }

    static bool Said(const std::string& text) {
        for (const qd::StateProblem& problem : qd::StateProblems())
            if (problem.text == text && problem.refused)
                return true;
        return false;
    }
};

TEST_P(HeldLockTest, AWaitThatLastsIsToldOnceAndGivesUpAtTheBound) {
    ASSERT_EQ(Set(u"Mode", {1}), DWORD(ERROR_SUCCESS));
    setenv("QD_LOCK_WAIT_SECONDS", "1.5", 1);
    HeldLock held(LockFile());
    ASSERT_GT(held.pid(), 0);
    std::vector<qd::LockWait> told;
    qd::SetLockWaitObserver([&](const qd::LockWait& wait) { told.push_back(wait); });

    EXPECT_EQ(Query(), DWORD(ERROR_TIMEOUT));
    EXPECT_EQ(Set(u"Mode", {2}), DWORD(ERROR_TIMEOUT));

    std::string heldBy =
        "the state file " + LockFile() + " is held by process " + std::to_string(held.pid());
    // The second call gives up at once on the holder that did not let go.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].file, LockFile());
    EXPECT_EQ(told[0].text, heldBy + "; waiting for it up to 1.5 s");
    EXPECT_TRUE(Said(heldBy + " and was not let go within 1.5 s"));
    held.LetGo();
    EXPECT_EQ(Get(u"Mode"), std::vector<BYTE>{1});
}

TEST_P(HeldLockTest, AHoldThatEndsIsWaitedOut) {
    ASSERT_EQ(Set(u"Mode", {1}), DWORD(ERROR_SUCCESS));
    HeldLock held(LockFile());
    ASSERT_GT(held.pid(), 0);
    int told = 0;
    qd::SetLockWaitObserver([&](const qd::LockWait&) {
        ++told;
        held.LetGo();
    });
    EXPECT_EQ(Set(u"Mode", {2}), DWORD(ERROR_SUCCESS));
    EXPECT_EQ(told, 1);
    EXPECT_EQ(Get(u"Mode"), std::vector<BYTE>{2});
}

INSTANTIATE_TEST_SUITE_P(Stores, HeldLockTest,
                         ::testing::Values(Store::kUserKey, Store::kPrinterData),
                         [](const auto& info) {
                             return info.param == Store::kUserKey ? "UserKey" : "PrinterData";
                         });

class AbsentStoreTest : public SpoolerTest {
protected:
    std::set<std::string> Files() const {
        std::set<std::string> files;
        for (auto& entry : std::filesystem::recursive_directory_iterator(root.path()))
            files.insert(entry.path());
        return files;
    }
};

// A printer, a user's hive or the machine's hive that is not there is read without making a
// lock file; a printer whose lock file went gets it again, so that it is locked.
TEST_F(AbsentStoreTest, ReadersMakeNoLockFileForWhatIsNotThere) {
    std::set<std::string> before = Files();
    EXPECT_EQ(Open(PRINTER_ACCESS_USE, u"NOSUCH"), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PRINTER_NAME));
    qd::SetCurrentUser(u"nobody");
    HKEY key = nullptr;
    for (HKEY hive : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        EXPECT_EQ(RegOpenKeyExW(hive, u"Software\\NOSUCH", 0, KEY_READ, &key),
                  ERROR_FILE_NOT_FOUND);
        EXPECT_EQ(RegQueryValueExW(hive, u"NOSUCH", nullptr, nullptr, nullptr, nullptr),
                  ERROR_FILE_NOT_FOUND);
    }
    EXPECT_EQ(Files(), before);

    std::string lockFile = root.path() + "/spool/printers/" + qd::StateFileName(kPrinter) + ".lock";
    ASSERT_TRUE(std::filesystem::remove(lockFile));
    qd::ResetProcessState();
    EXPECT_NE(Open(PRINTER_ACCESS_USE), nullptr);
    EXPECT_TRUE(std::filesystem::exists(lockFile));
}

} // namespace
