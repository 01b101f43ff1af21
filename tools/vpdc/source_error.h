// The one error of the data compiler: a source or data file that cannot be taken, told by
// the file, the place inside it and the reason.
#pragma once

#include <stdexcept>
#include <string>

namespace vpdc {

class SourceError : public std::runtime_error {
public:
    SourceError(const std::string& file, const std::string& place, const std::string& reason)
        : std::runtime_error(file + ": " + (place.empty() ? "" : place + ": ") + reason) {}
};

// Raised by the code that reads one value, without knowing the file; the caller that knows
// the file turns it into a SourceError.
class PlaceError : public std::runtime_error {
public:
    PlaceError(std::string place, const std::string& reason)
        : std::runtime_error(reason), place_(std::move(place)) {}
    const std::string& place() const { return place_; }

private:
    std::string place_;
};

} // namespace vpdc
