/*
 * Resolves the state root and the built driver folder that every command relies on.
 */
#include "host_setup.h"

#include "host_error.h"

#include <qd/platform.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace qdhost {

OptionSyntax RootOption() {
    return {"--root", "", "DIR",
            "state folder of the machine (default: $QD_ROOT, else $XDG_STATE_HOME/qd, else "
            "~/.local/state/qd)"};
}

std::string SelectStateRoot(const ParsedCommand& command) {
    if (std::optional<std::string> root = command.Value("--root")) {
        // An empty --root is refused, and any other value is made absolute against the current
        // folder before the platform sees it.
        if (root->empty())
            throw UsageError("--root needs a folder");
        qd::SetStateRoot(fs::absolute(*root).lexically_normal().string());
    }
    std::string root = qd::StateRoot();
    std::error_code failure;
    fs::create_directories(root, failure);
    // A plain file already at the root passes create_directories' check but not is_directory.
    if (failure || !fs::is_directory(root))
        throw Failure("cannot use the state folder " + root + ": " +
                      (failure ? failure.message() : "it is not a folder"));
    return root;
}

std::string BuildDriverFolder() {
    std::error_code failure;
    // /proc/self/exe links to the running program: /x/build/bin/qdhost gives /x/build/driver.
    fs::path program = fs::read_symlink("/proc/self/exe", failure);
    fs::path folder = program.parent_path().parent_path() / "driver";
    if (failure || !fs::is_directory(folder))
        throw Failure("cannot find the built driver files in " + folder.string() +
                      ": build the project first (scripts/demo.sh)");
    return folder.string();
}

} // namespace qdhost
