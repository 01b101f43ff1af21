// The program as a whole: choosing the command, its help, and turning every error into one
// line on standard error and the exit status.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace qdhost {

// Runs the command line (the words after the program's name); the exit status.
int RunProgram(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

} // namespace qdhost
