// The job-information file XPPINFO.INF, written at the start of every document: the job's
// user and document names, the cut length of the document name and the driver job
// identifier that the notification library was given, for the kernel-mode renderer's PJL
// job header.
#pragma once

#include "spl_job_handle.h"

// Gathers the facts of the document the handle's job starts and replaces the file with
// them. Nothing here stops the job: a fact that cannot be had stays empty, and a file that
// cannot be written is removed (when it can be), never left with another document's facts.
void WriteJobInfoFile(SplJobHandle& job);
