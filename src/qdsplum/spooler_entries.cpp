// The spooler-side driver entries: the document start records the job's facts and tells the
// notification library; every other entry passes the job through unchanged. QDSPLUM writes
// nothing into the job itself.
#include "job_info_file.h"
#include "spl_job_handle.h"

#include <winspool.h>

QD_EXPORT HANDLE WINAPI DrvSplStartDoc(HANDLE printer, DWORD jobId) {
    SplJobHandle* job = NewSplJobHandle(printer, jobId);
    if (!job)
        return nullptr;
    WriteJobInfoFile(*job);
    return job;
}

QD_EXPORT BOOL WINAPI DrvSplWritePrinter(HANDLE handle, LPVOID data, DWORD size, LPDWORD written) {
    SplJobHandle* job = LiveSplJobHandle(handle);
    if (!job) {
        if (written)
            *written = 0;
        return FALSE;
    }
    return WritePrinter(job->Printer, data, size, written);
}

QD_EXPORT BOOL WINAPI DrvSplStartPage(HANDLE) {
    return TRUE;
}

QD_EXPORT BOOL WINAPI DrvSplEndPage(HANDLE) {
    return TRUE;
}

// Non-zero for a handle: the handle itself, cut to a BOOL, could read as zero.
QD_EXPORT BOOL WINAPI DrvSplEndDoc(HANDLE handle) {
    return handle != nullptr;
}

QD_EXPORT BOOL WINAPI DrvSplAbort(HANDLE handle) {
    return handle != nullptr;
}

QD_EXPORT BOOL WINAPI DrvSplClose(HANDLE handle) {
    return FreeSplJobHandle(handle);
}
