// Job ids that go on across processes. Callers hold JobIdLock() alone.
#pragma once

#include <qd/store_lock.h>
#include <windows.h>

namespace qd::spooler {

// The lock that a process holds alone while it gives a job an id or creates or deletes a
// job's spool file, so that processes do these one at a time: the lock file LastJobId.lock
// beside the recorded id.
StoreLock JobIdLock();

// The last id given on this machine, by this process or an earlier one: the recorded id or
// the highest id that has a spool file, whichever is larger, so that ids go on past every
// job the spool folder holds; 0 when there is neither. An id file that holds no id is
// reported with its name (qd/state_problems.h) and passed over; one that is no regular file
// or cannot be read is reported and refused with ERROR_BADDB, never waited on or written
// over. ERROR_SUCCESS or the error.
DWORD ReadLastJobId(DWORD& last);

// Records the id just given, so that no later job gets it again while the machine runs,
// after removing the temporary files that writes of the record left when their processes
// died. One persisted write; ERROR_SUCCESS or the error.
DWORD RecordJobId(DWORD id);

// The id that follows another: past the largest id, ids start again at 1.
inline DWORD IdAfter(DWORD id) {
    DWORD next = id + 1;
    return next ? next : 1;
}

} // namespace qd::spooler
