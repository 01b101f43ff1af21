#include "spooler_job.h"

#include "host_error.h"

#include "common/function_cast.h"

#include <atomic_file.h>
#include <source_error.h>

#include <qd/platform.h>
#include <qd/spooler_control.h>

#include <cstring>

namespace qdhost {
namespace {

constexpr char16_t kHookValue[] = u"SPLUserModePrinterDriver";

using StartDocEntry = HANDLE(WINAPI*)(HANDLE, DWORD);
using WriteEntry = BOOL(WINAPI*)(HANDLE, LPVOID, DWORD, LPDWORD);
using HandleEntry = BOOL(WINAPI*)(HANDLE);

// The library the printer names, when it names one: a file name of the driver folder and
// nothing else, so the printer data cannot load a library from elsewhere.
std::u16string HookName(const HostPrinter& printer) {
    DWORD type = 0;
    std::optional<std::vector<BYTE>> data = printer.Data(kHookValue, &type);
    if (!data || type != REG_SZ || data->size() < sizeof(char16_t))
        return u"";
    std::u16string name(data->size() / sizeof(char16_t), u'\0');
    std::memcpy(name.data(), data->data(), name.size() * sizeof(char16_t));
    name.resize(name.find(u'\0'));
    if (name.find_first_of(u"\\/:") != std::u16string::npos || name == u"." || name == u"..")
        throw Failure("the printer names \"" + qd::ToUtf8(name) +
                      "\" as its spooler-side library, which is no file of its driver");
    return name;
}

// The parts of a stream: what comes before the first page, then one part per page.
std::vector<std::pair<size_t, size_t>> StreamParts(const std::string& stream) {
    std::vector<size_t> starts = {0};
    for (size_t at = stream.find("\n%%Page:"); at != std::string::npos;
         at = stream.find("\n%%Page:", at + 1))
        starts.push_back(at + 1);
    starts.push_back(stream.size());
    std::vector<std::pair<size_t, size_t>> parts;
    for (size_t i = 0; i + 1 < starts.size(); ++i)
        parts.push_back({starts[i], starts[i + 1] - starts[i]});
    return parts;
}

} // namespace

SpoolerJob::SpoolerJob(const HostPrinter& printer, const std::u16string& document,
                       const std::u16string& driverFolder)
    : printer_(printer) {
    std::u16string name = document;
    DOC_INFO_1W info = {name.data(), nullptr, const_cast<LPWSTR>(u"RAW")};
    id_ = StartDocPrinterW(printer.handle(), 1, reinterpret_cast<LPBYTE>(&info));
    if (!id_)
        throw Failure("the spooler refuses the job: " + ErrorText(GetLastError()));
    hookName_ = HookName(printer);
    if (hookName_.empty())
        return;
    std::u16string path = driverFolder + u"\\" + hookName_;
    hook_ = LoadLibraryW(path.c_str());
    if (!hook_)
        Fail("cannot load " + qd::ToUtf8(path));
    hookJob_ = HookEntry<StartDocEntry>("DrvSplStartDoc")(printer.handle(), id_);
    if (!hookJob_)
        Fail(qd::ToUtf8(hookName_) + " refuses the document");
}

SpoolerJob::~SpoolerJob() {
    if (hookJob_) {
        auto abort = FunctionCast<HandleEntry>(GetProcAddress(hook_, "DrvSplAbort"));
        auto close = FunctionCast<HandleEntry>(GetProcAddress(hook_, "DrvSplClose"));
        if (!finished_ && abort)
            abort(hookJob_);
        if (close)
            close(hookJob_);
    }
    if (hook_)
        FreeLibrary(hook_);
    if (!finished_)
        AbortPrinter(printer_.handle());
}

template <typename Function> Function SpoolerJob::HookEntry(const char* name) {
    auto entry = FunctionCast<Function>(GetProcAddress(hook_, name));
    if (!entry)
        Fail(qd::ToUtf8(hookName_) + " lacks its entry " + name);
    return entry;
}

void SpoolerJob::Fail(const std::string& step) {
    DWORD error = GetLastError();
    throw Failure(step + " (" + ErrorText(error) + ")");
}

void SpoolerJob::WritePart(const char* data, size_t size) {
    DWORD written = 0;
    BOOL done =
        hookJob_ ? HookEntry<WriteEntry>("DrvSplWritePrinter")(hookJob_, const_cast<char*>(data),
                                                               static_cast<DWORD>(size), &written)
                 : WritePrinter(printer_.handle(), const_cast<char*>(data),
                                static_cast<DWORD>(size), &written);
    if (!done || written != size)
        Fail("cannot write the job to the spooler");
}

void SpoolerJob::Write(const std::string& stream) {
    std::vector<std::pair<size_t, size_t>> parts = StreamParts(stream);
    WritePart(stream.data(), parts.front().second);
    for (size_t i = 1; i < parts.size(); ++i) {
        if (hookJob_ && !HookEntry<HandleEntry>("DrvSplStartPage")(hookJob_))
            Fail(qd::ToUtf8(hookName_) + " refuses a page");
        WritePart(stream.data() + parts[i].first, parts[i].second);
        if (hookJob_ && !HookEntry<HandleEntry>("DrvSplEndPage")(hookJob_))
            Fail(qd::ToUtf8(hookName_) + " refuses the end of a page");
    }
}

std::string SpoolerJob::Finish() {
    if (hookJob_ && !HookEntry<HandleEntry>("DrvSplEndDoc")(hookJob_))
        Fail(qd::ToUtf8(hookName_) + " refuses the end of the document");
    if (!EndDocPrinter(printer_.handle()))
        Fail("the spooler cannot end the job");
    finished_ = true;
    try {
        std::vector<unsigned char> bytes = vpdc::ReadWholeFile(qd::JobSpoolFile(id_));
        return std::string(bytes.begin(), bytes.end());
    } catch (const vpdc::SourceError& error) {
        throw Failure(std::string("cannot read the spooled job ") + error.what());
    }
}

} // namespace qdhost
