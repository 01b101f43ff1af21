// The plug-in's part of the job stream at the driver's injection points.
#pragma once

#include <prcomoem.h>

// Writes what belongs at the injection point through the driver's services; TRUE for every
// point, also those at which the plug-in writes nothing.
BOOL DispatchPsInjection(PDEVOBJ device, DWORD point, IPrintOemDriverPS* services);
