// The feature block: the device settings of the private record as setpagedevice
// dictionaries and calls of the device's option procedure set (the ProcSet resource BQOptions
// and its setBQoptions), then the process colour model. At the document setup the whole
// block; at a sheet's page setup after a reset of the device, only the page's own entries.
#pragma once

#include "job_context.h"
#include "spool_writer.h"

// `point` is PSINJECT_BEGINSETUP (the whole block) or PSINJECT_BEGINPAGESETUP.
void EmitFeatureBlock(const JobContext& job, SpoolWriter& out, DWORD point);

// The block at the document setup.
void EmitSetupFeatures(const JobContext& job, SpoolWriter& out);
// The block at a page setup.
void EmitPageFeatures(const JobContext& job, SpoolWriter& out, DWORD point);
