// Which installed-options field each line of the Configure page edits, the values it stores,
// and which kits the output option leaves room for.
#pragma once

#include <common/device_options.h>

#include <cstdint>

// The field a line of this kind edits; none for a kind that edits nothing.
uint16_t* FieldOfKind(DeviceOptions* options, int32_t kind);
// The field whose value a line with this option keyword shows; none for other keywords.
uint16_t* FieldOfKeyword(DeviceOptions* options, const char* keyword);
// The value a field of this kind keeps of an option id: memory, hard disk and duplex unit
// keep it whole, the others its low 8 bits.
uint16_t StoredOptionValue(int32_t kind, int32_t id);

inline constexpr int32_t kMemoryKind = 0;
// Kinds of the three kits.
inline constexpr int32_t kPunchKitKind = 24;
inline constexpr int32_t kMailBinKitKind = 25;
inline constexpr int32_t kSaddleKitKind = 26;
inline constexpr int32_t kOutputOptionKind = 23;

// Whether the kit of this kind may be installed with the output option, the output-tray
// class and the other kits; TRUE for kinds that are no kit.
bool KitAvailable(const DeviceOptions& options, int32_t kind);
// Clears each kit that the output option leaves no room for (the kits do not exclude each
// other here).
void ClearKitsWithoutRoom(DeviceOptions* options);
