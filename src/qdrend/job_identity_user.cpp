// The user-mode build's job identity: the spooler's job information and the notification
// library.
#include "module_state.h"
#include "stream_job_header.h"

#include "common/code_page_text.h"
#include "common/notify_print_job.h"
#include "common/spooler_info.h"
#include "common/text_cut.h"

#include <windows.h>
#include <winspool.h>

namespace {

// The job name keeps the characters whose form in the system code page fits in this many
// bytes; the user name keeps this many characters.
constexpr size_t kJobNameBytes = 80;
constexpr size_t kUserNameChars = 64;
constexpr DWORD kUserBufferChars = 260;

struct SpoolerJobNames {
    WCHAR document[kJobNameBytes + 1];
    WCHAR user[kUserBufferChars];
};

// The job's document and user names: from the spooler's job information; without any, the
// document name the device saw at StartDoc and the logged-on user. When the information
// cannot be read, nothing.
void GetSpoolerJobInfo(const JobContext& job, SpoolerJobNames& names) {
    names = {};
    bool none = false;
    auto info = SpoolerInfo(
        [&](LPBYTE buffer, DWORD bytes, LPDWORD needed) {
            return GetJobW(job.device->hPrinter, job.pdev->SpoolerJobId, 2, buffer, bytes, needed);
        },
        &none);
    if (const auto* jobInfo = reinterpret_cast<const JOB_INFO_2W*>(info.get())) {
        CopyWideField(names.document, ARRAYSIZE(names.document), jobInfo->pDocument);
        CopyWideField(names.user, ARRAYSIZE(names.user), jobInfo->pUserName);
    } else if (none) {
        CopyWideField(names.document, ARRAYSIZE(names.document), job.pdev->DocumentName);
        DWORD size = kUserBufferChars;
        if (!GetUserNameW(names.user, &size))
            names.user[0] = 0;
    }
}

// Tells the notification library of the job on the printer; the identifier it hands back.
void NotifyJob(const JobContext& job, DriverJobId* jobId) {
    auto info = SpoolerInfo([&](LPBYTE buffer, DWORD bytes, LPDWORD needed) {
        return GetPrinterW(job.device->hPrinter, 1, buffer, bytes, needed);
    });
    const auto* printer = reinterpret_cast<const PRINTER_INFO_1W*>(info.get());
    if (printer && printer->pName)
        NotifyPrintJob(ModuleHandle, printer->pName, jobId, kNotifyVersionRenderer);
}

// The names of the header: the document name cut to what fits in 80 bytes of the system code
// page, and the user's first 64 characters, each in UTF-8 and in the system code page.
void FillIdentity(const SpoolerJobNames& names, JobInfoBlock& block, UserInfoBlock& user,
                  int32_t& cutLength) {
    size_t documentLength =
        CodePageFitUnits(names.document, lstrlenW(names.document), CP_ACP, kJobNameBytes);
    cutLength = JobNameCutLength(names.document, documentLength, CP_ACP);
    WideToCodePage(names.document, documentLength, CP_UTF8, block.JobName, kJobNameUtf8Max);
    size_t userLength = Utf16CutLength(names.user, lstrlenW(names.user), kUserNameChars);
    WideToCodePage(names.user, userLength, CP_ACP, user.UserName, sizeof user.UserName - 1);
    WideToCodePage(names.user, userLength, CP_UTF8, block.UserName, kUserNameUtf8Max);
}

} // namespace

void BeginStreamJobHeader(const JobContext& job, SpoolWriter& out) {
    EmitJobHeaderWith(job, out, [&](JobInfoBlock& block, UserInfoBlock& user, int32_t& cut) {
        SpoolerJobNames names;
        GetSpoolerJobInfo(job, names);
        NotifyJob(job, &block.JobId);
        FillIdentity(names, block, user, cut);
    });
}

void EmitStreamJobHeader(const JobContext& job, SpoolWriter& out) {
    BeginStreamJobHeader(job, out);
}
