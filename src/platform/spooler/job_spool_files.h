// The spool files of jobs: each created by its own job alone and deleted only by it while
// the job lives, however many processes start and end jobs at once; the file of a job whose
// process died is deleted by the next job started. Callers hold SpoolerLock().
#pragma once

#include <windows.h>

#include <utility>

namespace qd::spooler {

// A job's spool file held open for reading as long as the job lasts, with a shared lock
// (flock) on it: so that the file keeps its identity on the disk (device and inode) to
// itself, as a file made at its path once it was deleted has another, and so that every
// process tells the file of a live job from one that a job of a process that died left,
// which nobody holds. The lock goes with the process, whatever ends it, and it tells alike
// across process id namespaces and never mistakes a new process for an old one.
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

// Starts a new job, all under JobIdLock(): deletes the spool files that no job holds (as a
// spooler clears the files of jobs that ended with it when it starts), gives the job the
// first id after the last one given (ReadLastJobId) whose spool file is not there, creates
// that file for the job alone, holds it and records the id. The id is recorded last, as the
// job start's one persisted write; when that fails, the file is deleted again. False with
// the last error set when the job cannot start.
bool CreateJobFile(JobFile& file);

// Deletes a job's spool file when the file at its path is still the one the job holds; a
// file of another job stays. ERROR_SUCCESS, also when the job's file is gone, or the error
// that keeps it.
DWORD DeleteJobFile(DWORD id, const SpoolFileHold& hold);

} // namespace qd::spooler
