// Writing an output file whole or not at all: the bytes go to a temporary file beside it,
// which then replaces the target in one rename.
#pragma once

#include <string>
#include <vector>

namespace vpdc {

// Throws SourceError naming the target when the file cannot be written.
void WriteFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes);
std::vector<unsigned char> ReadWholeFile(const std::string& path);
std::string ReadTextFile(const std::string& path);

} // namespace vpdc
