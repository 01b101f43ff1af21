// A print job through the host's driver: the document through the engine's calls (StartDoc,
// StartPage and SendPage per page, EndDoc) and a DSC-structured PostScript stream with the
// plug-in's Command at every injection point, in the order the driver reaches them.
#pragma once

#include "ps_driver.h"

#include <string>
#include <vector>

namespace qdhost {

struct JobDescription {
    std::u16string documentName = u"Document";
    DWORD jobId = 1;
    int pages = 1;
};

// One Command call: the injection point and the result the plug-in reported.
struct Injection {
    DWORD point;
    HRESULT result;
    DWORD pluginResult;
};

// Prints the job on the device; the stream is the device's. The injections are listed in
// the order they were made. False when a graphics call of the document fails.
bool PrintJob(const PsDriver& driver, HostDevice& device, const JobDescription& job,
              std::vector<Injection>* injections = nullptr);

} // namespace qdhost
