// Control ids of the Basics page's sub-dialogs in the picture library QDIMAGES: the custom
// paper size, the user settings, the stored job's box and the secured job. Plain
// definitions, so that the dialog scripts include this header too.
#pragma once

// Shared by the four dialogs.
#define IDC_SUBDLG_DEFAULT 1022
#define IDC_SUBDLG_HELP 9
#define IDC_SUBDLG_HINT_ICON 1013
#define IDC_SUBDLG_HINT_TEXT 1014

// Custom paper size.
#define IDC_CUSTOM_WIDTH 2031
#define IDC_CUSTOM_LENGTH 2032
#define IDC_CUSTOM_WIDTH_SPIN 2034
#define IDC_CUSTOM_LENGTH_SPIN 2037
#define IDC_CUSTOM_WIDTH_LABEL 2196
#define IDC_CUSTOM_LENGTH_LABEL 2197
#define IDC_CUSTOM_WIDTH_RANGE 6041
#define IDC_CUSTOM_LENGTH_RANGE 6040
#define IDC_CUSTOM_UNIT_GROUP 2395
#define IDC_CUSTOM_MM 1240
#define IDC_CUSTOM_INCH 1241

// User settings.
#define IDC_USER_AUTHENTICATION 1206
#define IDC_USER_GROUP 1207
#define IDC_USER_PUBLIC 2397
#define IDC_USER_RECIPIENT 2398
#define IDC_USER_NAME_LABEL 2040
#define IDC_USER_NAME 2399
#define IDC_USER_PASSWORD_LABEL 2039
#define IDC_USER_PASSWORD 2010
#define IDC_USER_PASSWORD_DIGITS 2402
#define IDC_DEPARTMENT_MANAGEMENT 1190
#define IDC_DEPARTMENT_NAME_LABEL 1208
#define IDC_DEPARTMENT_NAME 1209
#define IDC_DEPARTMENT_PASSWORD_LABEL 1210
#define IDC_DEPARTMENT_PASSWORD 1211

// Secured job.
#define IDC_SECURED_ID_LABEL 2868
#define IDC_SECURED_ID 2869
#define IDC_SECURED_PASSWORD_LABEL 2844
#define IDC_SECURED_PASSWORD 2845

// Stored job's box.
#define IDC_BOX_FILE_LABEL 2870
#define IDC_BOX_FILE 2871
#define IDC_BOX_NUMBER_LABEL 2872
#define IDC_BOX_NUMBER 2873
