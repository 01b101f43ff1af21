// The eight property-page templates as the built QDDLGRES.DLL holds them, compared row by
// row with their control tables (tab order, id, class, text, style, rectangle) and with the
// dialog's own style, position, size, caption and font, and each built as a property page. A
// template is a format that the page code relies on: a control moved, restyled or renamed
// here breaks a page.
#include "dialog_library.h"

#include <temp_root.h>
#include <version_notice.h>

#include <qd/platform.h>
#include <qd/user_control.h>

#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using qdtest::DialogItem;
using qdtest::DialogLibrary;

// ---- the words of the style column, from their documented bit values ------------------------
// Window styles any control may add.
constexpr DWORD kDisabled = 0x08000000, kBorder = 0x00800000, kVScroll = 0x00200000,
                kGroup = 0x00020000, kTabStop = 0x00010000;
// Static.
constexpr DWORD kLeftText = 0x0, kCentredText = 0x1, kGreyFrame = 0x8, kBitmap = 0xE,
                kEtchedHorz = 0x10, kEtchedVert = 0x11, kCentredImage = 0x200, kSunken = 0x1000;
// Button.
constexpr DWORD kPushButton = 0x0, kAutoCheckBox = 0x3, kGroupBox = 0x7, kAutoRadio = 0x9,
                kOwnerDrawnButton = 0xB, kButtonMultiLine = 0x2000;
// ComboBox.
constexpr DWORD kDropDownList = 0x3, kOwnerDrawnFixed = 0x10, kOwnerDrawnVariable = 0x20,
                kHasStrings = 0x200;
// ListBox.
constexpr DWORD kNotify = 0x1, kListOwnerDrawnFixed = 0x10, kListHasStrings = 0x40,
                kTabStopsInText = 0x80, kNoIntegralHeight = 0x100;
// Edit.
constexpr DWORD kLeft = 0x0, kEditMultiLine = 0x4, kAutoHScroll = 0x80, kReadOnly = 0x800,
                kDigitsOnly = 0x2000;
// Up-down.
constexpr DWORD kSetsBuddyInt = 0x2, kAlignedRight = 0x4, kAutoBuddy = 0x10, kArrowKeys = 0x20,
                kNoThousands = 0x80;

// Every control is a visible child window; every page is a visible pop-up with a caption,
// system menu and modal frame, and its own font.
constexpr DWORD kVisibleChild = 0x50000000;
// MatchesItsTable compares this value whole with each template's own style. A template that gains
// or loses any bit fails there, whether or not a page reads that bit.
constexpr DWORD kPageStyle = 0x90C800C0;

// This is the class column. FromItem passes each item's class through qdtest::ClassName, and the
// result must equal one of these strings exactly, as UTF-16 and with its case.
const char16_t kStatic[] = u"Static";
const char16_t kButton[] = u"Button";
const char16_t kComboBox[] = u"ComboBox";
const char16_t kEdit[] = u"Edit";
const char16_t kListBox[] = u"ListBox";
// This is not one of the predefined control classes that a template may name by ordinal, so a
// template stores it by name.
const char16_t kUpDown[] = u"msctls_updown32";

// The three fixed lines of the Version page, whose wording is ours.
const char16_t kNotice1[] = u"" NOTICE_LINE1_TEXT;
// As with kNotice1, the empty u"" literal lends its prefix to the narrow literal the macro expands
// to, because adjacent literals concatenate under one prefix. Each notice therefore becomes a
// char16_t string comparable with the template text.
const char16_t kNotice2[] = u"" NOTICE_LINE2_TEXT;
const char16_t kNotice3[] = u"" NOTICE_LINE3_TEXT;

// One expected control. A page's rows stand in tab order, and MatchesItsTable pairs row i with
// template item i, so their order is checked as strictly as their fields.
struct Row {
    WORD id;
    const char16_t* windowClass;
    const char16_t* text;
    DWORD style; // the class's own style and further window styles, without WS_CHILD|WS_VISIBLE
    // The rectangle is in dialog units, as the template stores it.
    short x, y, cx, cy;
};

// One page's expected template header together with its rows.
struct Page {
    WORD id;
    const char16_t* caption;
    // The expected size is in dialog units. The position is always expected at 0, 0, so it needs
    // no field.
    short cx, cy;
    // This count is given apart from rows, and MatchesItsTable checks rows.size() against it
    // first. A row left out of the table is then reported as the table's fault, before the DLL is
    // loaded.
    size_t controls;
    std::vector<Row> rows;
};

// ---- the control tables, in tab order -------------------------------------------------------

// clang-format off
const Page kBasics = {100, u"Basics", 405, 245, 53, {
    {1228, kStatic, u"", kGreyFrame, 5, 5, 120, 235},
    {1131, kButton, u"Summary", kOwnerDrawnButton | kDisabled, 8, 10, 114, 133},
    {1075, kButton, u"Summary", kOwnerDrawnButton | kDisabled, 8, 145, 114, 74},
    {1081, kStatic, u"Eas&y Set", kLeftText | kGroup, 132, 7, 75, 8},
    {1082, kComboBox, u"", kDropDownList | kOwnerDrawnFixed | kHasStrings | kTabStop | kGroup | kVScroll, 210, 4, 85, 163},
    {1083, kButton, u"Sa&ve", kPushButton | kTabStop, 298, 4, 50, 14},
    {1084, kButton, u"&Edit", kPushButton | kTabStop, 350, 4, 50, 14},
    {1044, kStatic, u"", kEtchedHorz | kGroup, 130, 22, 270, 1},
    {1038, kButton, u"Orientation", kGroupBox, 145, 27, 115, 36},
    {1139, kButton, u"Button1", kOwnerDrawnButton | kDisabled | kTabStop, 151, 38, 25, 23},
    {1017, kButton, u"&Portrait", kAutoRadio | kTabStop | kGroup, 177, 38, 80, 10},
    {1019, kButton, u"&Landscape", kAutoRadio, 177, 49, 80, 10},
    {1001, kStatic, u"Original Document &Size", kLeftText | kGroup, 145, 68, 115, 8},
    {1000, kComboBox, u"", kDropDownList | kTabStop | kGroup | kVScroll, 145, 78, 115, 163},
    {1142, kButton, u"Button3", kOwnerDrawnButton | kDisabled | kTabStop, 146, 94, 10, 10},
    {1024, kStatic, u"&Output Paper Size", kLeftText | kGroup, 158, 95, 103, 8},
    {1025, kComboBox, u"", kDropDownList | kTabStop | kGroup | kVScroll, 145, 105, 115, 130},
    {1069, kButton, u"", kOwnerDrawnButton | kDisabled, 130, 123, 14, 14},
    {1175, kButton, u"Zoom  [25_400%]", kGroupBox, 145, 123, 115, 36},
    {1176, kButton, u"A&uto", kAutoRadio | kTabStop | kGroup, 153, 134, 50, 10},
    {1177, kButton, u"&Manual", kAutoRadio, 153, 145, 50, 10},
    {1023, kEdit, u"", kLeft | kAutoHScroll | kDigitsOnly | kTabStop | kBorder, 204, 137, 40, 14},
    {1135, kUpDown, u"Spin2", kSetsBuddyInt | kAlignedRight | kAutoBuddy | kArrowKeys, 227, 141, 9, 14},
    {1042, kStatic, u"%", kLeftText | kGroup, 240, 139, 8, 8},
    {1006, kStatic, u"Paper &Input Tray", kLeftText | kGroup, 145, 163, 115, 8},
    {1065, kButton, u"", kOwnerDrawnButton | kDisabled, 130, 173, 14, 14},
    {1004, kComboBox, u"", kDropDownList | kOwnerDrawnFixed | kHasStrings | kTabStop | kGroup, 145, 173, 115, 140},
    {1003, kStatic, u"Paper &Type", kLeftText | kGroup, 145, 190, 115, 8},
    {1064, kButton, u"", kOwnerDrawnButton | kDisabled, 130, 200, 14, 14},
    {1002, kComboBox, u"", kDropDownList | kOwnerDrawnFixed | kHasStrings | kTabStop | kGroup | kVScroll, 145, 200, 115, 150},
    {1085, kStatic, u"", kEtchedVert | kGroup, 270, 28, 1, 186},
    {1039, kStatic, u"&Copies", kLeftText | kCentredImage | kGroup, 280, 27, 70, 8},
    {1009, kEdit, u"", kLeft | kAutoHScroll | kDigitsOnly | kTabStop | kBorder, 279, 37, 40, 14},
    {1010, kUpDown, u"Spin1", kSetsBuddyInt | kAlignedRight | kAutoBuddy | kArrowKeys | kNoThousands, 309, 42, 9, 14},
    {1078, kStatic, u"[1_999]", kLeftText | kGroup, 323, 40, 50, 8},
    {1066, kButton, u"", kOwnerDrawnButton | kDisabled, 265, 62, 14, 14},
    {1222, kButton, u"Button2", kOwnerDrawnButton | kDisabled | kTabStop, 287, 57, 34, 31},
    {1012, kButton, u"Coll&ate", kAutoCheckBox | kTabStop, 323, 63, 73, 10},
    {1213, kButton, u"", kOwnerDrawnButton | kDisabled, 265, 94, 14, 14},
    {1141, kButton, u"Button2", kOwnerDrawnButton | kDisabled | kTabStop, 287, 90, 34, 31},
    {1202, kButton, u"Offset", kAutoCheckBox | kTabStop, 323, 96, 73, 10},
    {1200, kStatic, u"Paper Output Tray", kLeftText | kGroup, 279, 127, 115, 8},
    {1215, kButton, u"", kOwnerDrawnButton | kDisabled, 264, 137, 14, 14},
    {1005, kComboBox, u"", kDropDownList | kOwnerDrawnFixed | kHasStrings | kTabStop | kGroup, 280, 137, 115, 140},
    {1086, kStatic, u"Store &Job", kLeftText | kGroup, 280, 153, 115, 8},
    {1088, kButton, u"", kOwnerDrawnButton | kDisabled, 264, 163, 14, 14},
    {1087, kComboBox, u"", kDropDownList | kOwnerDrawnFixed | kHasStrings | kTabStop | kGroup | kVScroll, 280, 163, 115, 326},
    {1089, kButton, u"User Settin&g...", kPushButton | kButtonMultiLine | kTabStop, 280, 185, 115, 28},
    {1047, kStatic, u"", kEtchedHorz | kGroup, 130, 219, 270, 1},
    {1013, kButton, u"", kOwnerDrawnButton | kDisabled, 132, 222, 20, 20},
    {1014, kEdit, u"", kLeft | kEditMultiLine | kReadOnly | kVScroll, 155, 223, 183, 20},
    {1022, kButton, u"&Default", kPushButton | kTabStop, 338, 226, 57, 14},
    {1080, kButton, u"Printer &Figure", kPushButton | kTabStop, 8, 222, 90, 14},
}};

// Layout shares its first eight rows and its last five with Basics, except for the frame's id
// (1229 here, 1228 there). The panes 1131 and 1075, the Easy Set row, the etched lines, the hint
// pair, Default and Printer Figure keep their ids and rectangles.
const Page kLayout = {101, u"Layout", 405, 245, 35, {
    {1229, kStatic, u"", kGreyFrame, 5, 5, 120, 235},
    {1131, kButton, u"Summary", kOwnerDrawnButton | kDisabled, 8, 10, 114, 133},
    {1075, kButton, u"Summary", kOwnerDrawnButton | kDisabled, 8, 145, 114, 74},
    {1081, kStatic, u"Eas&y Set", kLeftText | kGroup, 132, 7, 75, 8},
    {1082, kComboBox, u"", kDropDownList | kOwnerDrawnFixed | kHasStrings | kTabStop | kGroup | kVScroll, 210, 4, 85, 163},
    {1083, kButton, u"Sa&ve", kPushButton | kTabStop, 298, 4, 50, 14},
    {1084, kButton, u"&Edit", kPushButton | kTabStop, 350, 4, 50, 14},
    {1044, kStatic, u"", kEtchedHorz | kGroup, 130, 22, 270, 1},
    {1018, kStatic, u"&Pages per Sheet", kLeftText | kGroup, 145, 30, 115, 8},
    {1067, kButton, u"", kOwnerDrawnButton | kDisabled, 130, 40, 14, 14},
    {1020, kComboBox, u"", kDropDownList | kOwnerDrawnVariable | kHasStrings | kTabStop | kGroup, 145, 40, 115, 326},
    {1077, kButton, u"", kOwnerDrawnButton | kDisabled, 130, 70, 14, 14},
    {1076, kButton, u"Sty&le Setting...", kPushButton | kTabStop, 145, 70, 115, 14},
    {1092, kButton, u"Rota&te 180", kAutoCheckBox | kTabStop, 145, 95, 115, 10},
    {1040, kStatic, u"D&ouble Sides", kLeftText | kGroup, 145, 134, 115, 8},
    {1068, kButton, u"", kOwnerDrawnButton | kDisabled, 130, 144, 14, 14},
    {1090, kComboBox, u"", kDropDownList | kOwnerDrawnVariable | kHasStrings | kTabStop | kGroup, 145, 144, 115, 326},
    {1028, kStatic, u"&Binding Edge", kLeftText | kGroup, 145, 174, 115, 8},
    {1027, kComboBox, u"", kDropDownList | kOwnerDrawnVariable | kHasStrings | kTabStop | kGroup, 145, 184, 115, 201},
    {1085, kStatic, u"", kEtchedVert | kGroup, 270, 28, 1, 186},
    {1181, kStatic, u"Staple", kLeftText | kGroup, 280, 94, 115, 8},
    {1182, kButton, u"", kOwnerDrawnButton | kDisabled, 265, 104, 14, 14},
    {1183, kComboBox, u"", kDropDownList | kOwnerDrawnFixed | kHasStrings | kTabStop | kGroup, 280, 104, 115, 326},
    {1184, kStatic, u"Fold", kLeftText | kGroup, 280, 122, 115, 8},
    {1185, kButton, u"", kOwnerDrawnButton | kDisabled, 265, 132, 14, 14},
    {1186, kComboBox, u"", kDropDownList | kOwnerDrawnFixed | kHasStrings | kTabStop | kGroup, 280, 132, 115, 326},
    {1143, kButton, u"C&enter Erase", kAutoCheckBox | kTabStop, 280, 152, 115, 10},
    {1187, kStatic, u"Punch", kLeftText | kGroup, 280, 174, 115, 8},
    {1188, kButton, u"", kOwnerDrawnButton | kDisabled, 265, 184, 14, 14},
    {1189, kComboBox, u"", kDropDownList | kOwnerDrawnFixed | kHasStrings | kTabStop | kGroup, 280, 184, 115, 326},
    {1047, kStatic, u"", kEtchedHorz | kGroup, 130, 219, 270, 1},
    {1013, kButton, u"", kOwnerDrawnButton | kDisabled, 132, 222, 20, 20},
    {1014, kEdit, u"", kLeft | kEditMultiLine | kReadOnly | kVScroll, 155, 223, 183, 20},
    {1022, kButton, u"&Default", kPushButton | kTabStop, 338, 226, 57, 14},
    {1080, kButton, u"Printer &Figure", kPushButton | kTabStop, 8, 222, 90, 14},
}};

// The top pane here is 1026, owner-drawn like the Summary panes but enabled, where Basics, Layout
// and Cover Page have the disabled 1131. Its list box 1126 is the only owner-drawn list box among
// these pages.
const Page kWatermark = {102, u"Watermark", 405, 245, 23, {
    {1231, kStatic, u"", kGreyFrame, 5, 5, 120, 235},
    {1026, kButton, u"Watermark Image", kOwnerDrawnButton, 8, 10, 114, 133},
    {1075, kButton, u"Summary", kOwnerDrawnButton | kDisabled, 8, 145, 114, 74},
    {1081, kStatic, u"Eas&y Set", kLeftText | kGroup, 132, 7, 75, 8},
    {1082, kComboBox, u"", kDropDownList | kOwnerDrawnFixed | kHasStrings | kTabStop | kGroup | kVScroll, 210, 4, 85, 163},
    {1083, kButton, u"Sa&ve", kPushButton | kTabStop, 298, 4, 50, 14},
    {1084, kButton, u"&Edit", kPushButton | kTabStop, 350, 4, 50, 14},
    {1044, kStatic, u"", kEtchedHorz | kGroup, 130, 22, 270, 1},
    {1160, kStatic, u"&Watermark", kLeftText | kGroup, 142, 30, 100, 8},
    {1126, kListBox, u"", kNotify | kListOwnerDrawnFixed | kListHasStrings | kNoIntegralHeight | kTabStop | kVScroll | kBorder, 142, 40, 149, 75},
    {1031, kButton, u"Transparent Te&xt", kAutoCheckBox | kTabStop, 142, 130, 120, 10},
    {1030, kButton, u"1st Page &Only", kAutoCheckBox | kTabStop, 142, 145, 120, 10},
    {1130, kButton, u"Re&peat", kAutoCheckBox | kTabStop, 142, 160, 120, 10},
    {1032, kButton, u"&Add...", kPushButton | kTabStop, 308, 40, 65, 14},
    {1161, kButton, u"", kOwnerDrawnButton | kDisabled, 293, 60, 14, 14},
    {1033, kButton, u"Edi&t...", kPushButton | kTabStop, 308, 60, 65, 14},
    {1162, kButton, u"", kOwnerDrawnButton | kDisabled, 293, 80, 14, 14},
    {1034, kButton, u"De&lete", kPushButton | kTabStop, 308, 80, 65, 14},
    {1047, kStatic, u"", kEtchedHorz | kGroup, 130, 219, 270, 1},
    {1013, kButton, u"", kOwnerDrawnButton | kDisabled, 132, 222, 20, 20},
    {1014, kEdit, u"", kLeft | kEditMultiLine | kReadOnly | kVScroll, 155, 223, 183, 20},
    {1022, kButton, u"&Default", kPushButton | kTabStop, 338, 226, 57, 14},
    {1080, kButton, u"Printer &Figure", kPushButton | kTabStop, 8, 222, 90, 14},
}};

// A 300-wide page without the Easy Set row, the etched lines, Default and Printer Figure. Its hint
// pair 1013 and 1014 sits at 112,218 and 135,218, with the edit 153 by 22, not where the 405-wide
// pages place it.
const Page kConfigure = {103, u"Configure", 300, 245, 12, {
    {1226, kStatic, u"", kGreyFrame, 5, 5, 119, 154},
    {1062, kButton, u"Summary", kOwnerDrawnButton | kDisabled, 8, 10, 114, 143},
    {1127, kButton, u"Device &Option", kGroupBox, 127, 5, 166, 154},
    {1050, kListBox, u"", kNotify | kTabStopsInText | kNoIntegralHeight | kTabStop | kVScroll | kBorder, 130, 20, 160, 72},
    {1051, kStatic, u"&Setting", kLeftText, 171, 103, 118, 8},
    {1052, kComboBox, u"", kDropDownList | kTabStop | kVScroll, 171, 114, 118, 100},
    {1072, kButton, u"", kOwnerDrawnButton | kDisabled, 156, 136, 14, 14},
    {1037, kButton, u"&Refresh", kPushButton | kTabStop, 171, 136, 118, 14},
    {1074, kButton, u"", kOwnerDrawnButton | kDisabled, 160, 190, 14, 14},
    {1061, kButton, u"&Zentaview Web Connection", kPushButton | kTabStop, 175, 190, 115, 14},
    {1013, kButton, u"", kOwnerDrawnButton | kDisabled, 112, 218, 20, 20},
    {1014, kEdit, u"", kLeft | kEditMultiLine | kReadOnly | kVScroll, 135, 218, 153, 22},
}};

// Each of the six drop-down lists follows its label and has a disabled owner-drawn mark button, 14
// by 14, to its left at x 130 or 265.
const Page kCoverPage = {104, u"Cover Page", 405, 245, 32, {
    {1230, kStatic, u"", kGreyFrame, 5, 5, 120, 235},
    {1131, kButton, u"Summary", kOwnerDrawnButton | kDisabled, 8, 10, 114, 133},
    {1075, kButton, u"Summary", kOwnerDrawnButton | kDisabled, 8, 145, 114, 74},
    {1081, kStatic, u"Eas&y Set", kLeftText | kGroup, 132, 7, 75, 8},
    {1082, kComboBox, u"", kDropDownList | kOwnerDrawnFixed | kHasStrings | kTabStop | kGroup | kVScroll, 210, 4, 85, 163},
    {1083, kButton, u"Sa&ve", kPushButton | kTabStop, 298, 4, 50, 14},
    {1084, kButton, u"&Edit", kPushButton | kTabStop, 350, 4, 50, 14},
    {1044, kStatic, u"", kEtchedHorz | kGroup, 130, 22, 270, 1},
    {1102, kStatic, u"Front &Cover Page", kLeftText | kGroup, 145, 30, 115, 8},
    {1150, kButton, u"", kOwnerDrawnButton | kDisabled, 130, 40, 14, 14},
    {1103, kComboBox, u"", kDropDownList | kOwnerDrawnVariable | kHasStrings | kTabStop | kGroup, 145, 40, 115, 326},
    {1104, kStatic, u"Front Cover &Input Tray", kLeftText | kGroup, 145, 70, 115, 8},
    {1151, kButton, u"", kOwnerDrawnButton | kDisabled, 130, 80, 14, 14},
    {1105, kComboBox, u"", kDropDownList | kOwnerDrawnVariable | kHasStrings | kTabStop | kGroup | kVScroll, 145, 80, 115, 230},
    {1106, kStatic, u"&Back Cover Page", kLeftText | kGroup, 145, 105, 115, 8},
    {1152, kButton, u"", kOwnerDrawnButton | kDisabled, 130, 115, 14, 14},
    {1107, kComboBox, u"", kDropDownList | kOwnerDrawnVariable | kHasStrings | kTabStop | kGroup, 145, 115, 115, 326},
    {1108, kStatic, u"Back Cover In&put Tray", kLeftText | kGroup, 145, 145, 115, 8},
    {1153, kButton, u"", kOwnerDrawnButton | kDisabled, 130, 155, 14, 14},
    {1109, kComboBox, u"", kDropDownList | kOwnerDrawnVariable | kHasStrings | kTabStop | kGroup | kVScroll, 145, 155, 115, 198},
    {1085, kStatic, u"", kEtchedVert | kGroup, 270, 28, 1, 186},
    {1112, kStatic, u"&OHP Interleave", kLeftText | kGroup, 280, 30, 115, 8},
    {1154, kButton, u"", kOwnerDrawnButton | kDisabled, 265, 40, 14, 14},
    {1113, kComboBox, u"", kDropDownList | kOwnerDrawnVariable | kHasStrings | kTabStop | kGroup, 280, 40, 115, 326},
    {1114, kStatic, u"OHP Interleave Input Tr&ay", kLeftText | kGroup, 280, 71, 115, 8},
    {1155, kButton, u"", kOwnerDrawnButton | kDisabled, 265, 80, 14, 14},
    {1115, kComboBox, u"", kDropDownList | kOwnerDrawnVariable | kHasStrings | kTabStop | kGroup | kVScroll, 280, 80, 115, 210},
    {1047, kStatic, u"", kEtchedHorz | kGroup, 130, 219, 270, 1},
    {1013, kButton, u"", kOwnerDrawnButton | kDisabled, 132, 222, 20, 20},
    {1014, kEdit, u"", kLeft | kEditMultiLine | kReadOnly | kVScroll, 155, 223, 183, 20},
    {1022, kButton, u"&Default", kPushButton | kTabStop, 338, 226, 57, 14},
    {1080, kButton, u"Printer &Figure", kPushButton | kTabStop, 8, 222, 90, 14},
}};

// The top pane here is 1132, not the 1131 of Basics, Layout and Cover Page, so a lookup of 1131
// finds nothing on this page.
const Page kQuality = {106, u"Quality", 405, 245, 29, {
    {1232, kStatic, u"", kGreyFrame, 5, 5, 120, 235},
    {1132, kButton, u"Summary", kOwnerDrawnButton | kDisabled, 8, 10, 114, 133},
    {1075, kButton, u"Summary", kOwnerDrawnButton | kDisabled, 8, 145, 114, 74},
    {1081, kStatic, u"Eas&y Set", kLeftText | kGroup, 132, 7, 75, 8},
    {1082, kComboBox, u"", kDropDownList | kOwnerDrawnFixed | kHasStrings | kTabStop | kGroup | kVScroll, 210, 4, 85, 163},
    {1083, kButton, u"Sa&ve", kPushButton | kTabStop, 298, 4, 50, 14},
    {1084, kButton, u"&Edit", kPushButton | kTabStop, 350, 4, 50, 14},
    {1044, kStatic, u"", kEtchedHorz | kGroup, 130, 22, 270, 1},
    {1224, kStatic, u"Exposure Modes", kLeftText | kGroup, 145, 30, 115, 8},
    {1219, kButton, u"", kOwnerDrawnButton | kDisabled, 130, 40, 14, 14},
    {1201, kComboBox, u"", kDropDownList | kOwnerDrawnVariable | kHasStrings | kTabStop | kGroup, 145, 40, 115, 326},
    {1095, kButton, u"Select Color or Grayscale", kGroupBox, 145, 74, 115, 44},
    {1035, kButton, u"&Color", kAutoRadio | kTabStop | kGroup, 155, 87, 90, 10},
    {1036, kButton, u"&Grayscale", kAutoRadio, 155, 101, 90, 10},
    {1216, kButton, u"", kOwnerDrawnButton | kDisabled, 130, 125, 14, 14},
    {1223, kButton, u"Quality Adjustment", kGroupBox, 145, 125, 115, 64},
    {1203, kButton, u"Simple", kAutoRadio | kTabStop | kGroup, 156, 138, 90, 10},
    {1204, kButton, u"Detailed", kAutoRadio, 156, 152, 90, 10},
    {1217, kButton, u"", kOwnerDrawnButton | kDisabled, 159, 168, 14, 14},
    {1218, kButton, u"&Setting...", kPushButton | kTabStop, 174, 168, 75, 14},
    {1225, kButton, u"", kOwnerDrawnButton | kDisabled, 130, 197, 14, 14},
    {1199, kButton, u"Glossy Mode", kAutoCheckBox | kTabStop, 145, 199, 115, 10},
    {1085, kStatic, u"", kEtchedVert | kGroup, 270, 28, 1, 186},
    {1101, kButton, u"Fo&nt Setting...", kPushButton | kTabStop, 280, 194, 115, 14},
    {1047, kStatic, u"", kEtchedHorz | kGroup, 130, 219, 270, 1},
    {1013, kButton, u"", kOwnerDrawnButton | kDisabled, 132, 222, 20, 20},
    {1014, kEdit, u"", kLeft | kEditMultiLine | kReadOnly | kVScroll, 155, 223, 183, 20},
    {1022, kButton, u"&Default", kPushButton | kTabStop, 338, 226, 57, 14},
    {1080, kButton, u"Printer &Figure", kPushButton | kTabStop, 8, 222, 90, 14},
}};

// This page has no frame, hint pair or preview rows. 1167 is a static of bitmap type whose text
// "#1166" names a resource by number, and ShowsItsText leaves it out of the text check. 1168 to
// 1170 are expected empty, and 1171 to 1173 hold the notices.
const Page kVersion = {107, u"Version", 405, 245, 7, {
    {1167, kStatic, u"#1166", kBitmap | kSunken, 153, 20, 102, 81},
    {1168, kStatic, u"", kCentredText | kGroup, 102, 118, 200, 10},
    {1169, kStatic, u"", kCentredText | kGroup, 102, 130, 200, 8},
    {1170, kStatic, u"", kCentredText | kGroup, 102, 142, 200, 8},
    {1171, kStatic, kNotice1, kCentredText | kGroup, 102, 170, 200, 8},
    {1172, kStatic, kNotice2, kCentredText | kGroup, 102, 182, 200, 8},
    {1173, kStatic, kNotice3, kCentredText | kGroup, 102, 194, 200, 8},
}};

// A 300-wide page like Configure, sharing its Summary pane 1062 and its hint pair at the same
// places. The frame is 1227, and the three check boxes are its only settings.
const Page kSettings = {108, u"Settings", 300, 245, 7, {
    {1227, kStatic, u"", kGreyFrame, 5, 5, 119, 154},
    {1062, kButton, u"Summary", kOwnerDrawnButton | kDisabled, 8, 10, 114, 143},
    {1212, kButton, u"Enhanced Security", kAutoCheckBox | kTabStop, 128, 20, 150, 10},
    {1063, kButton, u"Display &Constraint Message", kAutoCheckBox | kTabStop, 128, 51, 170, 10},
    {1128, kButton, u"Use Print &Server Properties Form", kAutoCheckBox | kTabStop, 128, 66, 170, 10},
    {1013, kButton, u"", kOwnerDrawnButton | kDisabled, 112, 218, 20, 20},
    {1014, kEdit, u"", kLeft | kEditMultiLine | kReadOnly | kVScroll, 135, 218, 153, 22},
}};
// clang-format on

void PrintTo(const Page* page, std::ostream* os) {
    *os << "template " << page->id;
}

// This order sets only the order of instantiation; each test's name comes from PageName.
const Page* const kPages[] = {&kBasics,    &kLayout,  &kWatermark, &kConfigure,
                              &kCoverPage, &kQuality, &kVersion,   &kSettings};

// One control in a form that compares and prints whole.
struct Control {
    // The defaults matter here. FromRow never sets exStyle or extraBytes, so every template item
    // is expected to have no extended style and no creation data. Any nonzero value in a template
    // fails the comparison.
    WORD id = 0;
    std::u16string windowClass;
    std::u16string text;
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    WORD extraBytes = 0;
    // The defaulted == compares every field, so one EXPECT_EQ catches any difference, and PrintTo
    // shows both sides whole.
    bool operator==(const Control&) const = default;
};

// googletest finds this through argument-dependent lookup when an EXPECT_EQ on two Controls fails.
// Styles print in hex, so a wrong bit can be read off against the constants above.
void PrintTo(const Control& c, std::ostream* os) {
    *os << c.id << " " << qd::ToUtf8(c.windowClass) << " \"" << qd::ToUtf8(c.text) << "\" style 0x"
        << std::hex << c.style << " exstyle 0x" << c.exStyle << std::dec << " at " << c.x << ","
        << c.y << " size " << c.cx << "x" << c.cy << " extra " << c.extraBytes;
}

// Turns a row into the same form FromItem gives, adding the visible-child bits every template item
// carries.
Control FromRow(const Row& row) {
    Control c;
    c.id = row.id;
    c.windowClass = row.windowClass;
    c.text = row.text;
    c.style = row.style | kVisibleChild;
    c.x = row.x;
    c.y = row.y;
    c.cx = row.cx;
    c.cy = row.cy;
    return c;
}

// Flattens a parsed item for comparison; the class goes through qdtest::ClassName to become text.
Control FromItem(const DialogItem& item) {
    Control c;
    c.id = item.id;
    c.windowClass = qdtest::ClassName(item.windowClass);
    c.text = item.text.name;
    // An ordinal text replaces the name and is shown as "<ordinal N>", so ordinal 5 gives
    // "<ordinal 5>". No row in these tables has that form, so a control whose text is an ordinal
    // fails against all of them.
    if (item.text.ordinal)
        c.text = u"<ordinal " + qd::ToUtf16(std::to_string(*item.text.ordinal)) + u">";
    c.style = item.style;
    c.exStyle = item.exStyle;
    c.x = item.rect.x;
    c.y = item.rect.y;
    c.cx = item.rect.cx;
    c.cy = item.rect.cy;
    c.extraBytes = item.extraBytes;
    return c;
}

class PageTemplateTest : public qdtest::RootedTest,
                         public ::testing::WithParamInterface<const Page*> {};

TEST_P(PageTemplateTest, MatchesItsTable) {
    const Page& page = *GetParam();
    // Checking the table against its own count comes first, so a faulty table is not blamed on the
    // DLL.
    ASSERT_EQ(page.rows.size(), page.controls) << "the table itself is incomplete";
    DialogLibrary library;
    ASSERT_NE(library.handle(), nullptr);
    auto dialog = library.Template(page.id);
    ASSERT_TRUE(dialog) << "template " << page.id << " missing or malformed";

    // The header must hold exactly this style and no extended style, sit at 0, 0, and name no menu
    // and no window class. An empty name with no ordinal counts as the field being absent.
    EXPECT_EQ(dialog->style, kPageStyle);
    EXPECT_EQ(dialog->exStyle, 0u);
    EXPECT_EQ(dialog->rect.x, 0);
    EXPECT_EQ(dialog->rect.y, 0);
    EXPECT_EQ(dialog->rect.cx, page.cx);
    EXPECT_EQ(dialog->rect.cy, page.cy);
    EXPECT_TRUE(dialog->menu.name.empty() && !dialog->menu.ordinal) << "no menu";
    EXPECT_TRUE(dialog->windowClass.name.empty() && !dialog->windowClass.ordinal) << "no class";
    EXPECT_EQ(dialog->caption, page.caption);
    // The page font, 9 point MS Shell Dlg, is what the dialog units of every rectangle above are
    // measured against.
    EXPECT_EQ(dialog->pointSize, 9);
    EXPECT_EQ(dialog->typeface, u"MS Shell Dlg");

    // ASSERT stops the test on a count mismatch, so the loop below never indexes past either the
    // items or the rows.
    ASSERT_EQ(dialog->items.size(), page.controls);
    // Items are paired by position, so two swapped controls fail at both positions. The message
    // gives the 1-based position: rows[2] reports tab position 3.
    for (size_t i = 0; i < page.controls; ++i)
        EXPECT_EQ(FromItem(dialog->items[i]), FromRow(page.rows[i])) << "tab position " << i + 1;
}

// This page procedure changes nothing. It returns TRUE only for WM_INITDIALOG, letting the dialog
// manager set the default focus, and FALSE for every other message so default handling applies.
INT_PTR CALLBACK NoPageProcedure(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG;
}

// The controls whose template text a person sees as it stands: static texts, buttons and
// edits, but for the bitmap the Version page sets itself.
bool ShowsItsText(const Row& row) {
    // Compares the strings' contents through u16string_view, not the pointers. Combo boxes, list
    // boxes and up-downs are left out, so the "Spin1" and "Spin2" texts are never checked.
    bool textClass = row.windowClass == std::u16string_view(kStatic) ||
                     row.windowClass == std::u16string_view(kButton) ||
                     row.windowClass == std::u16string_view(kEdit);
    // The low five bits of a static's style are its type. 1167 has kBitmap | kSunken = 0x100E,
    // which masks to 0xE, so it is skipped. The etched lines (0x10, 0x11) and grey frames (0x8)
    // are kept and expected to show empty text.
    return textClass &&
           !(row.windowClass == std::u16string_view(kStatic) && (row.style & 0x1F) == kBitmap);
}

// Each template makes a property page on its own, without a page procedure that changes
// anything: its tab carries its caption and its controls their fallback texts.
TEST_P(PageTemplateTest, BuildsAsAPageShowingItsFallbackTexts) {
    const Page& page = *GetParam();
    DialogLibrary library;
    PROPSHEETPAGEW sheetPage = {};
    // dwSize tells the property-sheet code which layout of the structure it is given. The
    // version-2 size covers every field set here.
    sheetPage.dwSize = PROPSHEETPAGEW_V2_SIZE;
    sheetPage.hInstance = library.handle();
    // A template given by id is looked up in hInstance, which is the loaded DLL.
    sheetPage.pszTemplate = MAKEINTRESOURCEW(page.id);
    sheetPage.pfnDlgProc = NoPageProcedure;
    HPROPSHEETPAGE handle = CreatePropertySheetPageW(&sheetPage);
    ASSERT_NE(handle, nullptr);
    std::u16string tab;
    std::vector<std::pair<WORD, std::u16string>> shown, expected;
    // The lambda receives the sheet's window, reads the single tab and the page's text controls,
    // and then presses Cancel so the modal PropertySheetW call below can return. Everything it
    // reads lands in tab, shown and expected, which are checked after that call.
    qd::OnPropertySheet([&](HWND sheet) {
        HWND window = PropSheet_GetCurrentPageHwnd(sheet);
        HWND tabs = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0));
        // One 128-character buffer serves the tab and every control. A longer text would come back
        // cut to 127 characters and fail the comparison.
        WCHAR text[128] = {};
        // The fields in order are mask TCIF_TEXT, state, state mask, the buffer, its size 128,
        // image and lParam. Index 0 in the message below is the only tab.
        TCITEMW item = {TCIF_TEXT, 0, 0, text, 128, 0, 0};
        SendMessageW(tabs, TCM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        tab = text;
        for (const Row& row : page.rows) {
            if (!ShowsItsText(row))
                continue;
            // Reads the text the control was created with, ampersands included, because no page
            // procedure changed it. "Sa&ve" comes back as "Sa&ve", matching its row.
            GetDlgItemTextW(window, row.id, text, 128);
            // shown and expected grow in the same row order, so the vector comparison points at
            // the first control whose text differs.
            shown.emplace_back(row.id, text);
            expected.emplace_back(row.id, row.text);
        }
        // Cancel closes the sheet and ends its modal loop.
        SendMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    });
    PROPSHEETHEADERW header = {};
    header.dwSize = sizeof header;
    header.nPages = 1;
    header.phpage = &handle;
    // A sheet closed by Cancel makes PropertySheetW return 0.
    EXPECT_EQ(PropertySheetW(&header), 0) << "cancelled";
    EXPECT_EQ(tab, page.caption);
    // This guards against the lambda never running, in which case shown and expected would both be
    // empty and compare equal. Every page here has rows that ShowsItsText keeps.
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(qd::ModalFailures().empty());
    qd::ResetUserInterface();
}

std::string PageName(const ::testing::TestParamInfo<const Page*>& info) {
    // Test names allow no spaces, so the caption loses them: "Cover Page" gives CoverPage, and the
    // one-word captions stay as they are.
    std::string name = qd::ToUtf8(info.param->caption);
    std::erase(name, ' ');
    return name;
}

// Creates one instance of both tests for each page in kPages.
INSTANTIATE_TEST_SUITE_P(Pages, PageTemplateTest, ::testing::ValuesIn(kPages), PageName);

} // namespace
