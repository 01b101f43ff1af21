/*
 * Gives each printer page test a fresh spooled printer whose handle goes into the host's device
 * context, and binds the device library to images. TearDown undoes these in reverse order and also
 * forgets modal handlers and restores Windows 10.
 */
#include "printer_page_fixture.h"

#include "settings/device_library.h"

#include <monitor_ports.h>
#include <qd/kernel_control.h>
#include <qd/platform.h>
#include <qd/user_control.h>

namespace qdtest {

void PrinterPageTest::SetUp() {
    PageTest::SetUp();
    printer = std::make_unique<SpooledPrinter>();
    ASSERT_NE(printer->handle(), nullptr);
    host.device.Printer = printer->handle();
    BindDeviceLibrary(images);
}

void PrinterPageTest::TearDown() {
    UnbindDeviceLibrary();
    qd::ForgetModalHandlers();
    qd::SetOsVersion(qd::Windows10());
    printer.reset();
    PageTest::TearDown();
}

void PrinterPageTest::PlaceDeviceAt(const std::string& address) {
    // Points the port's IPAddress value at the given address.
    SetMonitorPortValue(u"Standard TCP/IP Port", u"IP_10.0.0.5", u"IPAddress",
                        qd::ToUtf16(address));
}

} // namespace qdtest
