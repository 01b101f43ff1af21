// The kernel-mode build's job identity: the job-information file, mapped through the engine.
#include "stream_job_header.h"

#include "common/xpp_info_record.h"

#include <winddi.h>

namespace {

// The Windows folder's System32 and the file name.
constexpr WCHAR kJobInfoPath[] = u"%SystemRoot%\\System32\\XPPINFO.INF";

// Reads the file into the block when it belongs to the device's job; nothing when it is
// missing, cannot be mapped, is shorter than a record with its trailer or names another job
// (the file holds the document last started, which may be another job's).
void ReadRecord(uint32_t spoolerJobId, JobInfoBlock& block, int32_t& cutLength) {
    WCHAR path[ARRAYSIZE(kJobInfoPath)];
    for (size_t i = 0; i < ARRAYSIZE(kJobInfoPath); ++i)
        path[i] = kJobInfoPath[i];
    HANDLE file = EngLoadModule(path);
    if (!file)
        return;
    ULONG size = 0;
    if (const void* bytes = EngMapModule(file, &size))
        JobInfoFromRecord(bytes, size, spoolerJobId, &block, &cutLength);
    EngFreeModule(file);
}

} // namespace

void ReadJobInfoFile(const JobContext& job, SpoolWriter& out) {
    uint32_t spoolerJobId = job.pdev->SpoolerJobId;
    EmitJobHeaderWith(job, out, [=](JobInfoBlock& block, UserInfoBlock&, int32_t& cutLength) {
        ReadRecord(spoolerJobId, block, cutLength);
    });
}

void EmitStreamJobHeader(const JobContext& job, SpoolWriter& out) {
    ReadJobInfoFile(job, out);
}
