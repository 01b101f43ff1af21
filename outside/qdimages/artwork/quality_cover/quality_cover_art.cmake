# The exposure icons of the Quality page and the cover strips of the Cover Page page, drawn at
# build time by a small generator. Included by the picture library's CMakeLists after its
# resources are declared, so that they are compiled once the pictures exist.
set(quality_cover_art_dir ${CMAKE_CURRENT_BINARY_DIR}/quality_cover_art)
add_executable(make_quality_cover_art
    ${CMAKE_CURRENT_LIST_DIR}/cover_strips.cpp
    ${CMAKE_CURRENT_LIST_DIR}/exposure_icons.cpp
    ${CMAKE_CURRENT_LIST_DIR}/make_quality_cover_art.cpp
    ${CMAKE_CURRENT_LIST_DIR}/picture_canvas.cpp
)
set(quality_cover_art_stamp ${quality_cover_art_dir}/written.stamp)
add_custom_command(OUTPUT ${quality_cover_art_stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${quality_cover_art_dir}
    COMMAND make_quality_cover_art ${quality_cover_art_dir}
    COMMAND ${CMAKE_COMMAND} -E touch ${quality_cover_art_stamp}
    DEPENDS make_quality_cover_art
    COMMENT "Drawing the exposure icons and cover strips")
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/QDIMAGES.res APPEND
    DEPENDS ${quality_cover_art_stamp} ${CMAKE_CURRENT_LIST_DIR}/quality_cover_pictures.rc)
