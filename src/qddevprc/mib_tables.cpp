/*
 * Defines the constant tables that the exports query and hand out. Each option row lists values in
 * the order ResolveOption tries them, usually ending with a default that has an empty prefix.
 * Supply items pair a name with the suffix joined to the maximum and level columns. The overlay
 * and profile tables name two text columns and the filter columns that sort rows into lists.
 * Identifiers are built by adjacent string-literal concatenation of the macros below with short
 * suffixes.
 */
#include "mib_tables.h"

#include <iterator>

namespace {

#define SYS_OBJECT_ID ".1.3.6.1.2.1.1.2.0"
// Ends with a dot, so MODEL_ID "2.1" joins into the column text followed by "2.1".
#define MODEL_ID ".1.3.6.1.4.1.52817.1.1.1.2.1.15."
// The device's option-status column.
#define OPTION_STATUS ".1.3.6.1.4.1.52817.1.1.1.5.6.5.1.1"
#define DEVICE_DESCRIPTION ".1.3.6.1.2.1.25.3.2.1.3"
#define PUNCH_HOLES ".1.3.6.1.4.1.52817.1.1.1.5.6.4.1.3"
#define STORAGE_INDEX ".1.3.6.1.2.1.25.2.3.1.1"
// Like MODEL_ID, these end with a dot so that the sub-identifiers written after them form complete
// identifiers.
#define OVERLAY_ENTRY ".1.3.6.1.4.1.47113.1.1.1.1.6.12.1.1."
#define PROFILE_ENTRY ".1.3.6.1.4.1.47113.1.1.1.1.6.13.1.1."

// RGB packs red in the low byte, so kCyan is 0x00FFFF00.
constexpr COLORREF kCyan = RGB(0, 255, 255);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// This row has no default, so a description matching neither text makes the option request fail.
const MibOptionValue kModelValues[] = {
    {"ModelT610P", DEVICE_DESCRIPTION, ".1", kMatchString, "BRELIX QUENTAR stelvo T610P"},
    {"ModelT610", DEVICE_DESCRIPTION, ".1", kMatchString, "BRELIX QUENTAR stelvo T610"},
};
// Values are tried in order, and a request answered with an error only fails the match. The
// empty-prefix default is reached when no earlier value matches.
const MibOptionValue kInTrayValues[] = {
    {"OpInTray3", OPTION_STATUS, ".1", kMatchInteger, "1"},
    {"OpInTray34", OPTION_STATUS, ".2", kMatchInteger, "2"},
    {"OpInTrayLCT", OPTION_STATUS, ".3", kMatchInteger, "3"},
    {"OpInTrayNone", "", "", kMatchExists, ""},
};
const MibOptionValue kOutTrayValues[] = {
    {"OpOutTrayX13", OPTION_STATUS, ".6", kMatchInteger, "6"},
    {"OpOutTrayX3", OPTION_STATUS, ".5", kMatchInteger, "5"},
    {"OpOutTrayX1", OPTION_STATUS, ".4", kMatchInteger, "4"},
    {"OpOutTrayNone", "", "", kMatchExists, ""},
};
// PunchHoleNum is checked only for existence. When it matches, its integer becomes punchHoles and
// the walk goes on to the later values.
const MibOptionValue kPunchKitValues[] = {
    {"PunchHoleNum", PUNCH_HOLES, ".1", kMatchExists, ""},
    {"OpPunchKit807", OPTION_STATUS, ".7", kMatchInteger, "7"},
    {"OpPunchKitNone", "", "", kMatchExists, ""},
};
const MibOptionValue kMailBinKitValues[] = {
    {"EnaOpMailBinKit", OPTION_STATUS, ".7", kMatchInteger, "7"},
    {"DisOpMailBinKit", "", "", kMatchExists, ""},
};
const MibOptionValue kSaddleKitValues[] = {
    {"EnaOpSaddleKit", OPTION_STATUS, ".8", kMatchInteger, "8"},
    {"DisOpSaddleKit", "", "", kMatchExists, ""},
};
const MibOptionValue kDuplexValues[] = {
    {"EnaOpDuplex", OPTION_STATUS, ".8", kMatchInteger, "8"},
    {"DisOpDuplex", "", "", kMatchExists, ""},
};
// Existence of index ".2" in the storage column decides the hard-disk value.
const MibOptionValue kHardDiskValues[] = {
    {"EnaOpHDD", STORAGE_INDEX, ".2", kMatchExists, ""},
    {"DisOpHDD", "", "", kMatchExists, ""},
};

// Yields an array's length as a DWORD at compile time for the rows below.
template <size_t N> constexpr DWORD CountOf(const MibOptionValue (&)[N]) {
    return N;
}

// Row names are matched case-insensitively against the caller's option field.
const MibOptionRow kOptionRows[] = {
    {"PrnModel", CountOf(kModelValues), kModelValues},
    {"OpInTray", CountOf(kInTrayValues), kInTrayValues},
    {"OpOutTray", CountOf(kOutTrayValues), kOutTrayValues},
    {"OpPunchKit", CountOf(kPunchKitValues), kPunchKitValues},
    {"OpMailBinKit", CountOf(kMailBinKitValues), kMailBinKitValues},
    {"OpSaddleKit", CountOf(kSaddleKitValues), kSaddleKitValues},
    {"OpDuplex", CountOf(kDuplexValues), kDuplexValues},
    {"OpHDD", CountOf(kHardDiskValues), kHardDiskValues},
};

// Each suffix is joined to both supply columns, for example ".1.1". Items that are not queried
// have an empty suffix that is never used. Consumable11 is the only status item, and its flag of 1
// maps levels 0 and 1 to 4 and 3.
const MibSupplyItem kSupplyItems[] = {
    {"Consumable1", kSupplyNotQueried, 0, "", 0},
    {"Consumable2", kSupplyLevel, 0, ".1.1", kCyan},
    {"Consumable3", kSupplyLevel, 0, ".1.2", kMagenta},
    {"Consumable4", kSupplyLevel, 0, ".1.3", kYellow},
    {"Consumable5", kSupplyLevel, 0, ".1.4", kBlack},
    {"Consumable6", kSupplyNotQueried, 0, "", 0},
    {"Consumable7", kSupplyLevel, 0, ".1.5", kCyan},
    {"Consumable8", kSupplyLevel, 0, ".1.6", kMagenta},
    {"Consumable9", kSupplyLevel, 0, ".1.7", kYellow},
    {"Consumable10", kSupplyLevel, 0, ".1.8", kBlack},
    {"Consumable11", kSupplyStatus, 1, ".1.9", 0},
    {"Consumable12", kSupplyNotQueried, 0, "", 0},
};

const LONG kOverlayFormValue[] = {1};
const LONG kOverlayOtherValue[] = {2};
const LONG kProfileFirstValues[] = {1, 2};
const LONG kProfileSharedValue[] = {3};

} // namespace

// Each record compares sysObjectID.0 as an identifier. The final record, with enabled 0, marks the
// end.
const MibModelCheckRecord kModelCheckTable[] = {
    {1, SYS_OBJECT_ID, kMatchOid, MODEL_ID "2.1"},
    {1, SYS_OBJECT_ID, kMatchOid, MODEL_ID "3.1"},
    {1, SYS_OBJECT_ID, kMatchOid, MODEL_ID "5.1"},
    {1, SYS_OBJECT_ID, kMatchOid, MODEL_ID "2.2"},
    {1, SYS_OBJECT_ID, kMatchOid, MODEL_ID "3.2"},
    {1, SYS_OBJECT_ID, kMatchOid, MODEL_ID "5.2"},
    {0, "", kMatchExists, ""},
};

// The count comes from std::size, so adding a row updates it.
const MibOptionTable kOptionTable = {static_cast<DWORD>(std::size(kOptionRows)), kOptionRows};

// The first column is oidMax and the second oidLevel, matching the field order.
const MibSupplyTable kSupplyTable = {".1.3.6.1.2.1.43.11.1.1.8", ".1.3.6.1.2.1.43.11.1.1.9",
                                     static_cast<DWORD>(std::size(kSupplyItems)), kSupplyItems};

// Both filters read the same column, one keeping rows whose value is 1 and the other rows whose
// value is 2. The overlay kind argument therefore selects which set of rows is returned.
const MibOverlayTable kOverlayTable = {
    OVERLAY_ENTRY "3.1",
    OVERLAY_ENTRY "4.1",
    {{OVERLAY_ENTRY "2.1", 1, kOverlayFormValue}, {OVERLAY_ENTRY "2.1", 1, kOverlayOtherValue}},
};

// List 0 keeps rows whose value is 1 or 2. Lists 1 and 2 both keep rows whose value is 3, so such
// rows appear in both.
const MibProfileTable kProfileTable = {
    PROFILE_ENTRY "3.1",
    PROFILE_ENTRY "4.1",
    {{PROFILE_ENTRY "5.1", 2, kProfileFirstValues},
     {PROFILE_ENTRY "5.1", 1, kProfileSharedValue},
     {PROFILE_ENTRY "5.1", 1, kProfileSharedValue}},
};
