// The commands of qdhost: each with its command line and the function that carries it out.
// A command writes its report to `out` and throws a HostError when it cannot be done.
#pragma once

#include "command_line.h"

#include <ostream>
#include <vector>

namespace qdhost {

struct Command {
    CommandSyntax syntax;
    void (*run)(const ParsedCommand& command, std::ostream& out);
};

Command InstallCommand();
Command PrintCommand();
Command RenderCommand();
Command ShowCommand();
Command QueryCommand();

// Every command, in the order the program's help lists them.
const std::vector<Command>& Commands();

} // namespace qdhost
