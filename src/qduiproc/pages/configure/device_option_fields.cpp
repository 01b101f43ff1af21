/*
 * Maps installed-option kinds and option keywords to fields of a DeviceOptions record through the
 * member pointers of the installed option tables, and turns an option id into the value such a
 * field keeps. It also decides which of the punch, mail-bin and saddle kits the output option
 * leaves room for. KitAvailable adds the rule that the mail-bin and saddle kits exclude each
 * other. ClearKitsWithoutRoom applies only the output rule, after the output option has changed.
 */
#include "device_option_fields.h"

#include "settings/installed_option_tables.h"

namespace {

bool ClassAllowsKits(const DeviceOptions& options) {
    return options.OutTrayClass == 1 && options.OpOutTray > 0;
}

bool RoomForPunchKit(const DeviceOptions& options) {
    uint16_t out = options.OpOutTray;
    // The class rule lets every kit in; otherwise the output option decides. For example,
    // OutTrayClass 2 with OpOutTray 3 leaves room for the punch kit, but RoomForBinKits refuses,
    // since 3 is neither 4 nor 5.
    return ClassAllowsKits(options) || out == 3 || out == 4 || out == 5;
}

// The output part of the mail-bin and saddle kits' rule.
bool RoomForBinKits(const DeviceOptions& options) {
    uint16_t out = options.OpOutTray;
    return ClassAllowsKits(options) || out == 4 || out == 5;
}

} // namespace

uint16_t* FieldOfKind(DeviceOptions* options, int32_t kind) {
    for (InstalledOptionTable& table : InstalledOptionTables())
        if (table.kind == kind)
            return &(options->*table.field);
    return nullptr;
}

uint16_t* FieldOfKeyword(DeviceOptions* options, const char* keyword) {
    const InstalledOptionTable* table = FindInstalledOptionTable(keyword);
    return table ? &(options->*table->field) : nullptr;
}

uint16_t StoredOptionValue(int32_t kind, int32_t id) {
    if (kind == 0 || kind == 1 || kind == 12)
        return static_cast<uint16_t>(id);
    // For example, id 0x1234 of kind 24 is stored as 0x34, while kinds 0, 1 and 12 keep the id cut
    // to 16 bits.
    return static_cast<uint16_t>(id & 0xFF);
}

bool KitAvailable(const DeviceOptions& options, int32_t kind) {
    switch (kind) {
    case kPunchKitKind:
        return RoomForPunchKit(options);
    case kMailBinKitKind:
        return RoomForBinKits(options) && options.OpSaddleKit == 0;
    case kSaddleKitKind:
        return RoomForBinKits(options) && options.OpMailBinKit == 0;
    }
    return true;
}

void ClearKitsWithoutRoom(DeviceOptions* options) {
    if (!RoomForPunchKit(*options))
        options->OpPunchKit = 0;
    if (!RoomForBinKits(*options)) {
        options->OpMailBinKit = 0;
        options->OpSaddleKit = 0;
    }
}
