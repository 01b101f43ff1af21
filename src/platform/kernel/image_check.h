// The check the loader makes of a library file before it maps it.
#pragma once

#include <string>

namespace qd::kernel {

// Whether the file holds a whole image of this machine: its headers, every segment's and
// every section's bytes within the file. Mapping a file cut short maps pages past its end,
// which kill the process that touches them, so the loader refuses such a file (with
// ERROR_BAD_EXE_FORMAT, as Windows refuses an image whose sections lie past the file's end).
bool IsWholeImage(const std::string& hostPath);

} // namespace qd::kernel
