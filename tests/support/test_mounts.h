// File systems mounted for one test: a tmpfs of a few pages to fill up, a folder bound
// somewhere else, a folder made read-only. The test process moves into a mount namespace of
// its own before its first mount, so that only it and the programs it starts see them, and
// they go with the process whatever happens to the test.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qdtest {

class TestMounts {
public:
    TestMounts() = default;
    // Unmounts everything mounted here, the last first.
    ~TestMounts();
    TestMounts(const TestMounts&) = delete;
    TestMounts& operator=(const TestMounts&) = delete;

    // Each answers "" when done, else why it cannot be done (mounting not permitted here),
    // for GTEST_SKIP.
    // A tmpfs of `bytes` (whole pages) at the folder, which is made when missing.
    std::string Tmpfs(const std::string& folder, size_t bytes);
    // The folder `from` seen at `to` as well, which is made when missing.
    std::string Bind(const std::string& from, const std::string& to);
    // The folder, from now on read-only, for root as well.
    std::string ReadOnly(const std::string& folder);

    // Fills a tmpfs mounted here by Tmpfs with a file, leaving `room` bytes (whole pages);
    // false, and nothing written, for any other folder or more room than there is.
    bool Fill(const std::string& folder, size_t room = 0);
    // Gives the room Fill took back.
    void Unfill(const std::string& folder);
    // Gives a tmpfs mounted here by Tmpfs another size.
    bool Resize(const std::string& folder, size_t bytes);

private:
    std::string Mount(const std::string& source, const std::string& target, const char* type,
                      unsigned long flags, const std::string& options);
    bool IsOwnTmpfs(const std::string& folder) const;

    std::vector<std::string> mounted_;
    std::vector<std::string> tmpfs_;
};

} // namespace qdtest
