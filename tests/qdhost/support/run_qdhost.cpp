#include "run_qdhost.h"

namespace qdtest {

std::string QdhostProgram() {
    return std::string(QD_TEST_BINARY_DIR) + "/bin/qdhost";
}

ProgramRun RunQdhost(const std::vector<std::string>& arguments, const std::string& root,
                     const std::string& input) {
    std::vector<std::string> command = {QdhostProgram()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    if (!root.empty() && !arguments.empty())
        command.insert(command.begin() + 2, {"--root", root});
    return RunProgram(command, input);
}

} // namespace qdtest
