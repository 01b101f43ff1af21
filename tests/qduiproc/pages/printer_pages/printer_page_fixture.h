// The printer pages on a printer of the spooler: the host's DevicePageContext names the
// printer, and QDDEVPRC from the driver folder answers the device queries.
#pragma once

#include "../page_fixture.h"

#include <spooled_printer.h>

#include <memory>
#include <string>

namespace qdtest {

class PrinterPageTest : public PageTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The printer's port leads to a device at this address.
    static void PlaceDeviceAt(const std::string& address);
    DeviceOptions& Options() { return host.device.InstalledOptions; }

    std::unique_ptr<SpooledPrinter> printer;
};

} // namespace qdtest
