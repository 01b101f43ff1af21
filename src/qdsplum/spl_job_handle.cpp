#include "spl_job_handle.h"

#include <mutex>
#include <new>
#include <set>

namespace {

// The spooler starts and closes documents of several jobs from several threads.
std::mutex lock;

std::set<SplJobHandle*>& LiveHandles() {
    static std::set<SplJobHandle*> handles;
    return handles;
}

SplJobHandle* Live(HANDLE handle) {
    auto* job = static_cast<SplJobHandle*>(handle);
    if (!job || !LiveHandles().count(job) || job->Signature != kSplJobSignature) {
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
    try {
        LiveHandles().insert(job);
    } catch (const std::bad_alloc&) {
        GlobalFree(job);
        return nullptr;
    }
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
    LiveHandles().erase(job);
    job->Signature = 0;
    return GlobalFree(job) == nullptr;
}
