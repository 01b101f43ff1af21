// Writing an output file whole or not at all: the bytes go to an unnamed file in the target's
// folder, which takes the target's name once whole (linked in, or linked beside it and renamed
// over it), so that a process that ends on the way, however, leaves nothing. Where the file
// system has no unnamed files, a named temporary file beside the target serves, which a killed
// process leaves behind.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vpdc {

// Throws SourceError naming the target when the file cannot be written.
void WriteFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes);
// Copies the file at `source` into `path` the same way, without holding it in memory; the
// number of bytes copied. Throws SourceError naming the file that cannot be read or written.
uint64_t CopyFileAtomically(const std::string& source, const std::string& path);
// Copies an open file from where it stands into `path` the same way. `stopped` is asked
// between pieces of the copy and before the rename: once it answers true, the copy ends
// without writing the target (SourceError).
uint64_t CopyFileAtomically(int source, const std::string& path,
                            const std::function<bool()>& stopped);
std::vector<unsigned char> ReadWholeFile(const std::string& path);
std::string ReadTextFile(const std::string& path);

} // namespace vpdc
