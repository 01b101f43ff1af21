// The beginning of the job stream: the job's identity (its names and the driver job
// identifier) and the PJL job header that names it. The user-mode build asks the spooler and
// tells the notification library of the job; the kernel-mode build, which can do neither,
// reads the job-information file that the spooler-side job hook wrote.
#pragma once

#include "job_context.h"
#include "module_state.h"
#include "pjl_header.h"
#include "spool_writer.h"

// The build's BEGINSTREAM action: BeginStreamJobHeader or ReadJobInfoFile.
void EmitStreamJobHeader(const JobContext& job, SpoolWriter& out);

// User-mode build: the names from the spooler's job information (or, without it, the
// document name of the device's StartDoc and the logged-on user) and a fresh identifier from
// the notification library.
void BeginStreamJobHeader(const JobContext& job, SpoolWriter& out);

// Kernel-mode build: the names, cut length and identifier recorded in XPPINFO.INF for the
// device's spooler job; without the file, with a damaged one or one of another job, empty
// names and no identifier.
void ReadJobInfoFile(const JobContext& job, SpoolWriter& out);

// Gathers the identity into a fresh, zeroed block with `gather`(block, user block, cut length)
// and writes the header; without memory for the block, the header with an empty identity.
template <typename Gather>
void EmitJobHeaderWith(const JobContext& job, SpoolWriter& out, Gather gather) {
    static constexpr JobInfoBlock kNoIdentity = {};
    auto* block = static_cast<JobInfoBlock*>(AllocateJobMemory(sizeof(JobInfoBlock)));
    UserInfoBlock user = {};
    int32_t cutLength = -1;
    if (block)
        gather(*block, user, cutLength);
    const JobInfoBlock& identity = block ? *block : kNoIdentity;
    EmitPjlJobHeader(job, out, identity.UserName, identity.JobName, user, cutLength,
                     identity.JobId);
    FreeJobMemory(block);
}
