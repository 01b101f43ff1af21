// A folder of its own beside a render's target, where Ghostscript writes until its files are
// whole, removed with everything in it at the end. Its process holds an flock on the folder
// while it lives; the system gives the lock back when the process ends, however it ends. A
// work folder with files in it whose lock is free was so left by a render that was killed
// (or stopped by a signal, which ends a render at once), and the next render beside it
// removes it. A new folder is empty until its lock is held, so no render removes a live one.
#pragma once

#include <filesystem>

namespace qdhost {

class WorkFolder {
public:
    // Removes the folders that dead renders left beside the target, then makes its own.
    explicit WorkFolder(const std::filesystem::path& beside);
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    int lock_ = -1;
};

} // namespace qdhost
