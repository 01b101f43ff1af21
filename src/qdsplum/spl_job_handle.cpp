#include "spl_job_handle.h"

#include <mutex>

namespace {

// The spooler starts and closes documents of several jobs from several threads.
std::mutex lock;

// The first of the live handles, chained through NextLive.
SplJobHandle* firstLive = nullptr;

// The link that points at the handle; null when it is no live handle.
SplJobHandle** LinkTo(const SplJobHandle* job) {
    for (SplJobHandle** link = &firstLive; *link; link = &(*link)->NextLive)
        if (*link == job)
            return link;
    return nullptr;
}

SplJobHandle* Live(HANDLE handle) {
    auto* job = static_cast<SplJobHandle*>(handle);
    if (!job || !LinkTo(job) || job->Signature != kSplJobSignature) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return job;
}

} // namespace

SplJobHandle* NewSplJobHandle(HANDLE printer, DWORD jobId) {
    auto* job = static_cast<SplJobHandle*>(GlobalAlloc(GPTR, sizeof(SplJobHandle)));
    if (!job)
        return nullptr;
    job->Signature = kSplJobSignature;
    job->Printer = printer;
    job->JobId = jobId;
    std::lock_guard guard(lock);
    job->NextLive = firstLive;
    firstLive = job;
    return job;
}

SplJobHandle* LiveSplJobHandle(HANDLE handle) {
    std::lock_guard guard(lock);
    return Live(handle);
}

BOOL FreeSplJobHandle(HANDLE handle) {
    std::lock_guard guard(lock);
    SplJobHandle* job = Live(handle);
    if (!job)
        return FALSE;
    *LinkTo(job) = job->NextLive;
    job->Signature = 0;
    return GlobalFree(job) == nullptr;
}
