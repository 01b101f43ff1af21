// A job through the spooler as the print system makes it: the spooler's job on the printer,
// the spooler-side driver library that the printer's data names ("SPLUserModePrinterDriver")
// called at each step as the spooler calls it, and the job's bytes written through it.
#pragma once

#include "host_printer.h"

#include <string>

namespace qdhost {

class SpoolerJob {
public:
    // Starts the document on the printer and, when the printer names a spooler-side library
    // in its driver folder, its document start; throws when either fails.
    SpoolerJob(const HostPrinter& printer, const std::u16string& document,
               const std::u16string& driverFolder);
    // A job that was not finished is aborted: the spooler deletes it.
    ~SpoolerJob();
    SpoolerJob(const SpoolerJob&) = delete;
    SpoolerJob& operator=(const SpoolerJob&) = delete;

    DWORD id() const { return id_; }
    // The library that took the job's start, or "" when the printer names none.
    const std::u16string& hookName() const { return hookName_; }

    // Writes the stream: the part before the first page, then each page (a part that begins
    // with a "%%Page:" line) between a page start and a page end.
    void Write(const std::string& stream);
    // Ends the document and answers the bytes the spooler holds for the job.
    std::string Finish();

private:
    template <typename Function> Function HookEntry(const char* name);
    void WritePart(const char* data, size_t size);
    void Fail(const std::string& step);

    const HostPrinter& printer_;
    DWORD id_ = 0;
    std::u16string hookName_;
    HMODULE hook_ = nullptr;
    HANDLE hookJob_ = nullptr;
    bool finished_ = false;
};

} // namespace qdhost
