/*
 * Builds the process-wide FeatureTable. For each row it pairs a row spec from kRows with the
 * same-position row of the shared feature keyword list. The spec gives controls, hint mark, pages,
 * field and option table; the shared row gives keyword, control kind and option keywords. Every
 * row's option marks are carved in turn from the single Marks array, so kRows and the shared list
 * must stay in the same order and count. ResetFeatureTable also writes the end row, which the
 * lookups scan to, and copies the DoubleSides option table into its writable copy.
 */
#include "feature_table.h"

#include <common/device_options.h>
#include <common/doc_settings.h>

#include <cstddef>

// The extra row ends every scan of the table by its empty keyword.
FeatureRow FeatureTable[kFeatureRowCount + 1];

// Writable, so the available flags of the two "Duplex" entries can change while the seed in
// kDoubleSides stays as it is.
DoubleSidesEntry DoubleSidesTable[4];

namespace {

using S = OptionSource;
using D = DocSettings;
using O = DeviceOptions;

// A settings-record field with no simple-mode offset. The offset is narrowed to 16 bits, so every
// offset given here must fit in a uint16_t.
constexpr FeatureField Doc(size_t offset, int32_t width) {
    return FeatureField{FeatureRecord::Settings, static_cast<uint16_t>(offset), width, 0};
}
// Installed-option fields are signed 16-bit unless a width is given, as OpMemory's kWidthWord is.
constexpr FeatureField Opt(size_t offset, int32_t width = kWidthShort) {
    return FeatureField{FeatureRecord::Options, static_cast<uint16_t>(offset), width, 0};
}
// Record None and width 0. FieldBytes gives 0 for it, so GetFeatureSetting returns nullptr for
// these rows.
constexpr FeatureField kNoField{};

// Values come from a table outside this list. `section` names the capability section for Named
// sources and the option keyword for Installed ones. The plain and radio lists stay empty.
constexpr OptionTable Cap(int32_t kind, OptionSource source, const char* section = nullptr) {
    return OptionTable{kind, source, section, {}, {}};
}
// A feature whose value-keyword pairs are listed right here.
constexpr OptionTable Plain(int32_t kind, std::span<const PlainOption> list) {
    return OptionTable{kind, S::Plain, nullptr, list, {}};
}
// A feature shown as radio buttons, each with its own control and value.
constexpr OptionTable Radio(int32_t kind, std::span<const RadioOption> list) {
    return OptionTable{kind, S::Radio, nullptr, {}, list};
}
constexpr OptionTable kNoTable = Cap(56, S::None);
constexpr OptionTable Installed(const char* option) {
    return Cap(33, S::Installed, option);
}

// Each entry is {value, keyword}; a row's option table uses these to turn an option keyword into
// the stored value.
constexpr PlainOption kCollate[] = {{0, "CollateOFF"}, {1, "CollateON"}};
constexpr PlainOption kJobOffset[] = {{0, "OffsetOFF"}, {1, "OffsetON"}};
constexpr PlainOption kRotate180[] = {{0, "Rotate180OFF"}, {1, "Rotate180ON"}};
constexpr PlainOption kGlossy[] = {{0, "GlossyOFF"}, {1, "GlossyON"}};
constexpr PlainOption kAuthentication[] = {{0, "AuthenOFF"}, {1, "AuthenON"}};
constexpr PlainOption kDepartment[] = {{0, "DepartmentOFF"}, {1, "DepartmentON"}};
constexpr PlainOption kCenterErase[] = {{0, "CenterEraseOFF"}, {1, "CenterEraseON"}};
constexpr PlainOption kWatermark[] = {{0, "WM_None"}};
// Both spellings map to the same values, so "On" and "ON" both give 1.
constexpr PlainOption kOnOff[] = {{0, "Off"}, {1, "On"}, {0, "OFF"}, {1, "ON"}};
// The punch-hole flags of the installed options have no list of their own in the capability
// tables.
constexpr PlainOption kPunchHole2[] = {{0, "DisOpPunchHole2"}, {1, "EnaOpPunchHole2"}};
constexpr PlainOption kPunchHole3[] = {{0, "DisOpPunchHole3"}, {1, "EnaOpPunchHole3"}};
constexpr PlainOption kPunchHole4[] = {{0, "DisOpPunchHole4"}, {1, "EnaOpPunchHole4"}};

// Each entry is {control, value, keyword}. A button's position and its value can differ: ZoomAuto
// is at position 0 but stores 1.
constexpr RadioOption kSelectColor[] = {{1035, 0, "Color"}, {1036, 1, "Grayscale"}};
constexpr RadioOption kZoom[] = {{1176, 1, "ZoomAuto"}, {1177, 0, "ZoomManual"}};
constexpr RadioOption kOrientation[] = {{1017, 1, "Portrait"}, {1019, 2, "Landscape"}};

// What a row holds besides the keywords, control kind and options of the shared feature
// keyword list, in the same order.
struct RowSpec {
    // The row's own control first, then related ones. Unused slots are zero, and the first zero
    // ends the list.
    int32_t controls[kFeatureControlSlots];
    // Control of the hint mark beside the feature, 0 for none.
    int32_t hint;
    // Identifiers of the pages or dialogs showing the feature; unused slots are zero.
    int32_t pages[kFeaturePageSlots];
    FeatureField field;
    OptionTable table;
};

// While QualityAdjustMode is 0, FieldOffset reads ColorMatch_Simple instead of ColorMatch_Photo.
constexpr FeatureField kColorMatchPhoto{FeatureRecord::Settings, offsetof(D, ColorMatch_Photo),
                                        kWidthByte, offsetof(D, ColorMatch_Simple)};

// Position i pairs with row i of the shared keyword list. Several rows on page 103 share controls
// {1052, 1051}, so FindFeatureByControl returns the first of them, OpMemory. Rows with empty
// controls rely on their radio buttons for control lookups.
constexpr RowSpec kRows[kFeatureRowCount] = {
    {{1000, 1001}, 0, {100}, Doc(offsetof(D, PaperSize), kWidthShort), Cap(1, S::PaperTable)},
    {{1025, 1024}, 0, {100}, Doc(offsetof(D, OutPaperSize), kWidthShort), Cap(2, S::OutPaperTable)},
    {{1004, 1006}, 1065, {100}, Doc(offsetof(D, InTray), kWidthShort), Cap(3, S::TrayTable)},
    {{1002, 1003}, 1064, {100}, Doc(offsetof(D, PaperType), kWidthShort), Cap(4, S::MediaTable)},
    {{1090, 1040}, 1068, {101}, Doc(offsetof(D, DoubleSides), kWidthByte), Cap(7, S::DoubleSides)},
    {{1020, 1018}, 1067, {101, 130}, Doc(offsetof(D, Nup), kWidthByte), Cap(5, S::Named, "Nup")},
    {{1087, 1086},
     1088,
     {100},
     Doc(offsetof(D, JobRetention), kWidthByte),
     Cap(25, S::Named, "StoreJob")},
    {{1012}, 1066, {100}, Doc(offsetof(D, Collate), kWidthByte), Plain(34, kCollate)},
    {{1052, 1051}, 0, {103}, Opt(offsetof(O, OpMemory), kWidthWord), Installed("OpMemory")},
    {{1052, 1051}, 0, {103}, Opt(offsetof(O, OpHDD)), Installed("OpHDD")},
    {{1052, 1051}, 0, {103}, Opt(offsetof(O, PrnModel)), Installed("PrnModel")},
    {{1052, 1051}, 0, {103}, Opt(offsetof(O, OpInTray)), Installed("OpInTray")},
    {{1052, 1051}, 0, {103}, Opt(offsetof(O, OpOutTray)), Installed("OpOutTray")},
    {{1052, 1051}, 0, {103}, Opt(offsetof(O, OpPunchKit)), Installed("OpPunchKit")},
    {{1202}, 1213, {100}, Doc(offsetof(D, JobOffset), kWidthByte), Plain(34, kJobOffset)},
    {{1005, 1200}, 1215, {100}, Doc(offsetof(D, OutTray), kWidthByte), Cap(3, S::OutTrayTable)},
    {{1183, 1181}, 1182, {101}, Doc(offsetof(D, Staple), kWidthByte), Cap(3, S::Named, "Staple")},
    {{1186, 1184}, 1185, {101}, Doc(offsetof(D, Fold), kWidthByte), Cap(3, S::FoldTable)},
    {{1189, 1187}, 1188, {101}, Doc(offsetof(D, Punch), kWidthByte), Cap(3, S::Named, "Punch")},
    {{}, 0, {106}, Doc(offsetof(D, SelectColor), kWidthByte), Radio(21, kSelectColor)},
    {{1103, 1102},
     1150,
     {104},
     Doc(offsetof(D, FrontCover), kWidthByte),
     Cap(9, S::Named, "FrontCover")},
    {{1105, 1104},
     1151,
     {104},
     Doc(offsetof(D, FCoverTray), kWidthShort),
     Cap(10, S::Named, "FCoverTray")},
    {{1107, 1106},
     1152,
     {104},
     Doc(offsetof(D, BackCover), kWidthByte),
     Cap(11, S::Named, "BackCover")},
    {{1109, 1108},
     1153,
     {104},
     Doc(offsetof(D, BCoverTray), kWidthShort),
     Cap(12, S::Named, "BCoverTray")},
    {{1023, 1135, 1042}, 1069, {100}, Doc(offsetof(D, ZoomNum), kWidthShort), kNoTable},
    {{1176, 1177}, 1069, {100}, Doc(offsetof(D, Zoom), kWidthByte), Radio(27, kZoom)},
    {{}, 0, {100}, Doc(offsetof(D, Orientation), kWidthByte), Radio(26, kOrientation)},
    {{1089}, 0, {100}, kNoField, kNoTable},
    {{1009, 1010, 1039, 1078}, 0, {100}, Doc(offsetof(D, Copies), kWidthWord), kNoTable},
    {{1076}, 1077, {101}, kNoField, kNoTable},
    {{1092}, 0, {101}, Doc(offsetof(D, Rotate180), kWidthByte), Plain(36, kRotate180)},
    {{1101}, 0, {106}, kNoField, kNoTable},
    {{1027, 1028},
     0,
     {101},
     Doc(offsetof(D, BindingEdge), kWidthByte),
     Cap(6, S::Named, "BindingEdge")},
    {{1037}, 1072, {103}, kNoField, kNoTable},
    {{1061}, 1074, {103}, kNoField, kNoTable},
    {{1063}, 0, {108}, Opt(offsetof(O, DisplayConstMsg)), Plain(55, kOnOff)},
    {{1128}, 0, {108}, Opt(offsetof(O, UseServerForm)), Plain(55, kOnOff)},
    {{2359}, 2360, {130}, Doc(offsetof(D, BorderLine), kWidthByte), Plain(55, kOnOff)},
    {{2358, 2357}, 0, {130}, Doc(offsetof(D, NupStyle), kWidthByte), Cap(8, S::Named, "NupStyle")},
    {{1113, 1112},
     1154,
     {104},
     Doc(offsetof(D, OHP_Interleave), kWidthByte),
     Cap(15, S::Named, "OHP_Interleave")},
    {{1115, 1114},
     1155,
     {104},
     Doc(offsetof(D, OHPIntTray), kWidthShort),
     Cap(16, S::Named, "OHPIntTray")},
    {{1126, 1160}, 0, {102}, Doc(offsetof(D, Watermark), kWidthWord), Plain(20, kWatermark)},
    {{1031}, 0, {102}, Doc(offsetof(D, WM_Transparent), kWidthByte), Plain(55, kOnOff)},
    {{1030}, 0, {102}, Doc(offsetof(D, WM_FirstPage), kWidthByte), Plain(55, kOnOff)},
    {{1130}, 0, {102}, Doc(offsetof(D, WM_Repeat), kWidthByte), Plain(55, kOnOff)},
    {{1032}, 0, {102}, kNoField, kNoTable},
    {{1033}, 1161, {102}, kNoField, kNoTable},
    {{1034}, 1162, {102}, kNoField, kNoTable},
    {{2847, 2845},
     2846,
     {176, 188},
     Doc(offsetof(D, ColorMatch_Text), kWidthByte),
     Cap(30, S::Named, "ColorMatch")},
    {{2850, 2848}, 2849, {176, 188}, kColorMatchPhoto, Cap(30, S::Named, "ColorMatch")},
    {{1199}, 1225, {106}, Doc(offsetof(D, GlossyMode), kWidthByte), Plain(51, kGlossy)},
    {{2031, 2034, 2196, 6041}, 0, {117}, Doc(offsetof(D, UserPaper_Width), kWidthShort), kNoTable},
    {{2032, 2037, 2197, 6040}, 0, {117}, Doc(offsetof(D, UserPaper_Length), kWidthShort), kNoTable},
    {{1052, 1051}, 0, {103}, Opt(offsetof(O, OptPunchHole2)), Plain(33, kPunchHole2)},
    {{1052, 1051}, 0, {103}, Opt(offsetof(O, OptPunchHole3)), Plain(33, kPunchHole3)},
    {{1052, 1051}, 0, {103}, Opt(offsetof(O, OptPunchHole4)), Plain(33, kPunchHole4)},
    {{1206}, 0, {189}, Doc(offsetof(D, Authentication), kWidthByte), Plain(52, kAuthentication)},
    {{1190}, 0, {189}, Doc(offsetof(D, DepartmentManagement), kWidthByte), Plain(53, kDepartment)},
    {{2031, 2034, 2196, 6041},
     0,
     {117},
     Doc(offsetof(D, OutUserPaper_Width), kWidthShort),
     kNoTable},
    {{2032, 2037, 2197, 6040},
     0,
     {117},
     Doc(offsetof(D, OutUserPaper_Length), kWidthShort),
     kNoTable},
    {{1052, 1051}, 0, {103}, Opt(offsetof(O, OpMailBinKit)), Installed("OpMailBinKit")},
    {{1052, 1051}, 0, {103}, Opt(offsetof(O, OpSaddleKit)), Installed("OpSaddleKit")},
    {{1052, 1051}, 0, {103}, Opt(offsetof(O, OpDuplex)), Installed("OpDuplex")},
    {{1143}, 0, {101}, Doc(offsetof(D, CenterErase), kWidthByte), Plain(54, kCenterErase)},
};

// Each entry is {keyword, index, value, available}. Both "Duplex" entries are option index 1 and
// differ only in stored value, 2 or 3. The long-edge one starts available, and the zeroed entry
// ends the table.
const DoubleSidesEntry kDoubleSides[4] = {
    {"Simplex", 0, 1, 1},
    {"Duplex", 1, 2, 1},
    {"Duplex", 1, 3, 0},
    {},
};

// `row{}` zeroes the pending value and disabled flag. Each mark gets its keyword with conflict 0,
// so a fresh row shows no conflicts. `marks` must be no longer than the row's option keywords.
FeatureRow RowFrom(const RowSpec& base, const qd::FeatureKeywords& keywords,
                   std::span<OptionMark> marks) {
    FeatureRow row{};
    for (size_t i = 0; i < kFeatureControlSlots; ++i)
        row.controls[i] = base.controls[i];
    row.hintControl = base.hint;
    for (size_t i = 0; i < kFeaturePageSlots; ++i)
        row.pages[i] = base.pages[i];
    row.controlKind = keywords.control;
    row.keyword = keywords.keyword;
    row.field = base.field;
    row.table = base.table;
    for (size_t i = 0; i < marks.size(); ++i)
        marks[i] = OptionMark{keywords.options[i], 0, kConflictIcon};
    row.options = marks;
    return row;
}

// The option marks of every row, each row's in its own stretch.
OptionMark Marks[qd::kFeatureOptionCount];

} // namespace

void ResetFeatureTable() {
    // Must hold at least kFeatureRowCount rows in kRows order.
    std::span<const qd::FeatureKeywords> keywords = qd::FeatureKeywordRows();
    size_t next = 0;
    for (size_t i = 0; i < kFeatureRowCount; ++i) {
        std::span<OptionMark> own(Marks + next, keywords[i].options.size());
        FeatureTable[i] = RowFrom(kRows[i], keywords[i], own);
        next += own.size();
    }
    // FeatureRow{} leaves the keyword null, but the scans read keyword[0]. Setting it to "" lets
    // them stop here instead of reading through a null pointer.
    FeatureTable[kFeatureRowCount] = FeatureRow{};
    FeatureTable[kFeatureRowCount].keyword = "";
    // Four entries each, so the whole seed, end entry included, is copied.
    for (size_t i = 0; i < std::size(kDoubleSides); ++i)
        DoubleSidesTable[i] = kDoubleSides[i];
}
