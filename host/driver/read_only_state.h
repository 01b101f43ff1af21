// The folders of the machine's state that cannot be written, named for a message.
#pragma once

#include <optional>
#include <string>

namespace qdhost {

// "the state folder X is read-only" for the state root, or the first folder beneath it, that
// cannot be written (a read-only file system, or no right to write it); for a state root not
// made yet, its nearest folder there is: "the folder X, which would hold the state folder Y,
// is read-only". None when each of them can be written.
std::optional<std::string> ReadOnlyStateFolder();

} // namespace qdhost
