// The constrained features: for each, the controls that show it and the pages they stand on,
// the field of the settings record or the installed-options record that holds its value,
// its option keywords with a conflict mark each, and the option table that turns an option
// keyword into the value the field stores. One table per process; the constraint engine
// rewrites its marks, pending values and disabled flags at every check, and the pages read
// the marks when they draw their option lists.
#pragma once

#include <common/feature_keywords.h>
#include <windows.h>

#include <cstdint>
#include <span>

inline constexpr size_t kFeatureRowCount = 64;
inline constexpr size_t kFeatureControlSlots = 11;
inline constexpr size_t kFeaturePageSlots = 10;

// Answers of the lookups that find nothing.
inline constexpr uint32_t kNoFeatureRow = 0xFFFF;
inline constexpr int32_t kOptionNotListed = 0xFFFF; // keyword not in the option list
inline constexpr int32_t kOptionEmpty = 0xFFFD;     // empty option keyword
inline constexpr int32_t kValueOfEmptyOption = 0xFFFC;
inline constexpr int32_t kValueNotInTable = 0xFFFE; // the option table has no such keyword

// The icon the pages draw beside a conflicting option: the system's exclamation icon.
inline constexpr int32_t kConflictIcon = 32515;

// Width codes of a feature's field.
enum FieldWidth : int32_t {
    kWidthNone = 0,
    kWidthByte = 4,       // unsigned 8 bits
    kWidthShort = 5,      // signed 16 bits
    kWidthWord = 6,       // unsigned 16 bits
    kWidthSignedByte = 9, // signed 8 bits
    kWidthWordToo = 10,   // unsigned 16 bits
    kWidthLong = 1,       // 1, 2, 3, 7 and 8 are 32 bits
};

enum class FeatureRecord : uint8_t { None, Settings, Options };

// Where a feature's value lives: a record of the sheet, an offset and a width. The record is
// found anew at every check, so a row never holds on to a sheet's memory.
struct FeatureField {
    FeatureRecord record;
    uint16_t offset;
    int32_t width;
    // Non-zero: the offset used instead while the quality adjustment is simple (byte 3348 of
    // the settings record is 0).
    uint16_t simpleOffset;
};

struct OptionMark {
    const char* keyword;
    int32_t conflict; // 1 while a conflict rule that targets this option holds
    int32_t icon;
};

// A value and its keyword, for the small lists of check boxes and the watermark.
struct PlainOption {
    int32_t value;
    const char* keyword;
};

// A radio button of a radio group: the value of the feature while it is checked.
struct RadioOption {
    int32_t control;
    int32_t value;
    const char* keyword;
};

// Where a feature's option values come from.
enum class OptionSource : uint8_t {
    None,
    PaperTable,
    OutPaperTable,
    TrayTable,
    MediaTable,
    OutTrayTable,
    FoldTable,
    Named,     // a keyword-only table of the capability tables, by section
    Installed, // the option list of an installable option, by its keyword
    DoubleSides,
    Plain,
    Radio,
};

struct OptionTable {
    int32_t kind; // the layout code of the table; 56 for features without one
    OptionSource source;
    const char* section;
    std::span<const PlainOption> plain;
    std::span<const RadioOption> radio;
};

struct FeatureRow {
    int32_t controls[kFeatureControlSlots]; // the feature's own control first; ends at 0
    int32_t hintControl;                    // its hint mark, 0 for none
    int32_t pages[kFeaturePageSlots];       // pages and dialogs that show it; ends at 0
    qd::FeatureControl controlKind;
    const char* keyword; // empty in the row that ends the table
    FeatureField field;
    int32_t pendingValue; // what an automatic change is about to write
    int32_t disabled;     // the feature's controls are greyed while set
    std::span<OptionMark> options;
    OptionTable table;
};

// The 64 rows and the row that ends them.
extern FeatureRow FeatureTable[kFeatureRowCount + 1];

#pragma pack(push, 1)
// The option table of DoubleSides: "Duplex" stands for long-edge or short-edge printing by
// the binding corner, so one of its two entries is available at a time.
struct DoubleSidesEntry {
    char keyword[32];
    int32_t index; // in the feature's option list
    int32_t value;
    uint8_t available;
};
#pragma pack(pop)
static_assert(sizeof(DoubleSidesEntry) == 41);

// "Simplex", "Duplex" (long edge), "Duplex" (short edge) and the end entry.
extern DoubleSidesEntry DoubleSidesTable[4];

// Builds the rows from the shared feature keywords with every conflict mark, pending value
// and disabled flag cleared, and makes the long-edge "Duplex" the available one; done at
// attach.
void ResetFeatureTable();
