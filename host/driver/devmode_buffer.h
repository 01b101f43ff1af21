// A whole DEVMODE as the driver keeps it: the public part followed by the plug-in's private
// part (dmDriverExtra bytes).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace qdhost {

class DevModeBuffer {
public:
    DevModeBuffer() = default;
    // A zeroed DEVMODE with room for a private part of this size.
    explicit DevModeBuffer(DWORD privateSize);

    DEVMODEW* publicPart() { return reinterpret_cast<DEVMODEW*>(bytes_.data()); }
    const DEVMODEW* publicPart() const { return reinterpret_cast<const DEVMODEW*>(bytes_.data()); }
    BYTE* privatePart() { return bytes_.data() + sizeof(DEVMODEW); }
    const BYTE* privatePart() const { return bytes_.data() + sizeof(DEVMODEW); }
    DWORD privateSize() const { return static_cast<DWORD>(bytes_.size() - sizeof(DEVMODEW)); }
    bool empty() const { return bytes_.empty(); }

private:
    std::vector<BYTE> bytes_;
};

// The driver's own defaults of the public part: the printer's name, A4 portrait, one copy,
// collated, automatic source, 600 dpi colour, one-sided, system colour matching.
void SetDriverDefaults(DEVMODEW& devmode, const std::u16string& printerName);

} // namespace qdhost
