// Job ids that go on across processes. Callers hold SpoolerLock().
#pragma once

#include <qd/store_lock.h>
#include <windows.h>

namespace qd::spooler {

// The lock that a process holds alone while it gives a job an id or creates or deletes a
// job's spool file, so that processes do these one at a time: the lock file LastJobId.lock
// beside the recorded id.
StoreLock JobIdLock();

// The last id given on this machine, by this process or an earlier one: the recorded id, else
// (a spool folder kept before ids were recorded) the highest id that has a spool file; 0 when
// there is neither.
DWORD LastJobId();

// Records the id just given, so that no later job gets it again while the machine runs. One
// persisted write; ERROR_SUCCESS or the error.
DWORD RecordJobId(DWORD id);

// The id that follows another: past the largest id, ids start again at 1.
inline DWORD IdAfter(DWORD id) {
    DWORD next = id + 1;
    return next ? next : 1;
}

} // namespace qd::spooler
