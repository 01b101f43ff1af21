// Another program run to its end, as the host runs Ghostscript: its arguments without a
// shell, its input fed and both of its outputs collected.
#pragma once

#include <string>
#include <vector>

namespace qdhost {

struct ChildRun {
    bool started = false;
    int status = -1; // the exit status; -1 when the program did not exit by itself
    std::string out;
    std::string err;
};

// Runs the program (found on PATH) with its arguments, feeding `input` to its standard input.
ChildRun RunChild(const std::vector<std::string>& command, const std::string& input = "");

// Whether a program of that name is on PATH.
bool IsOnPath(const std::string& program);

} // namespace qdhost
