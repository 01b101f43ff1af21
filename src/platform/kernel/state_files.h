// Writing state files, for the kernel library's stores.
#pragma once

#include <windows.h>

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace qd::kernel {

// Writes all the bytes at the offset; false with errno set when that fails.
bool WriteAllAt(int fd, std::string_view bytes, off_t at);
// Flushes a folder's entries to the disk.
void SyncFolder(const std::string& folder);
// Keeps the disk space of a file's first `size` bytes without changing its size; false with
// errno set when the disk has no room. File systems that keep no space ahead give nothing
// and refuse nothing.
bool KeepSpace(int fd, uint64_t size);
// Writes the bytes into a new temporary file beside `path` ("path.XXXXXX"), flushed when
// asked, with the disk space of its first `kept` bytes kept: ERROR_SUCCESS with the file's
// path, which the caller renames or removes, or the error (and no file).
DWORD WriteBeside(const std::string& path, std::string_view bytes, bool flush, uint64_t kept,
                  std::string& temporary);
// Removes the files of a folder whose names `which` picks.
void RemoveFilesOf(const std::string& folder, const std::function<bool(std::string_view)>& which);
// Replaces a file as ReplaceStateFile does (or, without flush, as ReplaceStateFileUnflushed
// does), without counting as a persisted write.
DWORD WriteFileAtomically(const std::string& path, std::string_view bytes, bool flush);

} // namespace qd::kernel
