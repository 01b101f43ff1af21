/*
 * Holds twenty constant text tables and lets callers walk them all or find one by section name.
 * Each array pairs control ids with keywords, and kTables binds each array to its section. The
 * returned span and pointers refer to static storage and stay valid for the program's life.
 * Because texts are placed by position, the order of rows in each array matters as much as which
 * rows it holds.
 */
#include "text_table_rows.h"

#include <cstring>

namespace qd {
namespace {

// A short alias for rows that have no control. Such a row still takes a position and receives a
// text.
constexpr int32_t N = kNoControl;

// Six rows name control 1080, one text each, and the first row is not a Prop_ row as in the other
// Property tables. Controls 1, 2 and 9 are IDOK, IDCANCEL and IDHELP.
constexpr TextRowSpec kProperty0[] = {
    {1080, 0, "ViewPrinter"},
    {1080, 0, "ViewPaper"},
    {1080, 0, "ViewCover"},
    {1080, 0, "ViewOverlay"},
    {1080, 0, "ViewWatermark"},
    {1080, 0, "ViewQuality"},
    {N, 0, "ViewPunch"},
    {1081, 0, "EasySet"},
    {N, 0, "EasySetDefaults"},
    {N, 0, "EasySetUntitled"},
    {1083, 0, "SaveEasySet"},
    {1084, 0, "EditEasySet"},
    {1, 0, "OK"},
    {2, 0, "Cancel"},
    {1022, 0, "Default"},
    {9, 0, "Help"},
};
// The save and edit tables both use ids 2820, 2822, 2824, 2825 and 2826, each under its own
// keyword prefix.
constexpr TextRowSpec kSaveEasySet[] = {
    {173, 0, "Dlg_SaveEasySet"},   {2820, 0, "SaveEasy_Name"},   {2822, 0, "SaveEasy_Comment"},
    {2824, 0, "SaveEasy_Sharing"}, {2825, 0, "SaveEasy_Public"}, {2826, 0, "SaveEasy_Private"},
};
constexpr TextRowSpec kEditEasySet[] = {
    {174, 0, "Dlg_EditEasySet"},   {2841, 0, "EditEasy_List"},   {2829, 0, "EditEasy_Up"},
    {2830, 0, "EditEasy_Down"},    {2820, 0, "EditEasy_Name"},   {2822, 0, "EditEasy_Comment"},
    {2824, 0, "EditEasy_Sharing"}, {2825, 0, "EditEasy_Public"}, {2826, 0, "EditEasy_Private"},
    {2831, 0, "EditEasy_Del"},     {2832, 0, "EditEasy_Option"}, {N, 0, "EditEasy_Prop"},
    {N, 0, "EditEasy_Import"},     {N, 0, "EditEasy_Export"},
};
constexpr TextRowSpec kEasySetOpt[] = {
    {175, 0, "Dlg_EasySetOpt"},
    {2834, 0, "EasyOpt_CallItem"},
    {2835, 0, "EasyOpt_Paper"},
    {2836, 0, "EasyOpt_Copies"},
};
// CollateOFF and CollateON sit between Collate and JobOffset without a control. A section must
// still give texts for them, or every later row takes the wrong text.
constexpr TextRowSpec kProperty1[] = {
    {100, 0, "Prop_Basic"},   {1001, 0, "PaperSize"}, {1024, 0, "OutPaperSize"},
    {1175, 0, "Zoom"},        {1176, 0, "ZoomAuto"},  {1177, 0, "ZoomManual"},
    {1038, 0, "Orientation"}, {1017, 0, "Portrait"},  {1019, 0, "Landscape"},
    {1003, 0, "PaperType"},   {1006, 0, "InTray"},    {1200, 0, "OutTray"},
    {1039, 0, "Copies"},      {1012, 0, "Collate"},   {N, 0, "CollateOFF"},
    {N, 0, "CollateON"},      {1202, 0, "JobOffset"}, {1086, 0, "JobRetention"},
    {1089, 0, "UserSetting"},
};
constexpr TextRowSpec kUserPaper[] = {
    {117, 0, "Dlg_UserPaper"},   {2196, 0, "UserPaper_Width"}, {2197, 0, "UserPaper_Length"},
    {2395, 0, "UserPaper_Unit"}, {1240, 0, "UserPaper_MM"},    {1241, 0, "UserPaper_Inch"},
};
constexpr TextRowSpec kUserSetting[] = {
    {189, 0, "Dlg_UserSetting"}, {1206, 0, "Authentication"},       {2397, 0, "User_Public"},
    {2398, 0, "User_Recipient"}, {2040, 0, "User_UserName"},        {2039, 0, "Password"},
    {2402, 0, "PasswordDigits"}, {1190, 0, "DepartmentManagement"}, {1208, 0, "DepartmentName"},
    {1210, 0, "DepPassword"},
};
// The Layout page's table also names the labels of the staple, fold and punch lists and
// the centre-erase check box behind the rotation rows.
constexpr TextRowSpec kProperty2[] = {
    {101, 0, "Prop_Layout"},  {1018, 0, "Nup"},         {1076, 0, "SetNupStyle"},
    {1040, 0, "DoubleSides"}, {1028, 0, "BindingEdge"}, {1092, 0, "Rotate180"},
    {N, 0, "Rotate180OFF"},   {N, 0, "Rotate180ON"},    {1181, 0, "Staple"},
    {1184, 0, "Fold"},        {1143, 0, "CenterErase"}, {N, 0, "CenterEraseOFF"},
    {N, 0, "CenterEraseON"},  {1187, 0, "Punch"},
};
// Control 1018 also appears in kProperty2. Each table is filled from its own section, so the two
// rows get separate texts.
constexpr TextRowSpec kSetNupStyle[] = {
    {130, 0, "Dlg_SetNupStyle"},
    {1018, 0, "Nup"},
    {2357, 0, "NupStyle"},
    {2359, 0, "BorderLine"},
};
constexpr TextRowSpec kProperty3[] = {
    {104, 0, "Prop_CoverPage"}, {1102, 0, "FrontCover"}, {1104, 0, "FCoverTray"},
    {1106, 0, "BackCover"},     {1108, 0, "BCoverTray"}, {1112, 0, "OHP_Interleave"},
    {1114, 0, "OHPIntTray"},
};
constexpr TextRowSpec kProperty5[] = {
    {102, 0, "Prop_Watermark"}, {1160, 0, "Watermark"}, {1031, 0, "WM_Transparent"},
    {1030, 0, "WM_FirstPage"},  {1130, 0, "WM_Repeat"}, {1032, 0, "WM_Add"},
    {1033, 0, "WM_Edit"},       {1034, 0, "WM_Del"},
};
constexpr TextRowSpec kWatermarkDialog[] = {
    {113, 0, "Dlg_Watermark"}, {1043, 0, "WM_Name"},        {2204, 0, "WM_String"},
    {2205, 0, "WM_Font"},      {2206, 0, "WM_Style"},       {2207, 0, "WM_Color"},
    {2208, 0, "WM_Size"},      {2209, 0, "WM_SizePoint"},   {2426, 0, "WM_Position"},
    {2427, 0, "WM_Pos_X"},     {2431, 0, "WM_Pos_Y"},       {2041, 0, "WM_Pos_Center"},
    {2210, 0, "WM_Angle"},     {2211, 0, "WM_AngleDegree"}, {2212, 0, "WM_Box"},
    {2435, 0, "WM_Sharing"},   {2437, 0, "WM_Public"},      {2438, 0, "WM_Private"},
};
constexpr TextRowSpec kProperty6[] = {
    {106, 0, "Prop_Quality"}, {1224, 0, "Exposure"},    {1095, 0, "SelectColor"},
    {1035, 0, "Color"},       {1036, 0, "Grayscale"},   {1223, 0, "QualityAdjustment"},
    {1203, 0, "Simple"},      {1204, 0, "Detaild"},     {1218, 0, "Setting"},
    {1199, 0, "GlossyMode"},  {1101, 0, "FontSetting"},
};
// The ids 2504 to 2514 are the same numbers as the IDC_FS_ ids of quality_dialog_ids.h, written as
// literals, so a change there needs the same change here. Three rows have no control.
constexpr TextRowSpec kFontSetting[] = {
    {164, 0, "Dlg_FontSetting"},   {2504, 0, "FontDownload"},    {2506, 0, "FontSubstitute"},
    {N, 0, "FontSubstituteOFF"},   {N, 0, "FontSubstituteON"},   {2507, 0, "FontSubTable"},
    {2508, 0, "TrueTypeFontList"}, {2509, 0, "PrinterFontList"}, {2511, 0, "EditFontSubTable"},
    {2512, 0, "TrueTypeFont"},     {2514, 0, "PrinterFont"},     {N, 0, "PrinterFontNotUse"},
};
// The three lines behind "Version" are the maker's notice lines of the Version page.
constexpr TextRowSpec kProperty7[] = {
    {107, 0, "Prop_Version"}, {N, 0, "Version"}, {N, 0, "Notice1"},
    {N, 0, "Notice2"},        {N, 0, "Notice3"}, {1174, 0, "DriverInfo"},
};
// The six rows from OpMemory on have no control and are tied to their texts only by position.
constexpr TextRowSpec kProperty10[] = {
    {103, 0, "Prop_Configure"}, {1127, 0, "DeviceOption"}, {1051, 0, "OptionSetting"},
    {1037, 0, "RefreshOption"}, {1060, 0, "Consumables"},  {1061, 0, "ZVWC"},
    {N, 0, "OpMemory"},         {N, 0, "OpHDD"},           {N, 0, "OpManualFeed"},
    {N, 0, "OpInTrayX"},        {N, 0, "OpOutTrayX"},      {N, 0, "OpDuplex"},
};
constexpr TextRowSpec kProperty11[] = {
    {108, 0, "Prop_Settings"},  {1212, 0, "EnhancedSecurity"}, {1063, 0, "DisplayConstMsg"},
    {1128, 0, "UseServerForm"}, {1129, 0, "SetCustomPaper"},
};
// 2844 is also a row in kQualityAdjust. Lookup goes by section first, so equal ids in different
// tables never meet here.
constexpr TextRowSpec kSecSetting[] = {
    {191, 0, "Dlg_SecSetting"},
    {2868, 0, "Sec_PrintID"},
    {2844, 0, "Sec_Password"},
};
constexpr TextRowSpec kBoxSetting[] = {
    {190, 0, "Dlg_BoxSetting"},
    {2870, 0, "Box_FileName"},
    {2872, 0, "Box_UserName"},
};
// The rows after the first use the IDC_QA_ group and label ids, such as 2840 for the text group
// and 2845 for its colour-match label. The value controls have no row.
constexpr TextRowSpec kQualityAdjust[] = {
    {106, 0, "Dlg_QualityAdjust"}, {2840, 0, "Adjust_Text"},     {2845, 0, "Adj_T_ColorMatch"},
    {2851, 0, "Adj_T_PureBlack"},  {2857, 0, "Adj_T_Screen"},    {2841, 0, "Adjust_Photo"},
    {2848, 0, "Adj_P_ColorMatch"}, {2854, 0, "Adj_P_PureBlack"}, {2860, 0, "Adj_P_Screen"},
    {2864, 0, "Adj_P_Smoothing"},  {2461, 0, "Adjust_Graph"},    {2843, 0, "Adj_G_ColorSet"},
    {2844, 0, "Adj_G_ScrSmg"},
};

// All twenty section names are distinct, so the first match in FindTextTableSpec is the only one.
constexpr TextTableSpec kTables[] = {
    {"Property_0", kProperty0},        {"Dlg_SaveEasySet", kSaveEasySet},
    {"Dlg_EditEasySet", kEditEasySet}, {"Dlg_EasySetOpt", kEasySetOpt},
    {"Property_1", kProperty1},        {"Dlg_UserPaper", kUserPaper},
    {"Dlg_UserSetting", kUserSetting}, {"Property_2", kProperty2},
    {"Dlg_SetNupStyle", kSetNupStyle}, {"Property_3", kProperty3},
    {"Property_5", kProperty5},        {"Dlg_Watermark", kWatermarkDialog},
    {"Property_6", kProperty6},        {"Dlg_FontSetting", kFontSetting},
    {"Property_7", kProperty7},        {"Property_10", kProperty10},
    {"Property_11", kProperty11},      {"Dlg_SecSetting", kSecSetting},
    {"Dlg_BoxSetting", kBoxSetting},   {"Dlg_QualityAdjust", kQualityAdjust},
};

} // namespace

// The span views the static array, and no ownership passes to the caller.
std::span<const TextTableSpec> TextTableSpecs() {
    return kTables;
}

// A linear scan with case-sensitive strcmp, so section must be a non-null, terminated string.
const TextTableSpec* FindTextTableSpec(const char* section) {
    for (const TextTableSpec& table : kTables)
        if (strcmp(table.section, section) == 0)
            return &table;
    return nullptr;
}

} // namespace qd
