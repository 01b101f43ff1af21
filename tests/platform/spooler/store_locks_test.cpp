// The lock files of the stores: readers of stores that are not there make none.
#include "spooler_fixture.h"

#include <filesystem>
#include <set>

using namespace qdtest;

namespace {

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
