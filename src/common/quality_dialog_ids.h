// Control ids of the quality adjustment dialogs (QDIMAGES templates 176, detailed, and 188,
// simple) and of the font settings dialog (template 164). Plain definitions, so that the
// picture library's resource scripts include this header too. The dialogs' OK, Cancel and
// Help buttons are IDOK, IDCANCEL and IDHELP; their Default button and etched line have the
// page templates' ids 1022 and 1044.
#pragma once

// ---- quality adjustment ---------------------------------------------------------------------
#define IDC_QA_DEFAULT 1022
#define IDC_QA_LINE 1044
// Group boxes of the detailed form.
#define IDC_QA_TEXT_GROUP 2840
#define IDC_QA_PHOTO_GROUP 2841
#define IDC_QA_GRAPHICS_GROUP 2461
// Text: colour matching, pure black and screen (detailed form only).
#define IDC_QA_TEXT_COLOR_MATCH_LABEL 2845
#define IDC_QA_TEXT_COLOR_MATCH 2847
#define IDC_QA_TEXT_PURE_BLACK_LABEL 2851
#define IDC_QA_TEXT_PURE_BLACK 2853
#define IDC_QA_TEXT_SCREEN_LABEL 2857
#define IDC_QA_TEXT_SCREEN 2859
// Photo (detailed form) or the whole job (simple form): colour matching, pure black, screen
// and smoothing.
#define IDC_QA_COLOR_MATCH_LABEL 2848
#define IDC_QA_COLOR_MATCH 2850
#define IDC_QA_PURE_BLACK_LABEL 2854
#define IDC_QA_PURE_BLACK 2856
#define IDC_QA_SCREEN_LABEL 2860
#define IDC_QA_SCREEN 2862
#define IDC_QA_SMOOTHING_LABEL 2864
#define IDC_QA_SMOOTHING 2865
// Graphics: colour settings and screen/smoothing (detailed form only).
#define IDC_QA_GRAPHICS_COLOR_LABEL 2843
#define IDC_QA_GRAPHICS_COLOR 2866
#define IDC_QA_GRAPHICS_SCREEN_LABEL 2844
#define IDC_QA_GRAPHICS_SCREEN 2867

// ---- font settings ----------------------------------------------------------------------------
#define IDC_FS_DEFAULT 1022
#define IDC_FS_LINE 1044
#define IDC_FS_DOWNLOAD_LABEL 2504
#define IDC_FS_DOWNLOAD 2505
#define IDC_FS_SUBSTITUTE 2506
// The substitution area, which the dialog hides and cuts off: its group, the headings and list
// of the pairs, and the editing group with its two lists.
#define IDC_FS_TABLE_GROUP 2507
#define IDC_FS_TRUETYPE_HEADING 2508
#define IDC_FS_PRINTER_HEADING 2509
#define IDC_FS_PAIRS 2510
#define IDC_FS_EDIT_GROUP 2511
#define IDC_FS_TRUETYPE_LABEL 2512
#define IDC_FS_TRUETYPE 2513
#define IDC_FS_PRINTER_LABEL 2514
#define IDC_FS_PRINTER 2515
