// The N-up procedure resource written after the driver's prolog: it redefines the driver's
// own N-up procedures (found in the userdict dictionary that defines definenup) so that the
// pages of a sheet follow the device's page order.
#pragma once

#include "job_context.h"
#include "spool_writer.h"

// Nothing unless the device's N-up code is 1..5.
void EmitNupResource(const JobContext& job, SpoolWriter& out);
