// Jobs: a document started on a printer handle is a job whose bytes go to its spool file
// (C:\WINDOWS\System32\spool\PRINTERS\nnnnn.SPL), where the host reads them. The bytes are
// gathered into large writes, so the file holds them all once the document ends. Ending the
// document completes the job (and copies it to the output file the document named) and keeps
// its file; aborting it deletes the job and its file, and so does deleting a printed job
// (DeletePrintedJob) once its bytes have gone where they go. An abort whose file cannot be
// deleted fails with the error, yet ends the job: its file, which nobody holds then, goes
// with the next job started. Jobs live in memory until the process state is reset; job ids
// and spool files belong to one job each across processes (job_spool_files.h).
#include "info_packer.h"
#include "job_spool_files.h"
#include "jobs.h"
#include "print_processors.h"
#include "spool_folders.h"

#include <qd/kernel_control.h>
#include <qd/platform.h>
#include <qd/spooler_control.h>

#include <map>
#include <qd/win32_result.h>

using qd::Fail;
using namespace qd::spooler;

namespace {

// The bytes a job gathers before they go to its spool file in one write.
constexpr size_t kSpoolBuffer = 64 * 1024;

struct Job {
    DWORD id = 0;
    std::u16string printer;
    std::u16string machine;
    std::u16string user;
    std::u16string document;
    std::u16string datatype;
    std::u16string outputFile;
    std::u16string printProcessor;
    std::u16string parameters;
    std::u16string driver;
    std::vector<BYTE> devmode;
    DWORD status = JOB_STATUS_SPOOLING;
    DWORD totalPages = 0;
    DWORD pagesPrinted = 0;
    DWORD size = 0;
    SYSTEMTIME submitted = {};
    HANDLE spool = INVALID_HANDLE_VALUE; // open while the document is
    SpoolFileHold spoolFile;             // held to the job's end
    std::string pending;                 // written, not yet in the spool file
};

struct Jobs {
    std::map<DWORD, Job> byId;
};

Jobs& AllJobs() {
    static auto* jobs = [] {
        auto* j = new Jobs;
        qd::OnProcessReset([j] {
            std::lock_guard guard(SpoolerLock());
            *j = Jobs{};
        });
        return j;
    }();
    return *jobs;
}

// Writes the bytes a job gathered into its spool file; false with the last error set when
// the file does not take them all.
bool FlushSpool(Job& job) {
    DWORD done = 0;
    DWORD size = static_cast<DWORD>(job.pending.size());
    BOOL ok = WriteFile(job.spool, job.pending.data(), size, &done, nullptr);
    job.pending.clear();
    return ok && done == size;
}

// Takes bytes written to a job: gathered, or straight into the spool file when they fill a
// write of their own. The count taken; 0 with the last error set when the file refuses.
DWORD Spool(Job& job, const char* bytes, DWORD size) {
    if (job.pending.size() + size > kSpoolBuffer && !FlushSpool(job))
        return 0;
    if (size < kSpoolBuffer) {
        job.pending.append(bytes, size);
        return size;
    }
    DWORD done = 0;
    WriteFile(job.spool, bytes, size, &done, nullptr);
    return done;
}

// The job started on a handle; null with ERROR_SPL_NO_STARTDOC when there is none.
Job* OpenJob(HANDLE handle, PrinterHandle** state = nullptr) {
    PrinterHandle* open = HandleOf(handle);
    if (!open)
        return nullptr;
    if (state)
        *state = open;
    auto it = AllJobs().byId.find(open->job);
    if (!open->job || it == AllJobs().byId.end()) {
        SetLastError(ERROR_SPL_NO_STARTDOC);
        return nullptr;
    }
    return &it->second;
}

std::vector<const Job*> JobsOf(std::u16string_view printer) {
    std::vector<const Job*> jobs;
    for (auto& [id, job] : AllJobs().byId)
        if (qd::EqualNoCase(job.printer, printer))
            jobs.push_back(&job);
    return jobs;
}

std::u16string MachineName() {
    WCHAR computer[MAX_COMPUTERNAME_LENGTH + 1];
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    return GetComputerNameW(computer, &size) ? u"\\\\" + std::u16string(computer) : u"";
}

// Starts a job on a handle; its id, or 0 with the last error set.
DWORD StartJob(PrinterHandle& handle, const PrinterRecord& printer, const DOC_INFO_1W& doc) {
    Job job;
    job.datatype = doc.pDatatype && *doc.pDatatype ? doc.pDatatype
                   : !handle.datatype.empty()      ? handle.datatype
                                                   : printer.datatype;
    if (!TakesDatatype(printer.printProcessor, job.datatype)) {
        SetLastError(ERROR_INVALID_DATATYPE);
        return 0;
    }
    JobFile file;
    if (!CreateJobFile(file))
        return 0;
    job.id = file.id;
    job.spool = file.handle;
    job.spoolFile = std::move(file.hold);
    job.printer = printer.name;
    job.machine = MachineName();
    job.user = qd::CurrentUser();
    job.document = doc.pDocName ? doc.pDocName : u"";
    job.outputFile = doc.pOutputFile ? doc.pOutputFile : u"";
    job.printProcessor = printer.printProcessor;
    job.parameters = printer.parameters;
    job.driver = printer.driver;
    job.devmode = handle.devmode.empty() ? printer.devmode : handle.devmode;
    GetSystemTime(&job.submitted);
    handle.job = job.id;
    AllJobs().byId[job.id] = std::move(job);
    return handle.job;
}

void PackJob(InfoPacker& packer, size_t index, DWORD level, const Job& job, DWORD position) {
    JOB_INFO_2W info = {};
    info.JobId = job.id;
    info.pPrinterName = packer.Text(job.printer);
    info.pMachineName = packer.Text(job.machine);
    info.pUserName = packer.Text(job.user);
    info.pDocument = packer.Text(job.document);
    info.Status = job.status;
    info.Priority = DEF_PRIORITY;
    info.Position = position;
    info.TotalPages = job.totalPages;
    info.PagesPrinted = job.pagesPrinted;
    info.Submitted = job.submitted;
    if (level == 1) {
        JOB_INFO_1W one = {info.JobId,     info.pPrinterName, info.pMachineName,
                           info.pUserName, info.pDocument,    packer.Text(job.datatype),
                           nullptr,        info.Status,       info.Priority,
                           info.Position,  info.TotalPages,   info.PagesPrinted,
                           info.Submitted};
        packer.Fixed(index, one);
        return;
    }
    info.pNotifyName = packer.Text(job.user);
    info.pDatatype = packer.Text(job.datatype);
    info.pPrintProcessor = packer.Text(job.printProcessor);
    info.pParameters = packer.Text(job.parameters);
    info.pDriverName = packer.Text(job.driver);
    info.pDevMode = static_cast<LPDEVMODEW>(packer.Block(job.devmode));
    info.Size = job.size;
    packer.Fixed(index, info);
}

// The printer whose jobs a handle asks about at a level; null with the last error set.
const PrinterRecord* JobsPrinter(HANDLE printer, DWORD level) {
    const PrinterRecord* record = PrinterOf(printer, 0);
    if (record && level != 1 && level != 2)
        return qd::FailWith<const PrinterRecord*>(ERROR_INVALID_LEVEL, nullptr);
    return record;
}

size_t JobInfoSize(DWORD level) {
    return level == 1 ? sizeof(JOB_INFO_1W) : sizeof(JOB_INFO_2W);
}

} // namespace

namespace qd::spooler {

bool EndDocument(PrinterHandle& handle) {
    auto it = AllJobs().byId.find(handle.job);
    handle.job = 0;
    if (it == AllJobs().byId.end())
        return true;
    Job& job = it->second;
    bool spooled = FlushSpool(job);
    DWORD error = GetLastError();
    CloseHandle(job.spool);
    job.spool = INVALID_HANDLE_VALUE;
    job.status = JOB_STATUS_PRINTED;
    job.pagesPrinted = job.totalPages;
    if (!spooled) {
        job.status |= JOB_STATUS_ERROR;
        SetLastError(error);
        return false;
    }
    if (!job.outputFile.empty() &&
        !CopyFileW(SpoolFileOf(job.id).c_str(), job.outputFile.c_str(), FALSE))
        job.status |= JOB_STATUS_ERROR;
    return true;
}

DWORD JobCount(std::u16string_view printer) {
    return static_cast<DWORD>(JobsOf(printer).size());
}

} // namespace qd::spooler

namespace qd {

BOOL DeletePrintedJob(DWORD jobId) {
    std::lock_guard guard(SpoolerLock());
    auto it = AllJobs().byId.find(jobId);
    if (it == AllJobs().byId.end())
        return Fail(ERROR_INVALID_PARAMETER);
    if (it->second.spool != INVALID_HANDLE_VALUE)
        return Fail(ERROR_INVALID_PRINTER_STATE);
    if (DWORD error = DeleteJobFile(jobId, it->second.spoolFile))
        return Fail(error);
    AllJobs().byId.erase(it);
    return TRUE;
}

} // namespace qd

extern "C" {

DWORD WINAPI StartDocPrinterW(HANDLE printer, DWORD level, LPBYTE docInfo) {
    std::lock_guard guard(SpoolerLock());
    PrinterHandle* handle = nullptr;
    const PrinterRecord* record = PrinterOf(printer, PRINTER_ACCESS_USE, &handle);
    if (!record)
        return 0;
    if (level != 1)
        return Fail(ERROR_INVALID_LEVEL);
    if (!docInfo)
        return Fail(ERROR_INVALID_PARAMETER);
    if (handle->job)
        return Fail(ERROR_INVALID_PRINTER_STATE);
    return StartJob(*handle, *record, *reinterpret_cast<const DOC_INFO_1W*>(docInfo));
}

BOOL WINAPI StartPagePrinter(HANDLE printer) {
    std::lock_guard guard(SpoolerLock());
    Job* job = OpenJob(printer);
    if (!job)
        return FALSE;
    ++job->totalPages;
    return TRUE;
}

BOOL WINAPI WritePrinter(HANDLE printer, LPVOID buffer, DWORD size, LPDWORD written) {
    if (written)
        *written = 0;
    std::lock_guard guard(SpoolerLock());
    Job* job = OpenJob(printer);
    if (!job)
        return FALSE;
    if (!buffer && size)
        return Fail(ERROR_INVALID_PARAMETER);
    DWORD done = Spool(*job, static_cast<const char*>(buffer), size);
    job->size += done;
    if (written)
        *written = done;
    return done == size;
}

BOOL WINAPI EndPagePrinter(HANDLE printer) {
    std::lock_guard guard(SpoolerLock());
    return OpenJob(printer) ? TRUE : FALSE;
}

BOOL WINAPI EndDocPrinter(HANDLE printer) {
    std::lock_guard guard(SpoolerLock());
    PrinterHandle* handle = nullptr;
    if (!OpenJob(printer, &handle))
        return FALSE;
    return EndDocument(*handle);
}

BOOL WINAPI AbortPrinter(HANDLE printer) {
    std::lock_guard guard(SpoolerLock());
    PrinterHandle* handle = nullptr;
    Job* job = OpenJob(printer, &handle);
    if (!job)
        return FALSE;
    CloseHandle(job->spool);
    DWORD kept = DeleteJobFile(job->id, job->spoolFile);
    AllJobs().byId.erase(job->id);
    handle->job = 0;
    return kept ? Fail(kept) : TRUE;
}

BOOL WINAPI GetJobW(HANDLE printer, DWORD jobId, DWORD level, LPBYTE buffer, DWORD size,
                    LPDWORD needed) {
    std::lock_guard guard(SpoolerLock());
    const PrinterRecord* record = JobsPrinter(printer, level);
    if (!record)
        return FALSE;
    auto jobs = JobsOf(record->name);
    for (DWORD position = 1; position <= jobs.size(); ++position) {
        const Job& job = *jobs[position - 1];
        if (job.id == jobId)
            return PackInfo(buffer, size, needed, JobInfoSize(level),
                            [&](InfoPacker& packer) { PackJob(packer, 0, level, job, position); });
    }
    return Fail(ERROR_INVALID_PARAMETER);
}

BOOL WINAPI EnumJobsW(HANDLE printer, DWORD firstJob, DWORD count, DWORD level, LPBYTE buffer,
                      DWORD size, LPDWORD needed, LPDWORD returned) {
    std::lock_guard guard(SpoolerLock());
    const PrinterRecord* record = JobsPrinter(printer, level);
    if (!record)
        return FALSE;
    if (!needed || !returned)
        return Fail(ERROR_INVALID_PARAMETER);
    *returned = 0;
    auto jobs = JobsOf(record->name);
    size_t first = std::min<size_t>(firstJob, jobs.size());
    size_t listed = std::min<size_t>(count, jobs.size() - first);
    BOOL packed =
        PackInfo(buffer, size, needed, listed * JobInfoSize(level), [&](InfoPacker& packer) {
            for (size_t i = 0; i < listed; ++i)
                PackJob(packer, i, level, *jobs[first + i], static_cast<DWORD>(first + i + 1));
        });
    if (packed)
        *returned = static_cast<DWORD>(listed);
    return packed;
}

} // extern "C"
