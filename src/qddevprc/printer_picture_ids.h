// Resource ids of the bitmaps that QDDEVPRC.DLL holds for the printer picture (RT_BITMAP).
// The layers are 180 x 120 pixels and are combined with AND on a white ground; the icons
// are 38 x 22 (memory) and 38 x 17 (hard disk). Macros, so that the resource compiler can
// read the file too.
#pragma once

// The body, with or without the scanner unit; trays 1 and 2.
#define IDB_BODY_SCANNER 101
#define IDB_BODY_PRINTER 132
#define IDB_DUPLEX_UNIT 105

// Under the body.
#define IDB_CABINET_ONE_TRAY 102
#define IDB_CABINET_TWO_TRAYS 103
#define IDB_CABINET_LARGE_CAPACITY 134
#define IDB_STAND 133

// Output units, by output option.
#define IDB_FINISHER 135
#define IDB_OUTPUT_UNIT 136
#define IDB_FINISHER_SADDLE 137
#define IDB_FINISHER_OPTION4 159
#define IDB_FINISHER_OPTION5 151
#define IDB_FINISHER_OPTION6 152
#define IDB_FINISHER_OPTION7 153
#define IDB_FINISHER_OPTION8 154
#define IDB_FINISHER_OPTION9 155

// Highlighted paper sources.
#define IDB_SOURCE_TRAY1 117
#define IDB_SOURCE_TRAY2 118
#define IDB_SOURCE_TRAY3 119
#define IDB_SOURCE_TRAY4 120
#define IDB_SOURCE_LARGE_CAPACITY 138
#define IDB_SOURCE_MANUAL 121

// Highlighted output trays of the body and the simple output units.
#define IDB_OUT_BODY_TRAY 139
#define IDB_OUT_UNIT_TRAY 140
#define IDB_OUT_ELEVATOR 141
#define IDB_OUT_ELEVATOR_SADDLE 142
#define IDB_OUT_FOLD 143

// Highlighted output trays of the finishers.
#define IDB_FIN_TOP_TRAY 144
#define IDB_FIN_MAIN_TRAY 145
#define IDB_FIN_UNIT_TRAY 146
#define IDB_FIN_BIN1 147
#define IDB_FIN_BIN2 148
#define IDB_FIN_BIN3 149
#define IDB_FIN_BIN4 150
#define IDB_FIN_LONG_TRAY 156
#define IDB_FIN_UPPER_TRAY 157
#define IDB_FIN_FOLD 158

// Option icons.
#define IDB_MEMORY_128 106
#define IDB_MEMORY_256 108
#define IDB_DISK_GREYED 115
#define IDB_DISK 116
