/*
 * Resets a device settings record to fixed values: the record is zeroed, then gets the constant
 * header, the colour table and the current default installed options.
 */
#include "device_settings_record.h"

#include "installed_option_tables.h"

#include <cstring>

namespace {

constexpr uint32_t kHeader[3] = {2, 7, 0};
constexpr int32_t kColorInfo[30] = {
    6810,  3050,  0,                    // red
    2260,  6550,  0,                    // green
    1810,  500,   0,                    // blue
    2000,  2450,  65534,                // cyan
    5210,  2100,  0,                    // magenta
    4750,  5100,  0,                    // yellow
    3324,  3474,  10000,                // white
    10000, 10000, 10000,                // gammas
    1422,  952,   787,   495, 324, 248, // dyes
};

} // namespace

QD_EXPORT int WINAPI Prc_ResetDevDMode(DeviceSettingsRecord* record) {
    if (!record) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Zeroing first leaves the reserved bytes at zero.
    memset(record, 0, sizeof *record);
    memcpy(record->header, kHeader, sizeof kHeader);
    memcpy(record->colorInfo, kColorInfo, sizeof kColorInfo);
    // The process-wide defaults are copied at call time, so later changes to them reach only
    // records reset afterwards.
    record->options = DefaultDeviceOptions;
    return 1;
}
