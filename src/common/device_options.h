// The installed-options record: what is installed on the printer (memory, model, paper
// source and output options, punch, mail-bin and saddle kits, hard disk, duplex unit), the
// two printer settings of the Settings page and the output-tray class. Each property sheet
// works on its own copy; the settings library also keeps process-wide defaults that the
// capability file patches. Its 34 bytes are embedded in the device settings record, so the
// layout is fixed.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct DeviceOptions {
    uint16_t OpMemory;      // installed memory in MB
    uint16_t PrnModel;      // position in the PrnModel option list
    uint16_t OpInTray;      // position in the OpInTray list (paper-source option)
    uint16_t OpOutTray;     // position in the OpOutTray list (finisher and output options)
    uint16_t OpPunchKit;    // position in the OpPunchKit list
    uint16_t OpMailBinKit;  // 0 none, 1 installed
    uint16_t OpSaddleKit;   // 0 none, 1 installed
    uint16_t PunchHoleBits; // bit i: punching with i + 2 holes is available
    uint16_t OptPunchHole2; // the same facts as separate flags, for the constraint rules
    uint16_t OptPunchHole3;
    uint16_t OptPunchHole4;
    uint16_t OpHDD;           // 1 hard disk installed
    uint16_t OpDuplex;        // 1 duplex unit installed
    uint16_t DisplayConstMsg; // 1 show constraint messages
    uint16_t UseServerForm;   // 1 offer the server's forms as papers
    uint16_t OutTrayClass;    // 1: at most 3 output options, 0: exactly 4, 2: 5 or more
    uint16_t Spare;
};
#pragma pack(pop)

static_assert(sizeof(DeviceOptions) == 34);
static_assert(offsetof(DeviceOptions, PrnModel) == 2);
static_assert(offsetof(DeviceOptions, OpOutTray) == 6);
static_assert(offsetof(DeviceOptions, PunchHoleBits) == 14);
static_assert(offsetof(DeviceOptions, OptPunchHole2) == 16);
static_assert(offsetof(DeviceOptions, OpHDD) == 22);
static_assert(offsetof(DeviceOptions, OpDuplex) == 24);
static_assert(offsetof(DeviceOptions, DisplayConstMsg) == 26);
static_assert(offsetof(DeviceOptions, UseServerForm) == 28);
static_assert(offsetof(DeviceOptions, OutTrayClass) == 30);

// The built-in defaults, before any capability file.
inline constexpr DeviceOptions kBuiltInDeviceOptions = {
    .OpMemory = 0,
    .PrnModel = 0,
    .OpInTray = 0,
    .OpOutTray = 0,
    .OpPunchKit = 0,
    .OpMailBinKit = 0,
    .OpSaddleKit = 0,
    .PunchHoleBits = 7,
    .OptPunchHole2 = 1,
    .OptPunchHole3 = 1,
    .OptPunchHole4 = 1,
    .OpHDD = 0,
    .OpDuplex = 1,
    .DisplayConstMsg = 1,
    .UseServerForm = 0,
    .OutTrayClass = 0,
    .Spare = 0,
};

// The output-tray class of an OpOutTray list of `count` entries.
constexpr uint16_t OutTrayClassOfCount(uint32_t count) {
    return count <= 3 ? 1 : count == 4 ? 0 : 2;
}
