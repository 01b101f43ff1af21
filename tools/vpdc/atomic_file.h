// Writing an output file whole or not at all: the bytes go to a temporary file beside it,
// which then replaces the target in one rename.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vpdc {

// Throws SourceError naming the target when the file cannot be written.
void WriteFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes);
// Copies the file at `source` into `path` the same way, without holding it in memory; the
// number of bytes copied. Throws SourceError naming the file that cannot be read or written.
uint64_t CopyFileAtomically(const std::string& source, const std::string& path);
std::vector<unsigned char> ReadWholeFile(const std::string& path);
std::string ReadTextFile(const std::string& path);

} // namespace vpdc
