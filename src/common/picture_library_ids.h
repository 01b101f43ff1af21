// Resource ids of the picture library QDIMAGES: its bitmaps, strings and sub-dialog
// templates. Plain definitions, so that the library's resource script includes this header
// too.
#pragma once

// ---- strings ------------------------------------------------------------------------------
// Names of the driver's memory, duplex-unit and hard-disk items, matched as prefixes.
#define IDS_QDIMG_DRIVER_MEMORY_ITEM 9002
#define IDS_QDIMG_DRIVER_DUPLEX_UNIT_ITEM 9004
#define IDS_QDIMG_DRIVER_HARD_DISK_ITEM 9006
// Name of the driver item that receives the plug-in's callback.
#define IDS_QDIMG_DRIVER_CALLBACK_ITEM 9008
// The driver's duplex option texts: one-sided, long-edge and short-edge printing.
#define IDS_QDIMG_DUPLEX_NONE 9015
#define IDS_QDIMG_DUPLEX_LONG_EDGE 9016
#define IDS_QDIMG_DUPLEX_SHORT_EDGE 9017
// The plug-in's own document item and its two options.
#define IDS_QDIMG_IMAGE_MODE_ITEM 9058
#define IDS_QDIMG_IMAGE_MODE_OPTION1 9059
#define IDS_QDIMG_IMAGE_MODE_OPTION0 9060

// ---- sub-dialog templates -----------------------------------------------------------------
#define IDD_QDIMG_WATERMARK_EDIT 113
#define IDD_QDIMG_CUSTOM_SIZE 117
#define IDD_QDIMG_NUP_STYLE 130
#define IDD_QDIMG_FONT_SETTINGS 164
#define IDD_QDIMG_SAVE_FAVOURITE 173
#define IDD_QDIMG_EDIT_FAVOURITES 174
#define IDD_QDIMG_FAVOURITE_OPTIONS 175
#define IDD_QDIMG_QUALITY_DETAILED 176
#define IDD_QDIMG_QUALITY_SIMPLE 188
#define IDD_QDIMG_USER_SETTINGS 189
#define IDD_QDIMG_STORED_JOB 190
#define IDD_QDIMG_SECURED_JOB 191

// ---- bitmaps ------------------------------------------------------------------------------
// A picture is image n with its mask n + 1 unless its user says otherwise; strips are
// columns of 32 x 32 cells. Ranges are given by their first and last id.
#define IDB_QDIMG_PAGE_PREVIEW_FIRST 204
#define IDB_QDIMG_PAGE_PREVIEW_LAST 332
#define IDB_QDIMG_PAGE_PREVIEW2_FIRST 421
#define IDB_QDIMG_PAGE_PREVIEW2_LAST 479
#define IDB_QDIMG_SUMMARY_FIRST 337
#define IDB_QDIMG_SUMMARY_LAST 402
#define IDB_QDIMG_SUMMARY2_FIRST 487
#define IDB_QDIMG_SUMMARY2_LAST 494
#define IDB_QDIMG_QUALITY_FIRST 501
#define IDB_QDIMG_QUALITY_LAST 515
#define IDB_QDIMG_HINT_MARK 198
#define IDB_QDIMG_HINT_MARK_MASK 199
#define IDB_QDIMG_STATUS_ICON 410
#define IDB_QDIMG_STATUS_ICON_MASK 411
#define IDB_QDIMG_SHARED_MARK 190
#define IDB_QDIMG_SHARED_MARK_MASK 191
#define IDB_QDIMG_COVER_STRIPS_FIRST 178
#define IDB_QDIMG_COVER_STRIPS_LAST 184
#define IDB_QDIMG_EXPOSURE_FIRST 521
#define IDB_QDIMG_EXPOSURE_LAST 535
#define IDB_QDIMG_BASICS_ICONS_FIRST 192
#define IDB_QDIMG_BASICS_ICONS_LAST 197
#define IDB_QDIMG_BASICS_ICON_408 408
#define IDB_QDIMG_BASICS_ICON_409 409
#define IDB_QDIMG_BASICS_ICON_485 485
#define IDB_QDIMG_BASICS_ICON_486 486
#define IDB_QDIMG_BASICS_ICONS2_FIRST 9061
#define IDB_QDIMG_BASICS_ICONS2_LAST 9066
// The Basics page's pictures, each an image with its mask: the orientation, the collation, the
// offset of the output (without and with the output-tray option) and the output size.
#define IDB_QDIMG_PORTRAIT 192
#define IDB_QDIMG_PORTRAIT_MASK 193
#define IDB_QDIMG_COLLATED 194
#define IDB_QDIMG_COLLATED_MASK 195
#define IDB_QDIMG_UNCOLLATED 196
#define IDB_QDIMG_UNCOLLATED_MASK 197
#define IDB_QDIMG_LANDSCAPE 408
#define IDB_QDIMG_LANDSCAPE_MASK 409
#define IDB_QDIMG_OUTPUT_SIZE 485
#define IDB_QDIMG_OUTPUT_SIZE_MASK 486
#define IDB_QDIMG_OFFSET_OFF 9061
#define IDB_QDIMG_OFFSET_OFF_MASK 9062
#define IDB_QDIMG_OFFSET_ON 9063
#define IDB_QDIMG_OFFSET_ON_MASK 9064
#define IDB_QDIMG_OFFSET_ON_TRAY 9065
#define IDB_QDIMG_OFFSET_ON_TRAY_MASK 9066
#define IDB_QDIMG_STRIPS_FIRST 481
#define IDB_QDIMG_STRIPS_LAST 484
#define IDB_QDIMG_STRIP_5190 5190
#define IDB_QDIMG_STRIP_5191 5191
#define IDB_QDIMG_STRIP_6050 6050
#define IDB_QDIMG_STRIP_6051 6051
#define IDB_QDIMG_STRIPS2_FIRST 6069
#define IDB_QDIMG_STRIPS2_LAST 6072
#define IDB_QDIMG_EDIT_PICTURE_200 200
#define IDB_QDIMG_EDIT_PICTURE_201 201
#define IDB_QDIMG_EDIT_PICTURE_405 405
#define IDB_QDIMG_EDIT_PICTURE_406 406
#define IDB_QDIMG_VERSION_PICTURE 1166
