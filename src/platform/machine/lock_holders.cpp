// The holders of a lock, read from the system's list of locks.
#include "lock_holders.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace qd::machine {
namespace {

// At most this many holders are named; more readers than that share the lock rarely.
constexpr size_t kMostHolders = 8;

// The holder of one line of /proc/locks ("1: FLOCK  ADVISORY  WRITE 1234 fe:00:5431663 0 EOF")
// when it is an flock granted on the file `device:inode` names; else 0. A line of a waiter
// has "->" after its number.
long HolderOf(const std::string& line, const std::string& file) {
    std::istringstream words(line);
    std::string number, type, mode, access, at;
    long pid = 0;
    if (!(words >> number >> type >> mode >> access >> pid >> at) || type != "FLOCK")
        return 0;
    return at == file ? pid : 0;
}

} // namespace

std::vector<long> LockHolders(int fd) {
    struct stat info;
    if (fstat(fd, &info) != 0)
        return {};
    char file[64];
    std::snprintf(file, sizeof file, "%02x:%02x:%llu", major(info.st_dev), minor(info.st_dev),
                  static_cast<unsigned long long>(info.st_ino));
    std::vector<long> holders;
    std::ifstream locks("/proc/locks");
    std::string line;
    while (holders.size() < kMostHolders && std::getline(locks, line)) {
        long pid = HolderOf(line, file);
        bool runs = pid > 0 && access(("/proc/" + std::to_string(pid)).c_str(), F_OK) == 0;
        if (runs && std::find(holders.begin(), holders.end(), pid) == holders.end())
            holders.push_back(pid);
    }
    std::sort(holders.begin(), holders.end());
    return holders;
}

std::string HoldersText(const std::vector<long>& holders) {
    if (holders.empty())
        return "another process";
    std::string text = holders.size() == 1 ? "process " : "processes ";
    for (size_t i = 0; i < holders.size(); ++i)
        text += (i == 0                    ? ""
                 : i + 1 == holders.size() ? " and "
                                           : ", ") +
                std::to_string(holders[i]);
    return text;
}

} // namespace qd::machine
