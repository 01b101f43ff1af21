// Control ids of the property-page dialog templates (page_templates.rc). The page
// procedures find their controls by these ids; several ids recur on several pages with the
// same role. Macros, so that the resource compiler can read the file too.
#pragma once

// ---- shared by several pages ----------------------------------------------------------------
// Owner-drawn panes: the page's picture and the summary icons of the document pages.
#define IDC_PICTURE_PANE 1131      // Basics, Layout, Cover Page
#define IDC_QUALITY_PICTURE 1132   // Quality
#define IDC_WATERMARK_PREVIEW 1026 // Watermark
#define IDC_PRINTER_PICTURE 1062   // Configure, Settings
#define IDC_SUMMARY_PANE 1075
// Grey frames round the left-hand panes, one per page.
#define IDC_CONFIGURE_FRAME 1226
#define IDC_SETTINGS_FRAME 1227
#define IDC_BASICS_FRAME 1228
#define IDC_LAYOUT_FRAME 1229
#define IDC_COVER_PAGE_FRAME 1230
#define IDC_WATERMARK_FRAME 1231
#define IDC_QUALITY_FRAME 1232
// The favourites row of the document pages.
#define IDC_EASYSET_LABEL 1081
#define IDC_EASYSET_LIST 1082
#define IDC_EASYSET_SAVE 1083
#define IDC_EASYSET_EDIT 1084
// Etched lines that divide the pages.
#define IDC_TOP_DIVIDER 1044
#define IDC_BOTTOM_DIVIDER 1047
#define IDC_MIDDLE_DIVIDER 1085
// The hint area at the foot of every page but Version.
#define IDC_HINT_ICON 1013
#define IDC_HINT_TEXT 1014
// Default, and the toggle of the preview between the paper and the printer figure.
#define IDC_DEFAULT 1022
#define IDC_VIEW_TOGGLE 1080

// ---- Basics ---------------------------------------------------------------------------------
#define IDC_ORIENTATION_GROUP 1038
#define IDC_ORIENTATION_PICTURE 1139
#define IDC_PORTRAIT 1017
#define IDC_LANDSCAPE 1019
#define IDC_PAPER_SIZE_LABEL 1001
#define IDC_PAPER_SIZE 1000
#define IDC_OUTPUT_SIZE_PICTURE 1142
#define IDC_OUTPUT_SIZE_LABEL 1024
#define IDC_OUTPUT_SIZE 1025
#define IDC_ZOOM_MARK 1069
#define IDC_ZOOM_GROUP 1175
#define IDC_ZOOM_AUTO 1176
#define IDC_ZOOM_MANUAL 1177
#define IDC_ZOOM 1023
#define IDC_ZOOM_SPIN 1135
#define IDC_ZOOM_PERCENT 1042
#define IDC_IN_TRAY_LABEL 1006
#define IDC_IN_TRAY_MARK 1065
#define IDC_IN_TRAY 1004
#define IDC_PAPER_TYPE_LABEL 1003
#define IDC_PAPER_TYPE_MARK 1064
#define IDC_PAPER_TYPE 1002
#define IDC_COPIES_LABEL 1039
#define IDC_COPIES 1009
#define IDC_COPIES_SPIN 1010
#define IDC_COPIES_RANGE 1078
#define IDC_COLLATE_MARK 1066
#define IDC_COLLATE_PICTURE 1222
#define IDC_COLLATE 1012
#define IDC_OFFSET_MARK 1213
#define IDC_OFFSET_PICTURE 1141
#define IDC_OFFSET 1202
#define IDC_OUT_TRAY_LABEL 1200
#define IDC_OUT_TRAY_MARK 1215
#define IDC_OUT_TRAY 1005
#define IDC_STORE_JOB_LABEL 1086
#define IDC_STORE_JOB_MARK 1088
#define IDC_STORE_JOB 1087
#define IDC_USER_SETTINGS 1089

// ---- Layout ---------------------------------------------------------------------------------
#define IDC_NUP_LABEL 1018
#define IDC_NUP_MARK 1067
#define IDC_NUP 1020
#define IDC_NUP_STYLE_MARK 1077
#define IDC_NUP_STYLE 1076
#define IDC_ROTATE_180 1092
#define IDC_DOUBLE_SIDES_LABEL 1040
#define IDC_DOUBLE_SIDES_MARK 1068
#define IDC_DOUBLE_SIDES 1090
#define IDC_BINDING_EDGE_LABEL 1028
#define IDC_BINDING_EDGE 1027
#define IDC_STAPLE_LABEL 1181
#define IDC_STAPLE_MARK 1182
#define IDC_STAPLE 1183
#define IDC_FOLD_LABEL 1184
#define IDC_FOLD_MARK 1185
#define IDC_FOLD 1186
#define IDC_CENTER_ERASE 1143
#define IDC_PUNCH_LABEL 1187
#define IDC_PUNCH_MARK 1188
#define IDC_PUNCH 1189

// ---- Watermark ------------------------------------------------------------------------------
#define IDC_WATERMARK_LABEL 1160
#define IDC_WATERMARK_LIST 1126
#define IDC_WM_TRANSPARENT 1031
#define IDC_WM_FIRST_PAGE 1030
#define IDC_WM_REPEAT 1130
#define IDC_WM_ADD 1032
#define IDC_WM_EDIT_MARK 1161
#define IDC_WM_EDIT 1033
#define IDC_WM_DELETE_MARK 1162
#define IDC_WM_DELETE 1034

// ---- Configure ------------------------------------------------------------------------------
#define IDC_DEVICE_OPTION_GROUP 1127
#define IDC_DEVICE_OPTION_LIST 1050
#define IDC_OPTION_SETTING_LABEL 1051
#define IDC_OPTION_SETTING 1052
#define IDC_REFRESH_MARK 1072
#define IDC_REFRESH 1037
#define IDC_WEB_PAGE_MARK 1074
#define IDC_WEB_PAGE 1061

// ---- Cover Page -----------------------------------------------------------------------------
#define IDC_FRONT_COVER_LABEL 1102
#define IDC_FRONT_COVER_MARK 1150
#define IDC_FRONT_COVER 1103
#define IDC_FRONT_COVER_TRAY_LABEL 1104
#define IDC_FRONT_COVER_TRAY_MARK 1151
#define IDC_FRONT_COVER_TRAY 1105
#define IDC_BACK_COVER_LABEL 1106
#define IDC_BACK_COVER_MARK 1152
#define IDC_BACK_COVER 1107
#define IDC_BACK_COVER_TRAY_LABEL 1108
#define IDC_BACK_COVER_TRAY_MARK 1153
#define IDC_BACK_COVER_TRAY 1109
#define IDC_INTERLEAVE_LABEL 1112
#define IDC_INTERLEAVE_MARK 1154
#define IDC_INTERLEAVE 1113
#define IDC_INTERLEAVE_TRAY_LABEL 1114
#define IDC_INTERLEAVE_TRAY_MARK 1155
#define IDC_INTERLEAVE_TRAY 1115

// ---- Quality --------------------------------------------------------------------------------
#define IDC_EXPOSURE_LABEL 1224
#define IDC_EXPOSURE_MARK 1219
#define IDC_EXPOSURE 1201
#define IDC_COLOR_GROUP 1095
#define IDC_COLOR 1035
#define IDC_GRAYSCALE 1036
#define IDC_ADJUSTMENT_MARK 1216
#define IDC_ADJUSTMENT_GROUP 1223
#define IDC_ADJUST_SIMPLE 1203
#define IDC_ADJUST_DETAILED 1204
#define IDC_ADJUST_SETTING_MARK 1217
#define IDC_ADJUST_SETTING 1218
#define IDC_GLOSSY_MARK 1225
#define IDC_GLOSSY 1199
#define IDC_FONT_SETTING 1101

// ---- Version --------------------------------------------------------------------------------
#define IDC_VERSION_PICTURE 1167 // shows bitmap 1166, which the page loads itself
#define IDC_DRIVER_NAME 1168
#define IDC_VERSION_SPARE 1169 // stays empty
#define IDC_VERSION_TEXT 1170
#define IDC_NOTICE_LINE1 1171
#define IDC_NOTICE_LINE2 1172
#define IDC_NOTICE_LINE3 1173

// ---- Settings -------------------------------------------------------------------------------
#define IDC_ENHANCED_SECURITY 1212
#define IDC_CONSTRAINT_MESSAGE 1063
#define IDC_SERVER_FORMS 1128

// ---- named by the page code, held by no template (operations on them do nothing) ------------
#define IDC_BASICS_EXTRA_FLAG 1137 // Basics: the check box of DocSettings byte 47
#define IDC_CONSUMABLES 1060       // Configure: text-table row "Consumables"
#define IDC_DRIVER_INFO 1174       // Version: text-table row "DriverInfo"
#define IDC_CUSTOM_PAPER 1129      // Settings: text-table row "SetCustomPaper", hidden
