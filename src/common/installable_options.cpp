/*
 * Reads installable options from the PostScript driver through DrvGetDriverSetting into a fixed
 * 20-byte buffer that is zeroed first and always terminated. The call's return value and needed
 * size are not checked, so the buffer's text alone decides each answer. A failed or unknown query
 * therefore reads as an empty string.
 */
#include "installable_options.h"

#include <ps_driver_features.h>

#include <cstring>

void ReadDriverSetting(PVOID driverContext, IPrintOemDriverUI* driver, const char* feature,
                       char (&answer)[kDriverSettingBytes]) {
    memset(answer, 0, sizeof answer);
    if (!driver)
        return;
    DWORD needed = 0;
    DWORD options = 0;
    driver->DrvGetDriverSetting(driverContext, feature, answer, sizeof answer, &needed, &options);
    // A full buffer need not hold a terminator, so the last byte is forced to zero before any
    // strcmp.
    answer[kDriverSettingBytes - 1] = 0;
}

BOOL QueryOptionalDuplexer(PVOID driverContext, IPrintOemDriverUI* driver) {
    if (!driver)
        return TRUE;
    char answer[kDriverSettingBytes];
    ReadDriverSetting(driverContext, driver, kFeatureOptionalDuplexer, answer);
    return strcmp(answer, kOptionNone) != 0 && strcmp(answer, kOptionFalse) != 0;
}

BOOL QueryHardDisk(PVOID driverContext, IPrintOemDriverUI* driver) {
    if (!driver)
        return FALSE;
    char answer[kDriverSettingBytes];
    ReadDriverSetting(driverContext, driver, kFeatureHardDisk, answer);
    return strcmp(answer, kOptionTrue) == 0;
}
