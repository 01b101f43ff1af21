// The page-level PostScript of each page setup: the sheet's N-up start and the final page of
// the sheet before it, the feature block again after a reset, the rotation by 180 degrees,
// the scaling of the document to the output paper and the zoom; and the PJL end of job.
#pragma once

#include "job_context.h"
#include "spool_writer.h"

// BEGINPAGESETUP.
void EmitPageSetup(const JobContext& job, SpoolWriter& out);
// ENDPAGESETUP: the zoom, unless the zoom is automatic.
void EmitZoom(const JobContext& job, SpoolWriter& out);
// ENDSTREAM.
void EmitEndOfJob(SpoolWriter& out);

// The rotation by 180 degrees that the record asks for, where the N-up layout does not turn
// the pages already.
void EmitRotate180(const JobContext& job, SpoolWriter& out);
// Scales the document's page to the printable area of the output paper (nothing when the
// output is the document's own size with an automatic zoom). Defines `rate`, which the zoom
// line of every page divides by.
void EmitFitScale(const JobContext& job, SpoolWriter& out);
