// A machine with the printer "T610" (model T610P) installed by qdhost in a fresh state root,
// kept for the whole benchmark run.
#pragma once

#include <program.h>

#include <temp_root.h>

#include <sstream>
#include <stdexcept>
#include <string>

namespace qdbench {

inline constexpr char16_t kPrinter[] = u"T610";

class InstalledPrinter {
public:
    InstalledPrinter() {
        std::ostringstream out, err;
        if (qdhost::RunProgram({"install", "T610", "--model", "T610P", "--root", root.path()}, out,
                               err) != 0)
            throw std::runtime_error(err.str());
    }
    const std::string& path() const { return root.path(); }

private:
    qdtest::TempRoot root;
};

inline InstalledPrinter& TheMachine() {
    static InstalledPrinter machine;
    return machine;
}

} // namespace qdbench
