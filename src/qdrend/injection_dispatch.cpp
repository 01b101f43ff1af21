// The injection points. The plug-in takes part in every point of the stream; what it writes
// at each is added point by point with the job-stream writers.
#include "injection_dispatch.h"

BOOL DispatchPsInjection(PDEVOBJ, DWORD, IPrintOemDriverPS*) {
    return TRUE;
}
