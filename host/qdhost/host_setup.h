// Where qdhost finds what it works with: the folder of built deliverables and data files
// beside the program, and the state root (the machine the platform plays) of a command.
#pragma once

#include "command_line.h"

#include <string>

namespace qdhost {

// The option every command takes to choose the state root.
OptionSyntax RootOption();

// Points the platform at the state root of the command: its --root folder, else QD_ROOT,
// else $XDG_STATE_HOME/qd, else ~/.local/state/qd; the folder is made when it does not
// exist. Returns it.
std::string SelectStateRoot(const ParsedCommand& command);

// The folder of the build that holds the deliverables and the data files: "driver" beside
// the program's own folder. Throws when it is missing or lacks a file.
std::string BuildDriverFolder();

} // namespace qdhost
