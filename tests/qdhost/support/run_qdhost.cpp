#include "run_qdhost.h"

#include <child_process.h>

namespace qdtest {

QdhostRun RunQdhost(const std::vector<std::string>& arguments, const std::string& root,
                    const std::string& input) {
    std::vector<std::string> command = {std::string(QD_TEST_BINARY_DIR) + "/bin/qdhost"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    if (!root.empty() && !arguments.empty())
        command.insert(command.begin() + 2, {"--root", root});
    qdhost::ChildRun run = qdhost::RunChild(command, input);
    return {run.status, run.out, run.err};
}

} // namespace qdtest
