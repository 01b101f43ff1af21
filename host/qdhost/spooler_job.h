// A job through the spooler as the print system makes it: the spooler's job on the printer,
// the spooler-side driver library that the printer's data names ("SPLUserModePrinterDriver")
// called at each step as the spooler calls it, and the job's bytes written through it.
#pragma once

#include "host_printer.h"

#include <ps_job.h>

#include <string>

namespace qdhost {

class SpoolerJob final : public JobSpool {
public:
    // Starts the document on the printer and, when the printer names a spooler-side library
    // in its driver folder, its document start; throws when either fails or the library
    // lacks an entry of the document's steps.
    SpoolerJob(const HostPrinter& printer, const std::u16string& document,
               const std::u16string& driverFolder);
    // The job ends with the object: one whose document was not ended is aborted, an ended one
    // (its bytes taken from SpoolFile() by then, or given up) is deleted as printed. Either
    // way the spooler deletes its spool file.
    ~SpoolerJob();
    SpoolerJob(const SpoolerJob&) = delete;
    SpoolerJob& operator=(const SpoolerJob&) = delete;

    DWORD id() const { return id_; }
    // The library that took the job's start, or "" when the printer names none.
    const std::u16string& hookName() const { return hookName_; }

    // The job's bytes as the driver hands them, through the spooler-side library when there
    // is one; each throws when the library or the spooler refuses.
    void StartPage() override;
    void Write(std::string_view bytes) override;
    void EndPage() override;
    // Ends the document; the bytes the spooler holds for the job are then in SpoolFile() until
    // the object goes.
    void Finish();
    std::string SpoolFile() const;

private:
    template <typename Function> Function HookEntry(const char* name);
    void Fail(const std::string& step);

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
};

} // namespace qdhost
