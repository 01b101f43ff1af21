// The built qdhost program run as a user runs it, on the state root of the test.
#pragma once

#include <string>
#include <vector>

namespace qdtest {

struct QdhostRun {
    int status = -1; // the exit status; -1 when the program did not exit by itself
    std::string out;
    std::string err;
};

// Runs build/bin/qdhost with the arguments, "--root ROOT" added behind the command when a root
// is given,
// feeding `input` to its standard input; waits for it and collects both outputs.
QdhostRun RunQdhost(const std::vector<std::string>& arguments, const std::string& root,
                    const std::string& input = "");

} // namespace qdtest
