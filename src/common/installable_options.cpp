#include "installable_options.h"

#include <ps_driver_features.h>

#include <cstring>

namespace {

constexpr DWORD kAnswerBytes = 20;

// The driver's option keyword for the feature, always terminated inside the buffer; empty
// when the driver wrote nothing.
void AskDriver(PVOID driverContext, IPrintOemDriverUI* driver, const char* feature,
               char (&answer)[kAnswerBytes]) {
    memset(answer, 0, sizeof answer);
    DWORD needed = 0;
    DWORD options = 0;
    driver->DrvGetDriverSetting(driverContext, feature, answer, sizeof answer, &needed, &options);
    answer[kAnswerBytes - 1] = 0;
}

} // namespace

BOOL QueryOptionalDuplexer(PVOID driverContext, IPrintOemDriverUI* driver) {
    if (!driver)
        return TRUE;
    char answer[kAnswerBytes];
    AskDriver(driverContext, driver, kFeatureOptionalDuplexer, answer);
    return strcmp(answer, kOptionNone) != 0 && strcmp(answer, kOptionFalse) != 0;
}

BOOL QueryHardDisk(PVOID driverContext, IPrintOemDriverUI* driver) {
    if (!driver)
        return FALSE;
    char answer[kAnswerBytes];
    AskDriver(driverContext, driver, kFeatureHardDisk, answer);
    return strcmp(answer, kOptionTrue) == 0;
}
