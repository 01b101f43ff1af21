// The injection points: the PJL job header at the beginning of the stream, the N-up
// procedures after the driver's prolog, the feature block in the document setup, the
// watermark procedures after it, each page's setup and zoom, the watermark stamp before each
// page ends, and the PJL end of job.
#include "injection_dispatch.h"

#include "feature_block.h"
#include "job_context.h"
#include "nup_resource.h"
#include "page_setup.h"
#include "render_tables.h"
#include "stream_job_header.h"
#include "watermark_ps.h"

namespace {

// A copy count beyond what the device takes becomes the largest it takes.
void ClampCopies(DEVMODEW& devmode) {
    if (devmode.dmCopies >= ModuleTables.copyLimit)
        devmode.dmCopies = static_cast<short>(ModuleTables.copyLimit);
}

} // namespace

BOOL DispatchPsInjection(PDEVOBJ device, DWORD point, IPrintOemDriverPS* services) {
    JobContext job;
    if (!services || !JobContextOf(device, services, job))
        return TRUE;
    SpoolWriter out(device, services);
    switch (point) {
    case PSINJECT_BEGINSTREAM:
        ClampCopies(*job.devmode);
        EmitStreamJobHeader(job, out);
        break;
    case PSINJECT_ENDPROLOG:
        EmitNupResource(job, out);
        break;
    case PSINJECT_BEGINSETUP:
        EmitSetupFeatures(job, out);
        break;
    case PSINJECT_ENDSETUP:
        EmitWatermarkProcSet(out);
        break;
    case PSINJECT_BEGINPAGESETUP:
        EmitPageSetup(job, out);
        break;
    case PSINJECT_ENDPAGESETUP:
        EmitZoom(job, out);
        break;
    case PSINJECT_SHOWPAGE:
        EmitWatermarkStamp(job, out);
        break;
    case PSINJECT_ENDSTREAM:
        EmitEndOfJob(out);
        break;
    default:
        break;
    }
    return TRUE;
}
