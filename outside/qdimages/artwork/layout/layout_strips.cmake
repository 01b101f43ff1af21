# The strips of the Layout page and its style dialog, drawn at build time by a small
# generator into the library's build folder; layout_strips.rc embeds them.
qd_add_artwork_generator(make_layout_strips DIR ${CMAKE_CURRENT_BINARY_DIR}/artwork/layout
    COMMENT "Drawing the Layout page's strips"
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/make_layout_strips.cpp
        ${CMAKE_CURRENT_LIST_DIR}/strip_canvas.cpp)
list(APPEND bitmaps ${make_layout_strips_STAMP} ${CMAKE_CURRENT_LIST_DIR}/layout_strips.rc
    ${PROJECT_SOURCE_DIR}/src/common/layout_picture_ids.h)
