# The strips of the Layout page and its style dialog, drawn at build time by a small
# generator into the library's build folder; layout_strips.rc embeds them.
add_executable(make_layout_strips
    ${CMAKE_CURRENT_LIST_DIR}/make_layout_strips.cpp
    ${CMAKE_CURRENT_LIST_DIR}/strip_canvas.cpp)
set(layout_art_dir ${CMAKE_CURRENT_BINARY_DIR}/artwork/layout)
set(layout_art_stamp ${layout_art_dir}/written.stamp)
add_custom_command(OUTPUT ${layout_art_stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${layout_art_dir}
    COMMAND make_layout_strips ${layout_art_dir}
    COMMAND ${CMAKE_COMMAND} -E touch ${layout_art_stamp}
    DEPENDS make_layout_strips
    COMMENT "Drawing the Layout page's strips")
list(APPEND bitmaps ${layout_art_stamp} ${CMAKE_CURRENT_LIST_DIR}/layout_strips.rc
    ${PROJECT_SOURCE_DIR}/src/common/layout_picture_ids.h)
