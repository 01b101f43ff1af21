# The exposure icons of the Quality page and the cover strips of the Cover Page page, drawn at
# build time by a small generator. Included by the picture library's CMakeLists after its
# resources are declared, so that they are compiled once the pictures exist.
qd_add_artwork_generator(make_quality_cover_art DIR ${CMAKE_CURRENT_BINARY_DIR}/quality_cover_art
    COMMENT "Drawing the exposure icons and cover strips"
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/cover_strips.cpp
        ${CMAKE_CURRENT_LIST_DIR}/exposure_icons.cpp
        ${CMAKE_CURRENT_LIST_DIR}/make_quality_cover_art.cpp
        ${CMAKE_CURRENT_LIST_DIR}/picture_canvas.cpp)
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/QDIMAGES.res APPEND
    DEPENDS ${make_quality_cover_art_STAMP} ${CMAKE_CURRENT_LIST_DIR}/quality_cover_pictures.rc)
