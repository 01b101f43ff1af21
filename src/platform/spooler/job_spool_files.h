// The spool files of jobs: each created by its own job alone and deleted only by it, however
// many processes start and end jobs at once. Callers hold SpoolerLock().
#pragma once

#include <windows.h>

#include <utility>

namespace qd::spooler {

// A job's spool file held open for reading as long as the job lasts, so that the file keeps
// its identity on the disk (device and inode) to itself: a file made at its path once it was
// deleted has another.
class SpoolFileHold {
public:
    SpoolFileHold() = default;
    explicit SpoolFileHold(int fd) : fd_(fd) {}
    SpoolFileHold(SpoolFileHold&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    SpoolFileHold& operator=(SpoolFileHold&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~SpoolFileHold();

    int fd() const { return fd_; }

private:
    int fd_ = -1;
};

struct JobFile {
    DWORD id = 0;
    HANDLE handle = INVALID_HANDLE_VALUE; // open for writing
    SpoolFileHold hold;
};

// Gives a new job the first id after the last one given whose spool file is not there (a
// file left by a job of a process that died keeps its id), creates that file for the job
// alone and records the id, all under JobIdLock(). The id is recorded last, as the job
// start's one persisted write; when that fails, the file is deleted again. False with the
// last error set when the job cannot start.
bool CreateJobFile(JobFile& file);

// Deletes a job's spool file when the file at its path is still the one the job holds; a
// file of another job stays. ERROR_SUCCESS, also when the job's file is gone, or the error
// that keeps it.
DWORD DeleteJobFile(DWORD id, const SpoolFileHold& hold);

} // namespace qd::spooler
