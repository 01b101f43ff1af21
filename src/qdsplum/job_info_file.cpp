#include "job_info_file.h"

#include "info_file_writer.h"
#include "module_entry.h"

#include <common/code_page_text.h>
#include <common/notify_print_job.h>
#include <common/spooler_info.h>
#include <common/text_cut.h>
#include <common/xpp_info_record.h>

#include <winspool.h>

namespace {

constexpr size_t kDocumentChars = 80;
constexpr size_t kUserBufferChars = 260;

// The logged-on user's name, and the notification library told of the job with the
// printer's name.
void CollectUserAndNotify(HANDLE printer, WCHAR* userName, size_t userCapacity,
                          DriverJobId* jobId) {
    WCHAR user[kUserBufferChars] = {};
    DWORD size = kUserBufferChars;
    if (GetUserNameW(user, &size))
        CopyWideField(userName, userCapacity, user);
    auto info = SpoolerInfo([&](LPBYTE buffer, DWORD bytes, LPDWORD needed) {
        return GetPrinterW(printer, 2, buffer, bytes, needed);
    });
    const auto* printerInfo = reinterpret_cast<const PRINTER_INFO_2W*>(info.get());
    if (printerInfo && printerInfo->pPrinterName)
        NotifyPrintJob(SpoolHookModule(), printerInfo->pPrinterName, jobId, kNotifyVersionSpooler);
}

// The job's document name and, when the spooler knows it, the job's own user in place of
// the logged-on one.
void ReadJobNames(HANDLE printer, DWORD jobId, WCHAR* document, size_t documentCapacity,
                  WCHAR* userName, size_t userCapacity) {
    auto info = SpoolerInfo([&](LPBYTE buffer, DWORD bytes, LPDWORD needed) {
        return GetJobW(printer, jobId, 2, buffer, bytes, needed);
    });
    const auto* jobInfo = reinterpret_cast<const JOB_INFO_2W*>(info.get());
    if (!jobInfo)
        return;
    CopyWideField(document, documentCapacity, jobInfo->pDocument);
    if (jobInfo->pUserName && *jobInfo->pUserName)
        CopyWideField(userName, userCapacity, jobInfo->pUserName);
}

void FillNames(XppInfoRecord& record, const WCHAR* document) {
    size_t documentLength = lstrlenW(document);
    record.CutLength = JobNameCutLength(document, documentLength, CP_ACP);
    WideToCodePage(document, documentLength, CP_UTF8, record.JobName, sizeof record.JobName - 1);
    WideToCodePage(record.UserName, lstrlenW(record.UserName), CP_UTF8, record.UserNameUtf8,
                   sizeof record.UserNameUtf8 - 1);
}

// The Windows folder, "\System32\" and the file name, at most 259 characters.
bool InfoFilePath(WCHAR* folder, WCHAR* path) {
    UINT length = GetWindowsDirectoryW(folder, MAX_PATH);
    constexpr WCHAR kSystemFolder[] = u"\\System32\\";
    if (length == 0 || length + lstrlenW(kSystemFolder) + lstrlenW(kXppInfoFileName) >= MAX_PATH)
        return false;
    lstrcatW(folder, kSystemFolder);
    lstrcpyW(path, folder);
    lstrcatW(path, kXppInfoFileName);
    return true;
}

// Writes the record and its trailer to the writer's temporary file beside the
// job-information file and renames it over that file, so that a reader sees the old record or
// the new one, never a part. The temporary files that killed writers left go first. Whether
// the file holds the record now.
bool ReplaceRecord(SplJobHandle& job, const WCHAR* folder, const WCHAR* path,
                   const XppInfoFile& record) {
    InfoFileWriter writer(folder);
    if (!writer.Holds())
        return false;
    writer.RemoveLeftovers();
    job.InfoFile = CreateFileW(writer.Temporary(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    bool stored = false;
    if (job.InfoFile != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        stored = WriteFile(job.InfoFile, &record, sizeof record, &written, nullptr) &&
                 written == sizeof record;
        stored = CloseHandle(job.InfoFile) && stored;
    }
    job.InfoFile = nullptr;
    if (stored && MoveFileExW(writer.Temporary(), path, MOVEFILE_REPLACE_EXISTING))
        return true;
    DeleteFileW(writer.Temporary());
    return false;
}

// The record in the job-information file; when it cannot be written there, the previous
// document's record is removed, so that the kernel-mode renderer finds no file rather than
// another job's.
void StoreRecord(SplJobHandle& job, const XppInfoFile& record) {
    WCHAR folder[MAX_PATH], path[MAX_PATH];
    if (InfoFilePath(folder, path) && !ReplaceRecord(job, folder, path, record))
        DeleteFileW(path);
}

} // namespace

void WriteJobInfoFile(SplJobHandle& job) {
    XppInfoFile file;
    std::memset(&file, 0, sizeof file);
    XppInfoRecord& record = file.Record;
    CollectUserAndNotify(job.Printer, record.UserName, ARRAYSIZE(record.UserName), &record.JobId);
    ClearUserInfoBlock(&record.UserInfo, job.Printer);
    WCHAR document[kDocumentChars + 1] = {};
    ReadJobNames(job.Printer, job.JobId, document, ARRAYSIZE(document), record.UserName,
                 ARRAYSIZE(record.UserName));
    FillNames(record, document);
    std::memcpy(file.Job.Tag, kXppJobTag, sizeof kXppJobTag);
    file.Job.SpoolerJobId = job.JobId;
    StoreRecord(job, file);
}
