// The ports that the port monitors serve, as OpenPrinterW sees them: ",XcvPort <port>" opens
// the monitor of that port for XcvDataW.
#pragma once

#include <string>
#include <string_view>

namespace qd::spooler {

// The port named by ",XcvPort <port>"; false for any other name.
bool ParseXcvPortName(std::u16string_view name, std::u16string* port);
// The monitor that serves the port (the first monitor key that holds it); empty when none.
std::u16string PortMonitorOf(const std::u16string& port);

} // namespace qd::spooler
