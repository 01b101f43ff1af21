// How much of a capability file the readers' tables take. A table's rows include its end row,
// which stays empty, so a section may offer one item less than its table has rows; the
// readers drop the items past that room, and the data compiler refuses them.
#pragma once

#include <cstddef>
#include <cstdint>

// Every reader: PaperSize.
inline constexpr int kPaperTableRows = 38;
// The settings core and the interface plug-in: InTray.
inline constexpr int kTrayTableRows = 8;

// The settings core's tables.
inline constexpr size_t kOutPaperTableRows = 48;     // OutPaperSize
inline constexpr size_t kMediaTableRows = 24;        // PaperType
inline constexpr size_t kOutTrayTableRows = 16;      // OutTray
inline constexpr size_t kFoldTableRows = 8;          // Fold
inline constexpr size_t kDeviceOptionTableRows = 13; // DeviceOption
inline constexpr size_t kWatermarkFontRows = 33;     // WM_Font
// The installed-option lists: the items each takes (a row behind them stays empty).
inline constexpr size_t kMemoryOptionRoom = 9;     // OpMemory
inline constexpr size_t kEnablingOptionRoom = 2;   // OpHDD, OpDuplex
inline constexpr size_t kInstalledOptionRoom = 16; // PrnModel, OpInTray, OpOutTray, the kits
// OpPunchHole: one bit of the punch-hole mask for each of the first items.
inline constexpr uint32_t kPunchHoleItems = 16;

// WaterMark: the items the settings core and the interface plug-in read, the no-watermark
// entry included.
inline constexpr uint32_t kWatermarkItems = 20;
