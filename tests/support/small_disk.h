// A small file system of its own (tmpfs) for the tests of a full disk: mounted in a fresh
// folder and unmounted at the end. Mounting needs the right to mount; where it is missing
// the test that asks for one is skipped, saying why.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace qdtest {

class SmallDisk {
public:
    explicit SmallDisk(uint64_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // Whether it is mounted; else why not.
    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }
    const std::string& path() const { return path_; }

    // The bytes still free on it.
    uint64_t Free() const;
    // Takes all its free space but about `left` bytes into a filler file.
    void LeaveFree(uint64_t left);
    // Gives the filler's space back.
    void GiveBack() { LeaveFree(UINT64_MAX); }

private:
    std::string path_;
    std::string why_;
    bool mounted_ = false;
};

// Skips the test when the disk could not be mounted.
#define QD_NEED_SMALL_DISK(disk)                                                                   \
    if (!(disk).mounted())                                                                         \
    GTEST_SKIP() << "no small file system for a full disk: " << (disk).why()

} // namespace qdtest
