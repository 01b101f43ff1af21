// The watermark: the procedure set written after the document setup of every job, and the
// stamp at the end of each page that carries the record's watermark.
#pragma once

#include "job_context.h"
#include "spool_writer.h"

void EmitWatermarkProcSet(SpoolWriter& out);

// The stamp of the current page: nothing without a watermark, or on pages after the first
// when only the first page carries it.
void EmitWatermarkStamp(const JobContext& job, SpoolWriter& out);
