// The writers of the job-information file and their temporary files. A writer is a thread,
// named by its thread id, which no other running thread has. It holds one byte of the lock
// file XPPINFO.LCK beside the job-information file, at the offset of its id, from before it
// creates its temporary file "XPP<id, 8 hex digits>.TMP" until that file is renamed over the
// job-information file or deleted. The system releases a lock when its process ends, however
// it ends, so a temporary file whose byte no one holds is the leftover of a writer that was
// killed: each writer removes those it finds, each while it holds its byte, and so never one
// of a live writer.
#pragma once

#include <windows.h>

class InfoFileWriter {
public:
    // Opens the lock file in the folder (a path ending in a backslash) and takes the calling
    // thread's byte, waiting at most about a second for a writer that is removing a leftover
    // of the same id.
    explicit InfoFileWriter(const WCHAR* folder);
    // Gives the byte back.
    ~InfoFileWriter();
    InfoFileWriter(const InfoFileWriter&) = delete;
    InfoFileWriter& operator=(const InfoFileWriter&) = delete;

    // Whether the byte is held; without it the writer writes nothing.
    bool Holds() const { return held_; }
    // The writer's temporary file.
    const WCHAR* Temporary() const { return temporary_; }
    // Removes the temporary files of the writers that were killed.
    void RemoveLeftovers() const;

private:
    // Takes the byte of an id without waiting; TRUE when it was free.
    BOOL TakeByte(DWORD id) const;
    void GiveByte(DWORD id) const;

    WCHAR folder_[MAX_PATH] = {};
    WCHAR temporary_[MAX_PATH] = {};
    DWORD id_;
    HANDLE lock_ = INVALID_HANDLE_VALUE;
    bool held_ = false;
};
