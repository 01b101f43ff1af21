// One device the host's driver enables: the device object the plug-in sees (first, so that
// the DHPDEV the engine passes is the device object itself), its surface, the capability
// blocks, the DEVMODE it was enabled with, the driver's own graphics functions, the job
// stream written for it and the journal of the driver functions called on it.
#pragma once

#include "devmode_buffer.h"

#include <windows.h>
#include <winddi.h>

#include <set>
#include <string>
#include <vector>

namespace qdhost {

// One call of a driver function: its index and what the call carried that a test looks at
// (the document name of StartDoc, the job id of StartDoc and the escape of DrvEscape).
struct DriverCall {
    ULONG index;
    std::u16string text;
    ULONG value;
};

struct DeviceSetup {
    // Driver functions the driver does not offer.
    std::set<ULONG> omittedFunctions;
    // Whether the device journals the driver functions called on it; a job's journal grows
    // with its pages.
    bool journal = true;
};

struct HostDevice {
    DEVOBJ devobj = {};
    SURFOBJ surface = {};
    GDIINFO gdiInfo = {};
    DEVINFO devInfo = {};
    DevModeBuffer devmode;
    std::vector<DRVFN> driverFunctions;
    DRVENABLEDATA driverData = {};
    std::string stream;
    bool journal = true;
    std::vector<DriverCall> calls;

    // The device behind a DHPDEV or a surface of the host's driver; null for any other.
    static HostDevice* From(DHPDEV dhpdev);
    static HostDevice* From(SURFOBJ* surface);
    static HostDevice* From(PDEVOBJ devobj);

    std::vector<ULONG> CalledIndexes() const;
};

// The driver's capability blocks for a DEVMODE: the page as the document sees it (a landscape
// page wider than high) in device pixels at the DEVMODE's resolution with 4.3 mm margins,
// and a colour device with CMYK colour and JPEG and PNG pass-through.
void FillDriverCapabilities(const DEVMODEW& devmode, GDIINFO& gdiInfo, DEVINFO& devInfo);

// The driver's 27 graphics functions that a rendering plug-in hooks, less the omitted ones.
// Each records its call in the device's journal and answers success; DrvEscape answers
// QUERYESCSUPPORT with 1 for every escape.
std::vector<DRVFN> DriverFunctionTable(const std::set<ULONG>& omitted);

} // namespace qdhost
