// The picture library's strips for the Layout page and its style dialog, by what they show:
// columns of 32 x 32 cells, each image over its mask. Macros, so that the library's resource
// script includes this header too. They are among the strips that picture_library_ids.h
// lists by number.
#pragma once

// Pages per sheet: cell 2 x N-up id, one higher for a landscape document (0..11); the booklet
// 12 (portrait) and 13 (landscape), and 14 and 15 when the constraints rule the booklet out.
#define IDB_QDIMG_NUP_STRIP 6050
#define IDB_QDIMG_NUP_STRIP_MASK 6051
// One side (cell 0) or both sides (cell 1) of a sheet lying landscape, then standing upright.
#define IDB_QDIMG_DUPLEX_TURNED_STRIP 481
#define IDB_QDIMG_DUPLEX_TURNED_STRIP_MASK 482
#define IDB_QDIMG_DUPLEX_UPRIGHT_STRIP 483
#define IDB_QDIMG_DUPLEX_UPRIGHT_STRIP_MASK 484
// The binding edge of a one-sided and of a two-sided job, one cell per binding corner: the
// binding-edge list draws corner 0..7 from cell 0, 1, 4, 5, 6, 7, 2, 3.
#define IDB_QDIMG_BINDING_SIMPLEX_STRIP 6069
#define IDB_QDIMG_BINDING_SIMPLEX_STRIP_MASK 6070
#define IDB_QDIMG_BINDING_DUPLEX_STRIP 6071
#define IDB_QDIMG_BINDING_DUPLEX_STRIP_MASK 6072
// The order of the pages on a sheet; this strip's mask has the lower id.
#define IDB_QDIMG_ORDER_STRIP 5191
#define IDB_QDIMG_ORDER_STRIP_MASK 5190
