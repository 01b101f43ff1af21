// A job through the spooler as the print system makes it: the spooler's job on the printer,
// the spooler-side driver library that the printer's data names ("SPLUserModePrinterDriver")
// called at each step as the spooler calls it, and the job's bytes written through it.
#pragma once

#include "host_error.h"
#include "host_printer.h"

#include <ps_job.h>

#include <string>
#include <utility>

namespace qdhost {

// A finished job's bytes, readable from the start of an open file while the object lives.
class JobBytes {
public:
    explicit JobBytes(int fd) : fd_(fd) {}
    JobBytes(JobBytes&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    JobBytes& operator=(JobBytes&&) = delete;
    ~JobBytes();
    int fd() const { return fd_; }

private:
    int fd_;
};

class SpoolerJob final : public JobSpool {
public:
    // Starts the document on the printer and, when the printer names a spooler-side library
    // in its driver folder, its document start; throws when either fails, the library lacks
    // an entry of the document's steps or the program was stopped (stop_signals.h).
    SpoolerJob(const HostPrinter& printer, const std::u16string& document,
               const std::u16string& driverFolder);
    // A job that was neither taken nor abandoned ends with the object: aborted, and the
    // spooler deletes its spool file.
    ~SpoolerJob();
    SpoolerJob(const SpoolerJob&) = delete;
    SpoolerJob& operator=(const SpoolerJob&) = delete;

    DWORD id() const { return id_; }
    // The library that took the job's start, or "" when the printer names none.
    const std::u16string& hookName() const { return hookName_; }

    // The job's bytes as the driver hands them, through the spooler-side library when there
    // is one; each throws when the library or the spooler refuses, or the program was
    // stopped.
    void StartPage() override;
    void Write(std::string_view bytes) override;
    void EndPage() override;
    // Ends the document, so that the spooler holds all the job's bytes.
    void Finish();
    // Takes the bytes of a finished job and ends it: the spool file is opened, then the job
    // is deleted as printed with it. Throws, naming the spool file, when the file cannot be
    // opened or deleted (the job has ended all the same).
    JobBytes Take();
    // Ends a job that failed with `error`: the job is aborted and its spool file deleted.
    // The error to report: `error`, with the spool file named when it stays.
    HostError Abandon(const HostError& error);

private:
    // Loads the spooler-side library the printer names, if any, and starts the document
    // with it; throws when that fails.
    void StartHook(const std::u16string& driverFolder);
    template <typename Function> Function HookEntry(const char* name);
    void Fail(const std::string& step);
    // Ends the job with the library and the spooler, once: deleted as printed when the
    // document ended, else aborted. ERROR_SUCCESS or the error that keeps the spool file.
    DWORD End();
    std::string SpoolFileStays(DWORD error) const;

    // The library's entries for the document's steps.
    using HandleEntry = BOOL(WINAPI*)(HANDLE);
    struct Entries {
        HandleEntry startPage = nullptr;
        BOOL(WINAPI* write)(HANDLE, LPVOID, DWORD, LPDWORD) = nullptr;
        HandleEntry endPage = nullptr;
        HandleEntry endDoc = nullptr;
    };

    const HostPrinter& printer_;
    DWORD id_ = 0;
    std::u16string hookName_;
    HMODULE hook_ = nullptr;
    HANDLE hookJob_ = nullptr;
    Entries entries_;
    bool ended_ = false;    // the spooler's document ended, whether or not it took every byte
    bool finished_ = false; // ended with every step done
    bool over_ = false;     // the job ended (End)
};

} // namespace qdhost
