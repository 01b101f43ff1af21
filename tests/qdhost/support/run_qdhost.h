// The built qdhost program run as a user runs it, on the state root of the test.
#pragma once

#include <outside_program.h>

#include <string>
#include <vector>

namespace qdtest {

// Runs build/bin/qdhost with the arguments, "--root ROOT" added behind the command when a root
// is given, feeding `input` to its standard input; waits for it and collects both outputs.
ProgramRun RunQdhost(const std::vector<std::string>& arguments, const std::string& root,
                     const std::string& input = "");
// The same program started without waiting for it, its outputs in the file `outputPath`
// (StartProgram); its process id, or -1.
pid_t StartQdhost(const std::vector<std::string>& arguments, const std::string& root,
                  const std::string& outputPath);

// The program's path in the build.
std::string QdhostProgram();

} // namespace qdtest
