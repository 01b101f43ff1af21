// Writing state files, for the kernel library's stores.
#pragma once

#include <windows.h>

#include <sys/types.h>

#include <string>
#include <string_view>

namespace qd::kernel {

// Writes all the bytes at the offset; false with errno set when that fails.
bool WriteAllAt(int fd, std::string_view bytes, off_t at);
// Flushes a folder's entries to the disk.
void SyncFolder(const std::string& folder);
// Replaces a file as ReplaceStateFile does (or, without flush, as ReplaceStateFileUnflushed
// does), without counting as a persisted write.
DWORD WriteFileAtomically(const std::string& path, std::string_view bytes, bool flush);

} // namespace qd::kernel
