/*
 * Runs one spooler document for a printer and hands its spool file back. The constructor starts a
 * RAW document; when the printer's data names a library in the driver folder, it loads that
 * library and routes pages and writes through its entry points, and otherwise writes go straight
 * to the spooler. StartPage, Write, EndPage and Finish follow in that order, each first calling
 * ThrowIfStopped. Take opens the spool file, then ends the job: deleted when Finish ended the
 * document, aborted otherwise. End does this once, also from the destructor.
 */
#include "spooler_job.h"

#include "host_error.h"
#include "stop_signals.h"

#include "common/function_cast.h"

#include <qd/platform.h>
#include <qd/spooler_control.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qdhost {
namespace {

constexpr char16_t kHookValue[] = u"SPLUserModePrinterDriver";

using StartDocEntry = HANDLE(WINAPI*)(HANDLE, DWORD);

// The library the printer names, when it names one: a file name of the driver folder and
// nothing else, so the printer data cannot load a library from elsewhere.
std::u16string HookName(const HostPrinter& printer) {
    DWORD type = 0;
    std::optional<std::vector<BYTE>> data = printer.Data(kHookValue, &type);
    // Only a REG_SZ of at least one character names a library; anything else means writes go to
    // the spooler directly.
    if (!data || type != REG_SZ || data->size() < sizeof(char16_t))
        return u"";
    std::u16string name(data->size() / sizeof(char16_t), u'\0');
    std::memcpy(name.data(), data->data(), name.size() * sizeof(char16_t));
    name.resize(name.find(u'\0'));
    // Separators, a drive colon, "." and ".." are refused, so the name joined to the driver folder
    // stays inside it.
    if (name.find_first_of(u"\\/:") != std::u16string::npos || name == u"." || name == u"..")
        throw Failure("the printer names \"" + qd::ToUtf8(name) +
                      "\" as its spooler-side library, which is no file of its driver");
    return name;
}

} // namespace

JobBytes::~JobBytes() {
    if (fd_ >= 0)
        close(fd_);
}

SpoolerJob::SpoolerJob(const HostPrinter& printer, const std::u16string& document,
                       const std::u16string& driverFolder)
    : printer_(printer) {
    ThrowIfStopped();
    std::u16string name = document;
    // The name is copied so DOC_INFO_1W can point at writable characters.
    DOC_INFO_1W info = {name.data(), nullptr, const_cast<LPWSTR>(u"RAW")};
    id_ = StartDocPrinterW(printer.handle(), 1, reinterpret_cast<LPBYTE>(&info));
    if (!id_)
        throw Failure("the spooler refuses the job: " + ErrorText(GetLastError()));
    // A failing hook start would leave a started document; Abandon ends it and folds any failure
    // to remove it into the thrown error.
    try {
        StartHook(driverFolder);
    } catch (const HostError& error) {
        throw Abandon(error);
    }
}

void SpoolerJob::StartHook(const std::u16string& driverFolder) {
    hookName_ = HookName(printer_);
    if (hookName_.empty())
        return;
    std::u16string path = driverFolder + u"\\" + hookName_;
    hook_ = LoadLibraryW(path.c_str());
    if (!hook_)
        Fail("cannot load " + qd::ToUtf8(path));
    // Every entry is resolved before the library's document starts, so a missing one fails with no
    // library job to close.
    auto startDoc = HookEntry<StartDocEntry>("DrvSplStartDoc");
    entries_ = {HookEntry<HandleEntry>("DrvSplStartPage"),
                HookEntry<decltype(Entries::write)>("DrvSplWritePrinter"),
                HookEntry<HandleEntry>("DrvSplEndPage"), HookEntry<HandleEntry>("DrvSplEndDoc")};
    hookJob_ = startDoc(printer_.handle(), id_);
    if (!hookJob_)
        Fail(qd::ToUtf8(hookName_) + " refuses the document");
}

SpoolerJob::~SpoolerJob() {
    End();
}

DWORD SpoolerJob::End() {
    if (over_)
        return ERROR_SUCCESS;
    over_ = true;
    if (hookJob_) {
        auto abort = FunctionCast<HandleEntry>(GetProcAddress(hook_, "DrvSplAbort"));
        auto close = FunctionCast<HandleEntry>(GetProcAddress(hook_, "DrvSplClose"));
        // The library's job is aborted only when Finish did not complete, and closed in either
        // case.
        if (!finished_ && abort)
            abort(hookJob_);
        if (close)
            close(hookJob_);
    }
    if (hook_)
        FreeLibrary(hook_);
    // A document ended by Finish is deleted as printed and anything else is aborted; the error
    // code of a failure comes back to the caller.
    BOOL deleted = ended_ ? qd::DeletePrintedJob(id_) : AbortPrinter(printer_.handle());
    return deleted ? ERROR_SUCCESS : GetLastError();
}

std::string SpoolerJob::SpoolFileStays(DWORD error) const {
    return "the spool file " + qd::JobSpoolFile(id_) + " of job " + std::to_string(id_) +
           " stays: " + ErrorText(error);
}

JobBytes SpoolerJob::Take() {
    JobBytes bytes(open(qd::JobSpoolFile(id_).c_str(), O_RDONLY | O_CLOEXEC));
    // errno is saved right after open, before End's calls.
    int opened = errno;
    // The job is ended even when the open failed, and a failing End is reported first.
    if (DWORD error = End())
        throw Failure(SpoolFileStays(error));
    if (bytes.fd() < 0)
        throw Failure("cannot read the spool file " + qd::JobSpoolFile(id_) + ": " +
                      std::strerror(opened));
    return bytes;
}

HostError SpoolerJob::Abandon(const HostError& error) {
    DWORD kept = End();
    return kept ? HostError(error.exitStatus(), error.what() + ("; " + SpoolFileStays(kept)))
                : error;
}

template <typename Function> Function SpoolerJob::HookEntry(const char* name) {
    auto entry = FunctionCast<Function>(GetProcAddress(hook_, name));
    if (!entry)
        Fail(qd::ToUtf8(hookName_) + " lacks its entry " + name);
    return entry;
}

void SpoolerJob::Fail(const std::string& step) {
    DWORD error = GetLastError();
    throw Failure(step + ": " + ErrorText(error));
}

void SpoolerJob::StartPage() {
    ThrowIfStopped();
    if (hookJob_ && !entries_.startPage(hookJob_))
        Fail(qd::ToUtf8(hookName_) + " refuses a page");
}

void SpoolerJob::Write(std::string_view bytes) {
    ThrowIfStopped();
    DWORD size = static_cast<DWORD>(bytes.size());
    auto data = const_cast<char*>(bytes.data());
    DWORD written = 0;
    BOOL done = hookJob_ ? entries_.write(hookJob_, data, size, &written)
                         : WritePrinter(printer_.handle(), data, size, &written);
    // A short write counts as a failure too.
    if (!done || written != size)
        Fail("cannot write the job to the spooler");
}

void SpoolerJob::EndPage() {
    ThrowIfStopped();
    if (hookJob_ && !entries_.endPage(hookJob_))
        Fail(qd::ToUtf8(hookName_) + " refuses the end of a page");
}

void SpoolerJob::Finish() {
    ThrowIfStopped();
    if (hookJob_ && !entries_.endDoc(hookJob_))
        Fail(qd::ToUtf8(hookName_) + " refuses the end of the document");
    BOOL ended = EndDocPrinter(printer_.handle());
    // Set whether or not EndDocPrinter succeeded, so End then deletes the job instead of aborting
    // it; finished_ is set only after success.
    ended_ = true;
    if (!ended)
        Fail("the spooler cannot end the job");
    finished_ = true;
}

} // namespace qdhost
