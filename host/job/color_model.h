// The process colour model a job asks the device for. The rendering plug-in ends its feature
// block with "<</ProcessColorModel /DeviceGray>>setpagedevice" for a grayscale job and with
// /DeviceCMYK for a colour one; a device that prints in colour keeps the colours of a
// grayscale job unless it is set up for grey before the job runs.
#pragma once

#include <string>

namespace qdhost {

// Whether the PostScript asks for DeviceGray, and for no other process colour model.
bool AsksForGray(const std::string& postscript);

} // namespace qdhost
