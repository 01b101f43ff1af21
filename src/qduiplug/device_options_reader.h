// The printer's installed options as the driver's installable-option settings and the
// printer's data give them.
#pragma once

#include "common/device_options.h"

#include <prcomoem.h>

// Fills the record from the driver's settings (through the driver interface, with the
// parameter block's driver object) and the printer data of the block's printer: memory 0,
// model, paper-source and finisher options, punch, mail-bin and saddle kits, punch holes,
// duplex unit, hard disk, then "AutoFitMsg" and "UseServerPaper" where they can be read. A
// setting that cannot be read counts as matching nothing; the out-tray class and the spare
// field are not touched.
void ReadDeviceOptions(POEMCUIPPARAM param, IPrintOemDriverUI* driver, DeviceOptions* options);
