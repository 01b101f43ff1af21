/*
 * Builds the command list once, on the first call, and returns that same static vector after that.
 */
#include "commands.h"

namespace qdhost {

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {InstallCommand(), PrintCommand(), RenderCommand(),
                                                  ShowCommand(), QueryCommand()};
    return commands;
}

} // namespace qdhost
