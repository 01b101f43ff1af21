// The built-in query tables: model check, options, supplies, overlay forms, colour profiles.
#pragma once

#include "mib_records.h"

// Six enabled records on sysObjectID.0, then a zeroed record.
extern const MibModelCheckRecord kModelCheckTable[];
extern const MibOptionTable kOptionTable;
extern const MibSupplyTable kSupplyTable;
extern const MibOverlayTable kOverlayTable;
extern const MibProfileTable kProfileTable;
