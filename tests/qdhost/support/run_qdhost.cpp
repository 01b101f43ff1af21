/*
 * Builds the qdhost command line from the program's path in the build, the test's arguments and an
 * optional state root, and hands it to the program runner, either waiting for the run or starting
 * it in the background.
 */
#include "run_qdhost.h"

namespace qdtest {

std::string QdhostProgram() {
    return std::string(QD_TEST_BINARY_DIR) + "/bin/qdhost";
}

namespace {

std::vector<std::string> QdhostCommand(const std::vector<std::string>& arguments,
                                       const std::string& root) {
    std::vector<std::string> command = {QdhostProgram()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    // The root goes right behind the first argument, so {"print", "x"} with root R becomes qdhost
    // print --root R x; with no arguments nothing follows the program, so no root is added.
    if (!root.empty() && !arguments.empty())
        command.insert(command.begin() + 2, {"--root", root});
    return command;
}

} // namespace

ProgramRun RunQdhost(const std::vector<std::string>& arguments, const std::string& root,
                     const std::string& input) {
    return RunProgram(QdhostCommand(arguments, root), input);
}

pid_t StartQdhost(const std::vector<std::string>& arguments, const std::string& root,
                  const std::string& outputPath) {
    return StartProgram(QdhostCommand(arguments, root), outputPath);
}

} // namespace qdtest
