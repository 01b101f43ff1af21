// The device space the driver's pages are drawn in, as a PostScript driver sets it up before
// a page's content: device pixels at the job's resolution, y going down, the origin at the
// top left corner of the imageable area of the page as the document sees it (a landscape page
// lies turned a quarter counter-clockwise on the sheet, its top along the sheet's left edge).
#pragma once

#include "host_device.h"

#include <string>

namespace qdhost {

// The matrix from the device space to the sheet's default user space (points, y going up),
// as a PostScript array; the job defines it as mysetup.
std::string DeviceMatrix(const HostDevice& device);

// The matrix from the document's page (points, origin at the lower left corner of the page as
// the document sees it) to the device space, as a PostScript array.
std::string PageMatrix(const HostDevice& device);

// The imageable area's width and height on the sheet in points (for a landscape page, its
// height and width), as "width height".
std::string ImageableExtent(const HostDevice& device);

} // namespace qdhost
