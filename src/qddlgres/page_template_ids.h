// Resource ids of the property-page dialog templates that QDDLGRES.DLL holds (RT_DIALOG,
// language 1041). Read by the resource script and by the code that builds and drives the
// pages. Macros, so that the resource compiler can read the file too.
#pragma once

#define IDD_BASICS 100
#define IDD_LAYOUT 101
#define IDD_WATERMARK 102
#define IDD_CONFIGURE 103
#define IDD_COVER_PAGE 104
#define IDD_QUALITY 106
#define IDD_VERSION 107
#define IDD_SETTINGS 108
