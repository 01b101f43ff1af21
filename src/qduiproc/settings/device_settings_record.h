// The device-level settings record: a header, the colour description of the device in the
// layout of the graphics engine's COLORINFO, and the default installed options.
#pragma once

#include <common/device_options.h>
#include <windows.h>

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct DeviceSettingsRecord {
    uint32_t header[3];
    int32_t colorInfo[30]; // x, y, luminance of red, green, blue, cyan, magenta, yellow, white;
                           // three gammas; six dyes
    DeviceOptions options;
    uint8_t reserved[1825];
};
#pragma pack(pop)

static_assert(sizeof(DeviceSettingsRecord) == 1991);
static_assert(offsetof(DeviceSettingsRecord, colorInfo) == 12);
static_assert(offsetof(DeviceSettingsRecord, options) == 132);
static_assert(offsetof(DeviceSettingsRecord, reserved) == 166);

// Zeroes the record and writes the header, the colour description and the process-wide
// default installed options. Returns 1 (0 for a null record).
QD_EXPORT int WINAPI Prc_ResetDevDMode(DeviceSettingsRecord* record);
